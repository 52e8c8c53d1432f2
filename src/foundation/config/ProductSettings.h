#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "foundation/config/EnvironmentPath.h"

namespace QuivaneGames {

/// One text for each server environment that has keys of its own.
struct EnvironmentKeys {
    static void Describe(engine::Type<EnvironmentKeys>& type);

    std::string _Dev;
    std::string _QA;
    std::string _Staging;
    std::string _Live;
};

/// The product's keys and salts. The code holds none of them.
struct ProductKeys {
    static void Describe(engine::Type<ProductKeys>& type);

    /// The key (32 characters) and vector (16) of encrypted image files.
    std::string _AesKey;
    std::string _AesIV;
    /// Must equal those that the web services check.
    EnvironmentKeys _SigningKeys;
    EnvironmentKeys _ScramblerSalts;
    std::string _HashSalt;
    std::string _TextScramblerKey;
    std::string _FileScramblerKey;
    /// Utilities::MD5Hash of the code that unlocks the debug console. Without one it stays locked.
    std::string _ConsoleUnlockDigest;
};

/// The product's name, version, addresses and keys: the built-in resource "ProductSettings".
class ProductSettings : public engine::Asset {
public:
    struct ProductInfo {
        static void Describe(engine::Type<ProductInfo>& type);

        PlatformUtilities::Platform Platform = PlatformUtilities::Platform::NONE;
        std::string Version;
    };

    static void Describe(engine::Type<ProductSettings>& type);

    /// Loads the asset unless it is loaded; a missing one is logged.
    static void Init();
    /// Empty when the asset is missing.
    static engine::Ref<ProductSettings> pInstance();

    /// The row of the build's platform; none, with a logged exception, when there is no such row.
    static std::optional<ProductInfo> GetCurrentProductInfo();
    /// "1.0" when the asset or the row is missing.
    static std::string GetProductVersion();
    /// One part of the version (0 is the major one); 0 when it is missing or not a number.
    static int GetProductVersion(int index);
    /// "v 1.0-1".
    static std::string GetVersionInfo();
    /// The base address of this platform's content, ending in '/'.
    static std::string GetCDNPath();
    static std::vector<PlatformUtilities::Platform> GetSupportedPlatforms();
    /// The address of a path at a service, given the field with its base address; empty when the service is
    /// off.
    static std::string ServiceUrl(std::string ProductSettings::*baseAddress, std::string_view path);
    /// All empty when the asset is missing.
    static ProductKeys Keys();

    std::string _AppName;
    std::string _SecretKey;
    bool _LoadSceneBundlesInEditor = false;
    bool _SimulateFBLogin = false;
    /// The levels built into the app; every other level comes from a bundle.
    std::vector<std::string> _NonBundledLevels{"Startup"};
    std::string _BuildNumber = "1";
    /// False for a build that fetches newer content from `_CDNPaths`.
    bool _LocalBuild = true;
    EnvironmentPath _CDNPaths;
    std::string ContentFolderInBucket;
    std::vector<ProductInfo> Products;
    /// Where support mail goes unless the remote setting "SupportMailID" says otherwise.
    std::string _SupportMailID;
    /// The base address of the log-upload service, which should be HTTPS. Without one nothing is uploaded.
    std::string _LogUploadURL;
    /// The same for the mail-sending service.
    std::string _MailServiceURL;
    /// The address that answers a GET with the remote settings, a JSON object of keys and values. Without one
    /// every remote setting keeps its default.
    std::string _RemoteSettingsURL;
    ProductKeys _Keys;

private:
    const std::optional<ProductInfo>& pCurrentPlatform();

    static inline engine::Ref<ProductSettings> mInstance;
    std::optional<ProductInfo> mCurrentPlatform;
};

}  // namespace QuivaneGames
