/*
 * Holds one shared settings asset and answers which entry applies to an address. Init fetches the
 * asset through the lookup that start-up supplies, and the other functions work on that instance.
 * Clear and Randomize change the simulation values of its entries in memory.
 */
#include "net/web/WebRequestSettings.h"

#include "engine/core/Random.h"
#include "engine/device/Preferences.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames::WebServices {

void APIConfigData::Describe(engine::Type<APIConfigData>& type) {
    type.Field("maxRetries", &APIConfigData::maxRetries).Field("timeOut", &APIConfigData::timeOut);
}

void APISimulatorData::Describe(engine::Type<APISimulatorData>& type) {
    type.Field("failProbability", &APISimulatorData::failProbability)
        .Field("delay", &APISimulatorData::delay)
        .Field("APIErrorType", &APISimulatorData::APIErrorType);
}

void APIConfig::Describe(engine::Type<APIConfig>& type) {
    type.Field("endpoint", &APIConfig::endpoint)
        .Field("config", &APIConfig::config)
        .Field("simulation", &APIConfig::simulation);
}

void WebRequestSettings::Describe(engine::Type<WebRequestSettings>& type) {
    type.Field("_PoolSize", &WebRequestSettings::_PoolSize)
        .Field("Configs", &WebRequestSettings::Configs)
        .Field("_SimulationEnabled", &WebRequestSettings::_SimulationEnabled);
}

// Without a lookup, or when it finds nothing, mInstance stays null and the next call tries again.
bool WebRequestSettings::Init() {
    if (!mInstance && mLookup) {
        mInstance = mLookup("WebRequestSettings");
    }
    return static_cast<bool>(mInstance);
}

// Order in Configs matters: with "/user" listed before "/user/login", an address containing
// "/user/login" gets the "/user" entry. This does not load the asset, so it returns null until
// Init has succeeded. The pointer leads into Configs and must not be kept across changes to that
// vector.
const APIConfig* WebRequestSettings::GetConfigData(const std::string& url) {
    if (mInstance) {
        for (const APIConfig& entry : mInstance->Configs) {
            if (Strings::Contains(url, entry.endpoint)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// The error type of each entry stays as it was, and the stored key is deleted even when there is
// no asset.
void WebRequestSettings::Clear() {
    if (Init()) {
        for (APIConfig& entry : mInstance->Configs) {
            entry.simulation.failProbability = 0;
            entry.simulation.delay = 0;
        }
    }
    engine::Preferences::DeleteKey(SimulateKey);
    engine::Preferences::Save();
}

void WebRequestSettings::Randomize() {
    constexpr int kCertain = 100;
    constexpr float kLongestDelay = 5;
    if (!Init()) {
        return;
    }
    for (APIConfig& entry : mInstance->Configs) {
        // The + 1 lets 100 itself be drawn, the top of the range that failProbability allows.
        entry.simulation.failProbability = engine::Random::Range(0, kCertain + 1);
        entry.simulation.delay = engine::Random::Range(0.0F, kLongestDelay);
        entry.simulation.APIErrorType = engine::Random::Range(0, 2) == 0 ? APIErrorType::BeforeHittingServer
                                                                         : APIErrorType::AfterHittingServer;
    }
}

}  // namespace QuivaneGames::WebServices
