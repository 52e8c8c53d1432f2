#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The kind of system the module believes it runs on. The desktop stands in for a phone.
enum class DeviceSystem { Android, Ios, Windows, MacOs, Linux };

enum class Reachability { NotReachable, CarrierNetwork, LocalNetwork };

enum class CrashKind { AccessViolation, FatalError, Abort, PureVirtualFunction };

/// What is known about the device and the installed app. The platform fills in what its system tells before
/// the first scene loads; the initial values, which the headless platform keeps, describe an ordinary phone.
struct DeviceFacts {
    DeviceSystem system = DeviceSystem::Android;
    std::string model = "Generic Phone";
    std::string name = "Phone";
    std::string operatingSystem = "Android OS 13 / API-33";
    /// Tells this installation from every other. The application fills it in from its data folder unless the
    /// platform has one from the system.
    std::string uniqueId;
    int systemMemoryMb = 4096;
    int graphicsMemoryMb = 512;
    std::string graphicsName = "Software";
    std::string graphicsType = "Software";
    std::string graphicsVendor = "Unknown";
    /// The graphics quality levels on offer, lowest first.
    std::vector<std::string> qualityLevels{"Low", "Medium", "High"};
    std::string language = "English";
    std::string culture = "en-US";

    std::string appIdentifier = "com.kestwoldgames.rura";
    std::string appName = "Rura";
    std::string appVersion = "1.0";
    bool isEditor = false;
    bool isDebugBuild = false;

    /// Writable and kept between runs.
    std::string dataFolder;
    /// Writable; the system may empty it.
    std::string cacheFolder;
    /// Read-only; holds the content shipped with the app.
    std::string contentFolder;
};

/// What only the platform can do. An action left empty does nothing.
struct DeviceActions {
    std::function<void(const std::string& url)> openUrl;
    std::function<void()> vibrate;
};

/// The process's heap, in bytes.
struct HeapUsage {
    std::int64_t used = 0;
    std::int64_t reserved = 0;
};

/// The device the module runs on.
class Device {
public:
    /// Written by the platform at start-up and only read afterwards.
    static DeviceFacts& Facts();
    static DeviceActions& Actions();

    /// Whether there is a network at all; it says nothing about any server. Safe on any thread.
    static Reachability GetReachability();
    /// What the system says; the platform keeps it up to date.
    static void SetReachability(Reachability reachability);
    /// Holds in place of what the system says, until cleared with nullopt.
    static void OverrideReachability(std::optional<Reachability> reachability);
    static bool IsReachable() { return GetReachability() != Reachability::NotReachable; }

    /// Hands the address to whichever app handles it.
    static void OpenUrl(const std::string& url);
    /// The device's default buzz.
    static void Vibrate();
    static HeapUsage GetHeapUsage();

    /// The identifier kept in `folder`: 32 lower-case hex digits from the system's secure random source, made
    /// when the folder has none or a damaged one. Without a folder, a new one that lasts for this run.
    static std::string InstallationId(const std::filesystem::path& folder);

    /// Ends the process abnormally, to try out crash reporting.
    [[noreturn]] static void ForceCrash(CrashKind kind);
};

}  // namespace engine
