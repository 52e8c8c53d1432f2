/*
 * Downloads lists of bundles one batch at a time and shows the progress of the batch at the front
 * of the queue. StartDownloading queues a batch, StartBatch requests its bundles, and each result
 * passes through OnBundleLoaded to CheckCompletion. Once all have arrived or failed, a timer leads
 * to EndBatch, which reports the counts and starts the next batch. The counters and byte table are
 * shared by all batches, so they describe only the front one.
 */
#include "ui/widgets/UiAssetBundleDownloader.h"

#include "content/ResourceManager.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "ui/widgets/UiProgressBar.h"

namespace QuivaneGames::UI {
namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

}  // namespace

void UiAssetBundleDownloader::Describe(engine::Type<UiAssetBundleDownloader>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_ProgressBar", &UiAssetBundleDownloader::_ProgressBar)
        .Field("_TickMark", &UiAssetBundleDownloader::_TickMark)
        .Field("_Arrow", &UiAssetBundleDownloader::_Arrow)
        .Field("_HideDelay", &UiAssetBundleDownloader::_HideDelay)
        .Field("_UnloadBundles", &UiAssetBundleDownloader::_UnloadBundles);
}

void UiAssetBundleDownloader::StartDownloading(const std::vector<std::string>& downloadables,
                                               Completion callback) {
    Batch batch{.callback = std::move(callback)};
    std::set<std::string> paths;
    for (const std::string& name : downloadables) {
        // Names are compared after resolving: two that lead to the same path count as one
        // download, and the first is kept.
        if (paths.insert(ResourceManager::ResolveVariantName(name)).second) {
            batch.names.push_back(name);
        }
    }
    mBatches.push_back(std::move(batch));
    // A size of one means that nothing was running; otherwise EndBatch starts this batch when its
    // turn comes.
    if (mBatches.size() == 1) {
        StartBatch();
    }
}

void UiAssetBundleDownloader::StartBatch() {
    const std::vector<std::string> names = mBatches.front().names;
    Show(_Arrow, false);
    Show(_TickMark, false);
    mTotalSizeToDownload = Utilities::FormatBytes(ResourceManager::GetBundlesSize(names));
    Owner()->SetActive(true);
    // The counters must be set before the first request, so that a load answering at once is
    // counted against this batch's total.
    mTotalCount = static_cast<int>(names.size());
    mDownloadedCount = 0;
    mFailedCount = 0;
    mDownloadStatus.clear();
    _ProgressBar->SetProgress(0);

    for (const std::string& name : names) {
        const std::string path = ResourceManager::ResolveVariantName(name);
        ResourceManager::LoadCurrentVersion(path, {this, &UiAssetBundleDownloader::OnBundleLoaded}, path);
    }
    // With no bundles no load will ever report back, so completion is checked directly; 0 of 0
    // counts as finished and the callback still comes.
    if (names.empty()) {
        CheckCompletion();
    }
}

void UiAssetBundleDownloader::OnBundleLoaded(ResourceEvent event, const std::string& url,
                                             const ResourceObject& loaded, const std::any& userData) {
    const auto path = std::any_cast<std::string>(userData);
    if (event == ResourceEvent::PROGRESS) {
        mDownloadStatus[path] = loaded.downloadedBytes;
        Refresh();
        return;
    }
    const bool arrived = event == ResourceEvent::COMPLETE;
    // A text asset counts as downloaded only once it has been stored; for other bundles arrival is
    // enough.
    if (arrived && (!ResourceManager::IsTextAsset(path) || ResourceManager::StoreText(path, loaded.data))) {
        ++mDownloadedCount;
        // The full size replaces the last progress figure, which may have stopped short of it.
        mDownloadStatus[path] = ResourceManager::GetBundleSize(path);
    } else {
        ++mFailedCount;
    }
    // Unloading comes after StoreText, which still needs the loaded data.
    if (arrived && _UnloadBundles) {
        ResourceManager::Unload(url, /*forceUnload=*/true);
    }
    CheckCompletion();
}

void UiAssetBundleDownloader::CheckCompletion() {
    if (QzDebug::CanLog(QzDebug::Mask::Game)) {
        engine::Log::Info(Format("Download Progress : {0}/{1}", mDownloadedCount, mTotalCount));
    }
    Refresh();
    // Failures count too, or one failed bundle would hold up the queue: with 3 bundles, 2 arrived
    // and 1 failed end the batch.
    if (mDownloadedCount + mFailedCount >= mTotalCount) {
        Show(_TickMark, true);
        Show(_Arrow, false);
        mSigTimerRegister->Dispatch({this, [this](float /*waited*/) { EndBatch(); }}, _HideDelay);
    }
}

void UiAssetBundleDownloader::Refresh() {
    std::uint64_t bytes = 0;
    for (const auto& [path, downloaded] : mDownloadStatus) {
        bytes += downloaded;
    }
    // The bar counts whole bundles while the text counts bytes, so with 1 of 4 bundles done the
    // bar stands at 0.25 whatever their sizes. An empty batch shows a full bar and avoids dividing
    // by zero.
    _ProgressBar->SetProgress(mTotalCount > 0 ? static_cast<float>(mDownloadedCount) / mTotalCount : 1);
    _ProgressBar->SetText(Utilities::FormatBytes(bytes) + "/" + mTotalSizeToDownload);
}

void UiAssetBundleDownloader::EndBatch() {
    Show(_TickMark, false);
    Owner()->SetActive(false);
    // The batch keeps its place until the callback has returned, so that one started from there queues up.
    engine::Guarded([this] { mBatches.front().callback(mDownloadedCount, mFailedCount); });
    mBatches.pop_front();
    // The callback may have destroyed this downloader, in which case the remaining batches are not
    // started.
    if (!mBatches.empty() && IsAlive()) {
        StartBatch();
    }
}

}  // namespace QuivaneGames::UI
