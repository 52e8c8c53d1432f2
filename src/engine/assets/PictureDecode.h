#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Bitmap.h"

namespace engine {

/// The most that the pictures from outside hold together once decoded, whatever they are: a table of
/// avatars shrunk to the size they are drawn at takes a few hundred KB, and a phone has little to spare.
inline constexpr std::size_t kPictureMemory = std::size_t{32} << 20;

/// How many pictures decode at once, so that one slow picture does not hold the others: more than a table
/// shows at a time. What a big picture needs while it decodes is had by one at a time.
inline constexpr int kDecodeThreads = 6;

/// A part of kPictureMemory, given back when its last copy goes. Whoever keeps the pixels keeps it.
using PictureShare = std::shared_ptr<const void>;

/// A picture from outside, decoded away from the frame, within the decoder's limits, with others at once,
/// so that no file holds a frame or another picture. A picture whose handle has gone before its turn is
/// never decoded.
///
///     PictureDecode picture(std::move(file));
///     while (!picture.IsDone()) { co_await NextFrame(); }
class PictureDecode {
public:
    using Ended = std::function<void(PictureDecode&)>;
    using Decoder = std::function<Bitmap(std::span<const std::uint8_t>, DecodeLimits)>;

    /// `ended`, when set, is called with this handle on the main thread at the start of the first frame after
    /// the decode has ended, if the handle is still there; so never before the constructor returns. It may
    /// destroy the handle. The picture is shrunk as it is read to `fit`, the size it is drawn at, and without
    /// one to the screen's size.
    explicit PictureDecode(std::string file, Ended ended = {}, PixelSize fit = {});
    ~PictureDecode();
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;

    bool IsDone() const;
    /// Once done: the pixels, which can be taken once. Throws std::runtime_error, saying why, for a picture
    /// that does not decode within the limits, or for which kPictureMemory has no room left.
    Bitmap TakePixels();
    /// Once done: whether the file itself failed, as it would again, rather than the room for it.
    bool IsDamaged() const;
    /// Once the pixels are taken: their part of kPictureMemory.
    PictureShare TakeShare();
    /// Once done: the file, given back so that whoever needs it after the decode need not keep a copy.
    std::string TakeFile();

    /// Takes `bytes` of kPictureMemory; none when there is not that much left.
    static PictureShare Share(std::size_t bytes);
    /// What the pictures hold of kPictureMemory now.
    static std::size_t SharedBytes();
    /// How many pictures wait for their decode or are being decoded.
    static int Decoding();

    /// Decodes the pictures that begin from now on with `decoder` in place of Bitmap::Decode, as a test
    /// does to hold a decode for as long as it likes.
    static void UseDecoder(Decoder decoder);

    /// What a handle shares with the thread that decodes.
    struct Work;

private:
    std::shared_ptr<Work> mWork;
};

}  // namespace engine
