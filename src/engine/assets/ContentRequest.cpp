#include "engine/assets/ContentRequest.h"

#include <fmt/format.h>

#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/PictureDecode.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/OrderedMap.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

/// The file that an address stands for; empty when it is not on the device.
std::filesystem::path LocalFile(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    if (url.starts_with(kScheme)) {
        url.remove_prefix(kScheme.size());
    }
    return url.starts_with('/') ? url : std::string_view();
}

/// Pictures that did not decode, by address, with the reason: the same file would fail again. A few hundred
/// are kept, so that a server that names ever new pictures cannot grow it for ever.
class Undecodable {
public:
    static void Remember(const std::string& url, const std::string& reason) {
        auto& reasons = Reasons();
        if (reasons.size() >= kRemembered) {
            reasons.erase(reasons.begin());
        }
        reasons.insert_or_assign(url, reason);
    }
    static const std::string* ReasonFor(const std::string& url) {
        const auto found = Reasons().find(url);
        return found != Reasons().end() ? &found->second : nullptr;
    }

private:
    static constexpr std::size_t kRemembered = 256;

    /// Only the main thread asks. Never destroyed, as whatever is process-wide.
    static OrderedMap<std::string, std::string>& Reasons() {
        static auto* const reasons = new OrderedMap<std::string, std::string>();
        return *reasons;
    }
};

}  // namespace

ContentRequest::ContentRequest(std::string url, Kind kind, std::string hash, HttpDeadline deadline)
    : mUrl(std::move(url)), mKind(kind), mHash(std::move(hash)), mDeadline(deadline) {}

ContentRequest::~ContentRequest() = default;

ContentRequest& ContentRequest::FitPicture(PixelSize drawnAt) {
    mFit = drawnAt;
    return *this;
}

bool ContentRequest::Poll() {
    if (!std::exchange(mStarted, true)) {
        Start();
    } else if ((mCachedCopy && (!mCachedCopy->isAnswered || !OpenCached())) || (mHttp && !mHttp->IsDone())) {
        return false;
    } else if (!mDone) {
        try {
            if (!mPicture) {
                Finish();
            }
            if (mPicture && !TakePicture()) {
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
    // A picture that did not decode is not fetched again: the same file would not decode either.
    mIsKnownBad = mKind == Kind::Texture && Undecodable::ReasonFor(mUrl) != nullptr;
    if (mKind == Kind::Bundle && BundleCache::IsVersionCached(mUrl, mHash)) {
        CheckCachedCopy();
    } else if (mIsKnownBad || !LocalFile(mUrl).empty() || mUrl.empty()) {
        Runtime::Hurry();
    } else {
        Download();
    }
}

void ContentRequest::Download() {
    mHttp = std::make_unique<HttpRequest>("GET", mUrl);
    if (mKind == Kind::Texture) {
        mHttp->SetLongestReply(kLongestPicture);
    }
    mHttp->SetDeadline(mDeadline).Send();
}

/// A bundle is as large as the content server likes, so its copy is hashed on a thread of its own, as it is
/// read once; the answer comes on a later frame.
void ContentRequest::CheckCachedCopy() {
    mCachedCopy = std::make_shared<CachedCopy>();
    mCachedCopy->file = BundleCache::FileOf(mUrl, mHash);
    std::thread([copy = mCachedCopy] {
        try {
            copy->hash = ContentHashOfFile(copy->file);
        } catch (const std::exception& error) {
            copy->hash = error.what();
        }
        Runtime::Post([copy] { copy->isAnswered = true; });
    }).detach();
}

bool ContentRequest::OpenCached() {
    const auto copy = std::exchange(mCachedCopy, nullptr);
    try {
        // The checksums of the entries leave the archive's list of them out: a copy is good when it is the
        // version it is kept as, which was whole when it was kept.
        if (copy->hash != mHash) {
            throw std::runtime_error(copy->file.string() + " is not the version it is kept as");
        }
        mAsset = Create<AssetBundle>(std::make_shared<BundleArchive>(copy->file));
        return true;
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("Dropping a cached bundle: {}", error.what()));
        BundleCache::Remove(mUrl, mHash);
        Download();
        return false;
    }
}

void ContentRequest::Finish() {
    if (mAsset) {
        return;
    }
    if (mIsKnownBad) {
        const std::string* reason = Undecodable::ReasonFor(mUrl);
        throw std::runtime_error(reason != nullptr ? *reason : "The image did not decode before");
    }
    if (mHttp) {
        if (!mHttp->Response().Succeeded()) {
            throw std::runtime_error(mHttp->Response().error);
        }
        mData = mHttp->TakeBody();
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
        // Lent to the decoder, and taken back when it is done.
        mPicture = std::make_unique<PictureDecode>(std::move(mData), PictureDecode::Ended(), mFit);
    } else if (mKind == Kind::AudioClip) {
        Owned<AudioClip> clip = CreateOwned<AudioClip>(mUrl, ToBytes(mData));
        if (!clip->IsValid()) {
            throw std::runtime_error("The sound cannot be decoded");
        }
        mAsset = clip.Release();
    }
}

bool ContentRequest::TakePicture() {
    if (!mPicture->IsDone()) {
        return false;
    }
    mData = mPicture->TakeFile();
    Bitmap pixels;
    try {
        pixels = mPicture->TakePixels();
    } catch (const std::runtime_error& error) {
        if (mPicture->IsDamaged()) {
            Undecodable::Remember(mUrl, error.what());
        }
        throw;
    }
    const Ref<Texture> texture = Create<Texture>(mUrl, std::move(pixels));
    texture->Keep(mPicture->TakeShare());
    mAsset = texture;
    // The file stays with the picture, to be read again or cached, while there is room for it.
    mFileShare = PictureDecode::Share(mData.size());
    if (!mFileShare) {
        std::string().swap(mData);
    }
    return true;
}

}  // namespace engine
