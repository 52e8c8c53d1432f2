#pragma once

#include <deque>
#include <map>

#include "app/BaseBehaviour.h"
#include "app/TimerSignals.h"
#include "content/ResourceTypes.h"

namespace QuivaneGames::UI {

class UiProgressBar;

/// A panel that downloads bundles behind a progress bar. A downloaded text is stored in the preferences,
/// under its path.
class UiAssetBundleDownloader : public BaseBehaviour {
public:
    /// Takes how many were downloaded and how many failed.
    using Completion = engine::Callback<int, int>;

    static void Describe(engine::Type<UiAssetBundleDownloader>& type);

    /// Shows the panel, and calls back when it hides again. A batch waits for those that were started before
    /// it.
    void StartDownloading(const std::vector<std::string>& downloadables, Completion callback);

    engine::Ref<UiProgressBar> _ProgressBar;
    engine::Ref<engine::SceneObject> _TickMark;
    engine::Ref<engine::SceneObject> _Arrow;
    float _HideDelay = 2;
    bool _UnloadBundles = true;

private:
    struct Batch {
        std::vector<std::string> names;
        Completion callback;
    };

    void StartBatch();
    void OnBundleLoaded(ResourceEvent event, const std::string& url, const ResourceObject& loaded,
                        const std::any& userData);
    void CheckCompletion();
    void Refresh();
    void EndBatch();

    /// The first is the one that is running.
    std::deque<Batch> mBatches;
    int mTotalCount = 0;
    int mDownloadedCount = 0;
    int mFailedCount = 0;
    /// Bytes so far, by path.
    std::map<std::string, std::uint64_t> mDownloadStatus;
    std::string mTotalSizeToDownload;
    InjectSignal<SigTimerRegister> mSigTimerRegister{this};
};

}  // namespace QuivaneGames::UI
