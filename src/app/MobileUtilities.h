#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/device/Java.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Answers questions about the device. What the Android utility plug-in knows has a fallback until
/// InitAndroid has loaded it.
class MobileUtilities {
public:
    static void InitAndroid();

    /// By the plug-in, in its units; 0 without it.
    static std::int64_t GetDeviceTotalMemory();
    static std::int64_t GetDeviceMemoryInUse();
    static std::int64_t GetMemoryInUse() { return GetDeviceMemoryInUse(); }
    static std::int64_t GetDeviceFreeMemory();
    static std::int64_t GetFreeMemory() { return GetDeviceFreeMemory(); }

    /// Such as "en-IN"; "en-US" without the plug-in.
    static std::string GetLocale();
    static std::string GetDeviceLocale() { return GetLocale(); }
    /// False without the plug-in.
    static bool IsValidCustomURL(const std::string& customURL);
    static bool IsAppInstalled(const std::string& identifier) { return IsValidCustomURL(identifier); }

    /// In megabytes.
    static std::int64_t GetSystemMemory();
    /// System and graphics memory together, in megabytes.
    static std::int64_t GetQuelixTotalDeviceMemory();
    /// The bytes in use on the heap.
    static std::int64_t GetGCMemory();
    static std::string GetDeviceOSVersion();
    static std::string GetOSVersion() { return GetDeviceOSVersion(); }
    static int GetAndroidSDKVersion() { return engine::Java::SdkLevel(); }

    /// True in the frame in which a lone finger comes down where one tapped less than a second before.
    static bool IsDoubleTap();
    /// Opens the app's page in the store.
    static void ShowRateUs();

    /// Not available on this platform: the first logs an exception, and the others are silent.
    static std::optional<std::string> GetDeviceUUID();
    static std::string getIPAddress() { return {}; }
    static std::string getMacAddress() { return {}; }
    static float GetDeviceCPUUsage() { return 0; }
    static void Alert(const std::string& /*title*/, const std::string& /*message*/) {}

private:
    static std::int64_t AskForMemory(const std::string& method);

    static inline engine::JavaObject mPluginClass;
};

}  // namespace QuivaneGames
