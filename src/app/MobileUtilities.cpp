/*
 * Answers questions about the device, some through a Java helper class on Android and others from
 * the engine's device facts. InitAndroid has to run before the helper can be asked; without the
 * helper those methods return 0, false or en-US instead of failing.
 */
#include "app/MobileUtilities.h"

#include "engine/canvas/input/Input.h"
#include "engine/device/Device.h"
#include "foundation/QzDebug.h"
#include "foundation/config/PlatformUtilities.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {

using engine::Device;
using engine::JavaObject;

void MobileUtilities::InitAndroid() {
    if (Device::Facts().system != engine::DeviceSystem::Android) {
        return;
    }
    mPluginClass = JavaObject::Class("com.androidutilities.Utilities");
    const auto activity = JavaObject::Class(engine::Java::kPlayerClass).Get<JavaObject>("currentActivity");
    if (!activity) {
        engine::Log::Error("Could not find Current Activity! This is bad");
        return;
    }
    engine::Log::Info("Initialized Android Utility.");
    mPluginClass.Call("Init", activity);
}

// A result of 0 can therefore mean that there is no helper to ask, not that memory has run out.
std::int64_t MobileUtilities::AskForMemory(const std::string& method) {
    return mPluginClass ? mPluginClass.Call<std::int64_t>(method) : 0;
}

std::int64_t MobileUtilities::GetDeviceTotalMemory() {
    return AskForMemory("GetDeviceTotalMemory");
}

std::int64_t MobileUtilities::GetDeviceMemoryInUse() {
    return AskForMemory("GetMemoryInUse");
}

std::int64_t MobileUtilities::GetDeviceFreeMemory() {
    return AskForMemory("GetAvailableMemory");
}

std::string MobileUtilities::GetLocale() {
    // Turns Java's form into a language tag: pt_BR becomes pt-BR.
    return mPluginClass ? Strings::Replace(mPluginClass.Call<std::string>("GetLocale"), "_", "-") : "en-US";
}

bool MobileUtilities::IsValidCustomURL(const std::string& customURL) {
    return mPluginClass && mPluginClass.Call<bool>("IsAppInstalled", customURL);
}

std::int64_t MobileUtilities::GetSystemMemory() {
    return Device::Facts().systemMemoryMb;
}

std::int64_t MobileUtilities::GetQuelixTotalDeviceMemory() {
    constexpr std::int64_t kAssumedMegabytes = 3072;
    // System and graphics memory are added, so 4096 and 1024 give 5120. Only a negative sum is
    // replaced by the assumed figure; 0 is returned as it is.
    const std::int64_t total = GetSystemMemory() + Device::Facts().graphicsMemoryMb;
    return total < 0 ? kAssumedMegabytes : total;
}

std::int64_t MobileUtilities::GetGCMemory() {
    return Device::GetHeapUsage().used;
}

std::string MobileUtilities::GetDeviceOSVersion() {
    return PlatformUtilities::GetOSVersion();
}

bool MobileUtilities::IsDoubleTap() {
    if (engine::Input::TouchCount() != 1) {
        return false;
    }
    const engine::Touch& touch = engine::Input::Touches().front();
    // Keeps no state between calls. The single touch must have just begun, with a time strictly
    // between 0 and 1 and almost no movement: 0.3 passes, 1.0 does not.
    return touch.phase == engine::TouchPhase::Began && touch.deltaTime > 0 && touch.deltaTime < 1 &&
           glm::length(touch.delta) < 1;
}

void MobileUtilities::ShowRateUs() {
    Device::OpenUrl(Format("market://details?id={0}", Device::Facts().appIdentifier));
}

// Gives no id, so callers must handle the empty result.
std::optional<std::string> MobileUtilities::GetDeviceUUID() {
    QzDebug::LogException("This function should be called only on device");
    return std::nullopt;
}

}  // namespace QuivaneGames
