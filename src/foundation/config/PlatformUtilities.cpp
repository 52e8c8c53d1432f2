/*
 * Answers questions about the build and turns its platform into folder names and addresses.
 * Platform and environment are constants in the class, the flags and content-delivery base come
 * from ProductSettings, and device details come from the engine. Three static strings keep paths
 * after their first use. An empty string marks one that has not been read yet, so ForgetPaths only
 * has to clear them.
 */
#include "foundation/config/PlatformUtilities.h"

#include "engine/assets/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/platform/Application.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/text/Format.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {

bool PlatformUtilities::IsLocalBuild() {
    const auto settings = ProductSettings::pInstance();
    // Missing settings count as a local build, so the flag is read only when there is an asset to
    // read it from.
    return !settings || settings->_LocalBuild;
}

bool PlatformUtilities::HasEnvironment(EnvironmentMask environmentMask) {
    const Environment environment = GetEnvironment();
    // The bit is 1 shifted by the environment's number: live is 3, which gives 8, the mask's Live.
    // The comparison comes first because beta (4) and demo (5) would shift to bits that the mask
    // does not define.
    return environment <= Environment::live &&
           SharesFlag(environmentMask, static_cast<EnvironmentMask>(1 << static_cast<int>(environment)));
}

bool PlatformUtilities::IsFBSimulation() {
    return IsEditor() && ProductSettings::pInstance() && ProductSettings::pInstance()->_SimulateFBLogin;
}

std::vector<std::string> PlatformUtilities::GetAllEnvironementType() {
    std::vector<std::string> names;
    // Counting from 0 leaves out None, which is -1, and stopping before End yields the six names
    // from dev to demo. New environments must stay contiguous for this loop.
    for (int value = 0; value < static_cast<int>(Environment::End); ++value) {
        names.push_back(Strings::ToUpper(ToText(static_cast<Environment>(value))));
    }
    return names;
}

std::string PlatformUtilities::GetDeviceModel() {
    return engine::Device::Facts().model;
}

std::string PlatformUtilities::GetOSVersion() {
    return engine::Device::Facts().operatingSystem;
}

void PlatformUtilities::Quit() {
    engine::Application::Quit();
}

std::string PlatformUtilities::GetPersistentDataPath() {
    if (mPersistentDataPath.empty()) {
        mPersistentDataPath = engine::Device::Facts().dataFolder;
    }
    return mPersistentDataPath;
}

std::string PlatformUtilities::GetAssetFolderPath() {
    // A platform without a folder gives an empty text here, after the lookup has logged the error.
    return GetAssetFolderByPlatform(GetCurrentPlatform()).value_or("");
}

std::optional<std::string> PlatformUtilities::GetAssetFolderByPlatform(Platform platform) {
    switch (platform) {
        case Platform::iOS:
            return "Data_iOS";
        case Platform::Android:
            return "Data_Android";
        case Platform::Windows:
            return "Data_Metro";
        case Platform::StandAloneOSX:
            return "Data_OSX";
        case Platform::StandAloneWin:
            return "Data_Win";
        case Platform::WebGL:
            return "Data_WebGL";
        default:
            engine::Log::Error(Format("Add support for platform: {0}", platform));
            return std::nullopt;
    }
}

std::string PlatformUtilities::GetAssetDirectoryForPlatform(Platform platform) {
    switch (platform) {
        // Amazon shares Android's directory, and platforms not listed fall back to the general
        // one.
        case Platform::Android:
        case Platform::Amazon:
            return "Assets/Data_Android/";
        case Platform::iOS:
            return "Assets/Data_iOS/";
        case Platform::WebGL:
            return "Assets/Data_WebGL/";
        case Platform::FBArcade:
            return "Assets/Data_FBA/";
        default:
            return "Assets/Data/";
    }
}

std::string PlatformUtilities::GetPlatformAssetPath(bool /*isLocalAsset*/) {
    if (mDataPath.empty()) {
        using engine::DeviceSystem;
        const DeviceSystem system = engine::Device::Facts().system;
        // On these three systems the path becomes a file URL; elsewhere it stays a plain path. The
        // prefix is cached with the path.
        const bool asUrl =
            system == DeviceSystem::Ios || system == DeviceSystem::Windows || system == DeviceSystem::MacOs;
        mDataPath = Concat(asUrl ? "file://" : "", engine::ContentFolder::Path().string(), "/Data");
    }
    return mDataPath;
}

// The const char* overload forwards here. Without it, a string literal would convert to bool and
// select the other overload.
std::string PlatformUtilities::GetPlatformAssetPath(std::string_view path) {
    if (mBasePath.empty()) {
        mBasePath = ProductSettings::GetCDNPath();
    }
    return Concat(mBasePath, path);
}

std::string PlatformUtilities::GetCDNPath(std::string_view fileName) {
    return Concat(ProductSettings::GetCDNPath(), fileName);
}

void PlatformUtilities::ForgetPaths() {
    mBasePath.clear();
    mPersistentDataPath.clear();
    mDataPath.clear();
}

}  // namespace QuivaneGames
