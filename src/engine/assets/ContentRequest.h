#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/core/Asset.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class PictureDecode;

/// Fetches a file from an http, https or file address, or from an absolute path, and makes an asset of it.
///
///     ContentRequest request(url, ContentRequest::Kind::Texture);
///     while (!request.Poll()) { co_await NextFrame(); }
class ContentRequest {
public:
    enum class Kind { Data, Texture, AudioClip, Bundle };

    /// The longest download of a picture. A picture has at most `kMaxPicturePixels`, four bytes each once
    /// read, and a PNG or JPEG packs them; with a megabyte for what the file says besides, a longer one is no
    /// picture. It is refused as it arrives, so that a hostile server costs no more memory than a picture.
    static constexpr std::size_t kLongestPicture =
        static_cast<std::size_t>(kMaxPicturePixels) * sizeof(Color32) + (std::size_t{1} << 20);

    /// With a version `hash`, a bundle comes from the bundle cache when that version is there, and a
    /// downloaded one that has this hash is kept in it. A download fails when it misses its deadline.
    ContentRequest(std::string url, Kind kind, std::string hash = {},
                   HttpDeadline deadline = kDownloadDeadline);
    ~ContentRequest();

    /// A picture is shrunk as it is decoded until it only just covers this size, the size it is drawn at.
    /// Without one it is held to the screen's size. To be set before the first Poll.
    ContentRequest& FitPicture(PixelSize drawnAt);

    /// Moves the request on; true once it has ended. The first call never ends it, so that whoever starts a
    /// request is never answered before they have returned.
    bool Poll();

    const std::string& GetUrl() const { return mUrl; }
    /// From 0 to 1.
    float Progress() const;
    std::uint64_t DownloadedBytes() const;

    /// A file that arrives but does not decode is a failure too. A picture is decoded away from the frame
    /// (PictureDecode), so that a hostile one costs no frame.
    bool Succeeded() const { return mDone && mError.empty(); }
    const std::string& Error() const { return mError; }
    /// The file. Empty for a bundle read from the device, which is opened where it lies, and for a picture
    /// for which kPictureMemory has no room beside its pixels.
    const std::string& Data() const { return mData; }
    /// The texture, clip or bundle. It is the caller's to destroy.
    const Ref<Asset>& GetAsset() const { return mAsset; }

private:
    /// What the thread that hashes a cached bundle answers, on the main thread.
    struct CachedCopy {
        std::filesystem::path file;
        std::string hash;
        bool isAnswered = false;
    };

    void Start();
    void Download();
    void CheckCachedCopy();
    /// False, with the download started in its place, when the copy is not the version it is kept as.
    bool OpenCached();
    void Finish();
    void OpenDownloadedBundle();
    void Decode();
    /// False while the picture is still being decoded.
    bool TakePicture();

    std::string mUrl;
    Kind mKind;
    std::string mHash;
    HttpDeadline mDeadline;
    std::unique_ptr<HttpRequest> mHttp;
    std::shared_ptr<CachedCopy> mCachedCopy;
    std::unique_ptr<PictureDecode> mPicture;
    PixelSize mFit;
    /// The part of kPictureMemory that the file of a picture holds.
    std::shared_ptr<const void> mFileShare;
    bool mStarted = false;
    /// A picture from this address did not decode earlier in the run.
    bool mIsKnownBad = false;
    bool mDone = false;
    std::string mError;
    std::string mData;
    Ref<Asset> mAsset;
};

}  // namespace engine
