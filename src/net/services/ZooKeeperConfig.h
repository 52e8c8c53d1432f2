#pragma once

#include "app/BaseBehaviour.h"
#include "foundation/config/EnvironmentPath.h"
#include "net/services/ZooKeeperSignals.h"

namespace KestwoldGames {

/// Fetches a distribution channel's remote configuration. Each `SigFetchZooKeeperConfig` is answered by one
/// `SigZooKeeperConfigFetched`, in the order in which the replies come.
class ZooKeeperConfig : public BaseBehaviour {
public:
    static void Describe(engine::Type<ZooKeeperConfig>& type);

    bool _RunOnEditorOnly = true;  ///< While set, the component removes its object on a device.
    EnvironmentPath _APIPath;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual void FetchConfig(int channelId, const std::string& cookie);

private:
    engine::Routine GetConfig(int channelId, std::string cookie);

    InjectSignal<SigFetchZooKeeperConfig> mSigFetchZooKeeperConfig{this};
    InjectSignal<SigZooKeeperConfigFetched> mSigZooKeeperConfigFetched{this};
};

}  // namespace KestwoldGames
