#include "engine/assets/ContentRequest.h"

#include <fmt/format.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Runtime.h"

namespace engine {

/// What a request shares with the thread that decodes its picture, which writes `pixels` or `error` before it
/// sets `done`.
struct ContentRequest::Picture {
    explicit Picture(std::string file) : file(std::move(file)) {}

    const std::string file;
    Bitmap pixels;
    std::string error;
    std::atomic<bool> done = false;
};

namespace {

/// One thread decodes all pictures, one at a time, so that what they cost together is what one costs.
class PictureWorker {
public:
    /// Never destroyed: its thread may still be decoding when the process ends.
    static PictureWorker& Shared() {
        static auto* const worker = new PictureWorker();
        return *worker;
    }

    void Start(std::shared_ptr<ContentRequest::Picture> picture) {
        const std::lock_guard lock(mMutex);
        mWaiting.push_back(std::move(picture));
        mWake.notify_one();
    }

private:
    PictureWorker() { std::thread(&PictureWorker::Run, this).detach(); }

    void Run() {
        while (true) {
            std::shared_ptr<ContentRequest::Picture> picture;
            {
                std::unique_lock lock(mMutex);
                mWake.wait(lock, [this] { return !mWaiting.empty(); });
                picture = std::move(mWaiting.front());
                mWaiting.pop_front();
            }
            // A request that has gone needs no picture.
            if (picture.use_count() > 1) {
                try {
                    const std::string& file = picture->file;
                    picture->pixels =
                        Bitmap::Decode({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
                } catch (const std::exception& error) {
                    picture->error = error.what();
                }
            }
            picture->done = true;
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::shared_ptr<ContentRequest::Picture>> mWaiting;
};

/// The file that an address stands for; empty when it is not on the device.
std::filesystem::path LocalFile(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    if (url.starts_with(kScheme)) {
        url.remove_prefix(kScheme.size());
    }
    return url.starts_with('/') ? url : std::string_view();
}

}  // namespace

ContentRequest::ContentRequest(std::string url, Kind kind, std::string hash, HttpDeadline deadline)
    : mUrl(std::move(url)), mKind(kind), mHash(std::move(hash)), mDeadline(deadline) {}

ContentRequest::~ContentRequest() = default;

bool ContentRequest::Poll() {
    if (!std::exchange(mStarted, true)) {
        Start();
    } else if (mHttp && !mHttp->IsDone()) {
        return false;
    } else if (!mDone) {
        try {
            if (!mPicture) {
                Finish();
            }
            if (mPicture && !TakePicture()) {
                mHttp.reset();
                return false;
            }
        } catch (const std::exception& error) {
            mError = error.what();
        }
        mDone = true;
        mHttp.reset();
        mPicture.reset();
    }
    return mDone;
}

float ContentRequest::Progress() const {
    return mHttp ? mHttp->DownloadProgress() : static_cast<float>(mDone);
}

std::uint64_t ContentRequest::DownloadedBytes() const {
    return mHttp ? mHttp->DownloadedBytes() : mData.size();
}

void ContentRequest::Start() {
    if (OpenCached() || !LocalFile(mUrl).empty() || mUrl.empty()) {
        Runtime::Hurry();
        return;
    }
    mHttp = std::make_unique<HttpRequest>("GET", mUrl);
    mHttp->SetDeadline(mDeadline).Send();
}

bool ContentRequest::OpenCached() {
    if (mKind != Kind::Bundle || !BundleCache::IsVersionCached(mUrl, mHash)) {
        return false;
    }
    try {
        const auto archive = std::make_shared<BundleArchive>(BundleCache::FileOf(mUrl, mHash));
        archive->Verify();
        mAsset = Create<AssetBundle>(archive);
        return true;
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("Dropping a cached bundle: {}", error.what()));
        BundleCache::Remove(mUrl, mHash);
        return false;
    }
}

void ContentRequest::Finish() {
    if (mAsset) {
        return;
    }
    if (mHttp) {
        if (!mHttp->Response().Succeeded()) {
            throw std::runtime_error(mHttp->Response().error);
        }
        mData = mHttp->Response().body;
    } else if (mKind == Kind::Bundle) {
        mAsset = Create<AssetBundle>(std::make_shared<BundleArchive>(LocalFile(mUrl)));
        return;
    } else {
        mData = Files::ReadText(LocalFile(mUrl));
    }
    Decode();
}

void ContentRequest::OpenDownloadedBundle() {
    const auto archive = std::make_shared<BundleArchive>(mUrl, mData);
    archive->Verify();
    mAsset = Create<AssetBundle>(archive);
    // Keeping another version under this hash would hide the right one for good.
    if (ContentHash(mData) == mHash) {
        BundleCache::Store(mUrl, mHash, mData);
    }
}

void ContentRequest::Decode() {
    if (mKind == Kind::Bundle) {
        OpenDownloadedBundle();
    } else if (mKind == Kind::Texture) {
        mPicture = std::make_shared<Picture>(mData);
        PictureWorker::Shared().Start(mPicture);
    } else if (mKind == Kind::AudioClip) {
        Owned<AudioClip> clip = CreateOwned<AudioClip>(mUrl, ToBytes(mData));
        if (!clip->IsValid()) {
            throw std::runtime_error("The sound cannot be decoded");
        }
        mAsset = clip.Release();
    }
}

bool ContentRequest::TakePicture() {
    if (!mPicture->done) {
        return false;
    }
    if (!mPicture->error.empty()) {
        throw std::runtime_error(mPicture->error);
    }
    mAsset = Create<Texture>(mUrl, std::move(mPicture->pixels));
    return true;
}

}  // namespace engine
