#include "engine/device/Java.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/device/DesktopJava.h"
#include "engine/device/Device.h"

namespace engine {
namespace {

/// An Android id is 16 hex digits. It goes into request headers, so only plain hex of a sane length is taken.
constexpr std::size_t kLongestAndroidId = 64;

std::unique_ptr<JavaBridge>& InstalledBridge() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static std::unique_ptr<JavaBridge>& bridge = *new std::unique_ptr<JavaBridge>;
    return bridge;
}

/// Asks, and keeps what was there when the system cannot tell.
void Ask(const char* what, std::string& fact, const std::function<std::string()>& question) {
    try {
        if (std::string answer = question(); !answer.empty()) {
            fact = std::move(answer);
        }
    } catch (const JavaException& error) {
        Log::Warning(std::string("The system does not tell the device's ") + what + ": " + error.what());
    }
}

std::string AndroidId() {
    const auto activity = JavaObject::Class(Java::kPlayerClass).Get<JavaObject>("currentActivity");
    std::string id =
        JavaObject::Class("android.provider.Settings$Secure")
            .Call<std::string>("getString", activity.Call<JavaObject>("getContentResolver"), "android_id");
    std::ranges::transform(id, id.begin(), [](char c) { return c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c; });
    const bool isHex =
        std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (!isHex || id.size() > kLongestAndroidId) {
        Log::Warning("The system's Android id is not plain hex; the data folder's identifier stands in");
        return {};
    }
    return id;
}

/// The language and region of a language tag. Extensions, which begin with a subtag of one letter, carry the
/// user's regional preferences, as the first day of the week, and are no part of the culture.
std::string CultureOf(std::string tag) {
    for (std::size_t dash = tag.find('-'); dash != std::string::npos; dash = tag.find('-', dash + 1)) {
        if (dash + 2 == tag.size() || (dash + 2 < tag.size() && tag[dash + 2] == '-')) {
            tag.resize(dash);
            break;
        }
    }
    return tag;
}

}  // namespace

JavaObject JavaObject::Class(const std::string& name) {
    return JavaObject(Java::Bridge().FindClass(name));
}

JavaPeer& JavaObject::Require(const std::string& member) const {
    if (!mPeer) {
        throw JavaException("java.lang.NullPointerException: " + member);
    }
    return *mPeer;
}

void Java::Install(std::unique_ptr<JavaBridge> bridge) {
    InstalledBridge() = std::move(bridge);
}

JavaBridge& Java::Bridge() {
    return InstalledBridge() ? *InstalledBridge() : DesktopJava::Instance();
}

int Java::SdkLevel() {
    return JavaObject::Class("android.os.Build$VERSION").Get<std::int32_t>("SDK_INT");
}

void Java::DescribeDevice(DeviceFacts& facts) {
    Ask("model", facts.model, [] {
        const auto build = JavaObject::Class("android.os.Build");
        const std::string maker = build.Get<std::string>("MANUFACTURER");
        const std::string model = build.Get<std::string>("MODEL");
        return maker.empty() || model.empty() ? maker + model : maker + ' ' + model;
    });
    Ask("system", facts.operatingSystem, []() -> std::string {
        const auto version = JavaObject::Class("android.os.Build$VERSION");
        const std::string release = version.Get<std::string>("RELEASE");
        if (release.empty()) {
            return {};
        }
        return "Android OS " + release + " / API-" + std::to_string(version.Get<std::int32_t>("SDK_INT"));
    });
    Ask("culture", facts.culture, [] {
        return CultureOf(JavaObject::Class("java.util.Locale")
                             .Call<JavaObject>("getDefault")
                             .Call<std::string>("toLanguageTag"));
    });
    Ask("Android id", facts.uniqueId, &AndroidId);
}

}  // namespace engine
