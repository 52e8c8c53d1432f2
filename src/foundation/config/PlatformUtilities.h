#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/EnumText.h"

namespace QuivaneGames {

/// Which platform, server environment and kind of build this is, and the folders and addresses that follow.
class PlatformUtilities {
public:
    enum class Platform {
        NONE,
        iOS,
        Android,
        Windows,
        StandAloneOSX,
        StandAloneWin,
        Amazon,
        Samsung,
        Tizen,
        FBArcade,
        WebGL
    };
    /// The names travel in requests and logs as they are spelt here.
    enum class Environment { None = -1, dev, qa, stage, live, beta, demo, End };
    enum class EnvironmentMask { None = 0, Dev = 1, QA = 2, Stage = 4, Live = 8 };

    static Platform GetCurrentPlatform() { return Platform::Android; }
    static Environment GetEnvironment() { return Environment::live; }
    /// True when all content ships with the app: nothing comes from the content-delivery network.
    static bool IsLocalBuild();
    static bool IsEditor() { return false; }
    static bool IsMobile() { return true; }
    static bool IsQuelixFacebook() { return false; }
    static std::string GetDeviceTypeString() { return "android"; }

    /// Always false in the beta and demo environments, which have no bit.
    static bool HasEnvironment(EnvironmentMask environmentMask);
    static bool IsFBSimulation();
    /// "DEV" to "DEMO".
    static std::vector<std::string> GetAllEnvironementType();

    static std::string GetDeviceModel();
    static std::string GetOSVersion();
    static void Quit();

    /// The writable data folder.
    static std::string GetPersistentDataPath();
    /// The name of this platform's content folder.
    static std::string GetAssetFolderPath();
    /// None, with an error in the engine's log, for a platform without content.
    static std::optional<std::string> GetAssetFolderByPlatform(Platform platform);
    /// Where the project keeps a platform's content.
    static std::string GetAssetDirectoryForPlatform(Platform platform);
    /// The root of the content shipped with the app, whatever the flag says.
    static std::string GetPlatformAssetPath(bool isLocalAsset);
    /// As GetCDNPath, but the base is read only once.
    static std::string GetPlatformAssetPath(std::string_view path);
    static std::string GetPlatformAssetPath(const char* path) {
        return GetPlatformAssetPath(std::string_view(path));
    }
    static std::string GetCDNPath(std::string_view fileName);
    /// Empties the caches of the folders and the content-delivery base, which are kept for the life of a
    /// module: the next module, which a host may give other folders, reads them again.
    static void ForgetPaths();

private:
    static inline std::string mBasePath;
    static inline std::string mPersistentDataPath;
    static inline std::string mDataPath;
};

void IsFlagsEnum(PlatformUtilities::EnvironmentMask);

}  // namespace QuivaneGames
