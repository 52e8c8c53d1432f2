#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Type.h"
#include "engine/net/HttpRequest.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::WebServices {

enum class APIErrorType { None, BeforeHittingServer, AfterHittingServer };

struct APIConfigData {
    static void Describe(engine::Type<APIConfigData>& type);

    int maxRetries = 3;
    /// Seconds that one attempt of a request may take; 0 for no limit.
    float timeOut = engine::kExchangeDeadline.totalSeconds;
};

/// What the API simulator edits. No request applies it.
struct APISimulatorData {
    static void Describe(engine::Type<APISimulatorData>& type);

    int failProbability = 0;  ///< From 0 to 100.
    float delay = 0;
    WebServices::APIErrorType APIErrorType = WebServices::APIErrorType::None;
};

/// The settings of every address that contains `endpoint`.
struct APIConfig {
    static void Describe(engine::Type<APIConfig>& type);

    std::string endpoint;
    APIConfigData config;
    APISimulatorData simulation;
};

/// The size of the request pool and the settings of single endpoints: the resource "WebRequestSettings".
class WebRequestSettings : public engine::Asset {
public:
    using Lookup = std::function<engine::Ref<WebRequestSettings>(const std::string& name)>;

    static constexpr const char* SimulateKey = "ApiSimulationDataKey-";

    static void Describe(engine::Type<WebRequestSettings>& type);

    /// How the asset is found. The resource manager lies in a higher layer, so start-up supplies it.
    static void SetLookup(Lookup lookup) { mLookup = std::move(lookup); }

    /// Loads the asset unless it is loaded; false when there is none.
    static bool Init();
    static const engine::Ref<WebRequestSettings>& pInstance() { return mInstance; }
    /// Null without an asset.
    static std::vector<APIConfig>* pConfigs() { return mInstance ? &mInstance->Configs : nullptr; }
    /// The first entry whose endpoint occurs in `url`; null when none does.
    static const APIConfig* GetConfigData(const std::string& url);

    /// Zeroes every simulated probability and delay.
    static void Clear();
    static void Randomize();
    /// Simulation values last only for the run: nothing is stored, so there is nothing to load.
    static bool Load() { return false; }
    static void Save() {}

    int _PoolSize = 5;
    std::vector<APIConfig> Configs;
    bool _SimulationEnabled = false;

private:
    static inline Lookup mLookup;
    static inline engine::Ref<WebRequestSettings> mInstance;
};

}  // namespace QuivaneGames::WebServices
