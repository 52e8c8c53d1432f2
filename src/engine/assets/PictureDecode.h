#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Bitmap.h"

namespace engine {

/// A picture from outside, decoded away from the frame. One thread decodes every such picture, one at a time
/// and within the decoder's limits, so that no file holds a frame and what they cost together is what one
/// costs. A picture whose handle has gone before its turn is never decoded.
///
///     PictureDecode picture(std::move(file));
///     while (!picture.IsDone()) { co_await NextFrame(); }
class PictureDecode {
public:
    using Ended = std::function<void(PictureDecode&)>;

    /// `ended`, when set, is called with this handle on the main thread at the start of the first frame after
    /// the decode has ended, if the handle is still there; so never before the constructor returns. It may
    /// destroy the handle.
    explicit PictureDecode(std::string file, Ended ended = {});
    ~PictureDecode();
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;

    bool IsDone() const;
    /// Once done: the pixels, which can be taken once. Throws std::runtime_error, saying why, for a picture
    /// that does not decode within the limits.
    Bitmap TakePixels();
    /// Once done: the file, given back so that whoever needs it after the decode need not keep a copy.
    std::string TakeFile();

    /// What a handle shares with the thread that decodes.
    struct Work;

private:
    std::shared_ptr<Work> mWork;
};

}  // namespace engine
