/*
 * Loads the settings asset on first use and answers from that one shared instance. The static
 * methods go through pInstance, which calls Init, and the asset also remembers the product row of
 * the current platform. Version queries fall back to a default when the asset or the row is
 * missing. Addresses and keys are read from the asset's fields at each call.
 */
#include "foundation/config/ProductSettings.h"

#include <algorithm>

#include "engine/assets/BuiltInResources.h"
#include "foundation/QzDebug.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

constexpr const char* kDefaultVersion = "1.0";

}  // namespace

void EnvironmentKeys::Describe(engine::Type<EnvironmentKeys>& type) {
    type.Field("_Dev", &EnvironmentKeys::_Dev)
        .Field("_QA", &EnvironmentKeys::_QA)
        .Field("_Staging", &EnvironmentKeys::_Staging)
        .Field("_Live", &EnvironmentKeys::_Live);
}

void ProductKeys::Describe(engine::Type<ProductKeys>& type) {
    type.Field("_AesKey", &ProductKeys::_AesKey)
        .Field("_AesIV", &ProductKeys::_AesIV)
        .Field("_SigningKeys", &ProductKeys::_SigningKeys)
        .Field("_ScramblerSalts", &ProductKeys::_ScramblerSalts)
        .Field("_HashSalt", &ProductKeys::_HashSalt)
        .Field("_TextScramblerKey", &ProductKeys::_TextScramblerKey)
        .Field("_FileScramblerKey", &ProductKeys::_FileScramblerKey)
        .Field("_ConsoleUnlockDigest", &ProductKeys::_ConsoleUnlockDigest);
}

void ProductSettings::ProductInfo::Describe(engine::Type<ProductInfo>& type) {
    type.Field("Platform", &ProductInfo::Platform).Field("Version", &ProductInfo::Version);
}

void ProductSettings::Describe(engine::Type<ProductSettings>& type) {
    type.Field("_AppName", &ProductSettings::_AppName)
        .Field("_SecretKey", &ProductSettings::_SecretKey)
        .Field("_LocalBuild", &ProductSettings::_LocalBuild)
        .Field("_LoadSceneBundlesInEditor", &ProductSettings::_LoadSceneBundlesInEditor)
        .Field("_SimulateFBLogin", &ProductSettings::_SimulateFBLogin)
        .Field("_NonBundledLevels", &ProductSettings::_NonBundledLevels)
        .Field("_BuildNumber", &ProductSettings::_BuildNumber)
        .Field("_CDNPaths", &ProductSettings::_CDNPaths)
        .Field("ContentFolderInBucket", &ProductSettings::ContentFolderInBucket)
        .Field("Products", &ProductSettings::Products)
        .Field("_SupportMailID", &ProductSettings::_SupportMailID)
        .Field("_LogUploadURL", &ProductSettings::_LogUploadURL)
        .Field("_MailServiceURL", &ProductSettings::_MailServiceURL)
        .Field("_RemoteSettingsURL", &ProductSettings::_RemoteSettingsURL)
        .Field("_Keys", &ProductSettings::_Keys);
}

// When loading fails, mInstance stays empty, so the next call tries again and logs again.
void ProductSettings::Init() {
    if (mInstance) {
        return;
    }
    // The instance must be stored before the row is looked up: GetCurrentProductInfo calls
    // pInstance, which enters Init again and returns at once only because mInstance is already
    // set.
    mInstance = engine::BuiltInResources::Load<ProductSettings>("ProductSettings");
    if (mInstance) {
        mInstance->mCurrentPlatform = GetCurrentProductInfo();
    } else {
        QzDebug::LogException("Could not find ProductSettings asset under Resources folder");
    }
}

engine::Ref<ProductSettings> ProductSettings::pInstance() {
    Init();
    return mInstance;
}

std::optional<ProductSettings::ProductInfo> ProductSettings::GetCurrentProductInfo() {
    const auto platform = PlatformUtilities::GetCurrentPlatform();
    if (const auto settings = pInstance()) {
        // The first matching row wins if a platform is listed twice. The caller gets a copy of it.
        const auto row = std::ranges::find(settings->Products, platform, &ProductInfo::Platform);
        if (row != settings->Products.end()) {
            return *row;
        }
    }
    QzDebug::LogException(Concat("Could not find platform data for : ", platform));
    return std::nullopt;
}

const std::optional<ProductSettings::ProductInfo>& ProductSettings::pCurrentPlatform() {
    // Only a found row ends the search. While there is none, each call looks again and logs the
    // failure again.
    if (!mCurrentPlatform) {
        mCurrentPlatform = GetCurrentProductInfo();
    }
    return mCurrentPlatform;
}

std::string ProductSettings::GetProductVersion() {
    const auto settings = pInstance();
    if (!settings) {
        QzDebug::LogException("ProductSettings Instance is null");
        // There is no instance to hold a fallback row here, so the default is returned without
        // being remembered.
        return kDefaultVersion;
    }
    if (!settings->pCurrentPlatform()) {
        QzDebug::LogException("mCurrentPlatform is null, creating default");
        // The made-up row is stored in the instance, so later version queries find it and neither
        // search nor log again.
        settings->mCurrentPlatform = {PlatformUtilities::Platform::Android, kDefaultVersion};
    }
    return settings->mCurrentPlatform->Version;
}

// Splits the version at its dots: for "2.5.1", index 1 gives 5, while index 3 is past the end and
// gives 0. A negative index also gives 0, as does a part that does not parse, so a result of 0
// does not prove that the part exists.
int ProductSettings::GetProductVersion(int index) {
    const std::vector<std::string> parts = Strings::Split(GetProductVersion(), '.');
    if (index < 0 || index >= std::ssize(parts)) {
        return 0;
    }
    return Strings::TryParse<int>(parts[static_cast<std::size_t>(index)]).value_or(0);
}

std::string ProductSettings::GetVersionInfo() {
    // This call comes first because it loads the asset; the next line reads mInstance directly and
    // uses an empty build number if it is still missing.
    const std::string version = GetProductVersion();
    return Concat("v ", version, "-", mInstance ? mInstance->_BuildNumber : "");
}

std::string ProductSettings::GetCDNPath() {
    const auto settings = pInstance();
    // The closing slash lets callers append a file name directly, as PlatformUtilities::GetCDNPath
    // does.
    return Format("{0}/{1}/{2}/", settings->_CDNPaths.Path(), settings->ContentFolderInBucket,
                  PlatformUtilities::GetCurrentPlatform());
}

// Follows the order of the rows in Products and keeps duplicates.
std::vector<PlatformUtilities::Platform> ProductSettings::GetSupportedPlatforms() {
    std::vector<PlatformUtilities::Platform> platforms;
    for (const ProductInfo& product : pInstance()->Products) {
        platforms.push_back(product.Platform);
    }
    return platforms;
}

std::string ProductSettings::ServiceUrl(std::string ProductSettings::*baseAddress, std::string_view path) {
    const auto settings = pInstance();
    const std::string base = settings ? *settings.*baseAddress : std::string();
    // Trailing slashes are cut from the base, so the path must bring its own: "host//" with "/log"
    // gives "host/log". An empty base is returned as it is, without the path, so that callers can
    // recognise a service that is off.
    return base.empty() ? base : Concat(base.substr(0, base.find_last_not_of('/') + 1), path);
}

// Returns a copy of all the keys, so changing the result does not alter the settings.
ProductKeys ProductSettings::Keys() {
    const auto settings = pInstance();
    return settings ? settings->_Keys : ProductKeys();
}

}  // namespace QuivaneGames
