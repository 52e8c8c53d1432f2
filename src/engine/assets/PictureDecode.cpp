/*
 * Decodes pictures on a small pool of threads that take work from one queue. A handle and its
 * worker share a Work: the worker fills it in and sets `done`, and the main thread then reads the
 * results. Where a callback was given, the worker also posts an answer to the main thread. Decoded
 * pixels must win a share of a common memory budget, or the decode counts as failed.
 */
#include "engine/assets/PictureDecode.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/canvas/Screen.h"
#include "engine/scene/Runtime.h"

namespace engine {

/// The thread reads `file` and writes `pixels`, `share` or `error` before it sets `done`; `handle` and
/// `ended` belong to the main thread.
struct PictureDecode::Work {
    Work(std::string file, Ended ended, PixelSize fit)
        : file(std::move(file)), wantsEnded(static_cast<bool>(ended)), fit(fit), ended(std::move(ended)) {}

    std::string file;
    // The worker reads this instead of `ended`, which the main thread may clear meanwhile. It is
    // declared before `ended` so that it is set before the move there empties the argument.
    const bool wantsEnded;
    const PixelSize fit;
    Bitmap pixels;
    PictureShare share;
    std::string error;
    bool isDamaged = false;
    // Set last: whoever reads true here also sees the plain fields that the worker wrote before
    // it.
    std::atomic<bool> done = false;
    PictureDecode* handle = nullptr;
    Ended ended;
};

namespace {

std::atomic<std::size_t> gSharedBytes = 0;
std::atomic<int> gDecoding = 0;

/// Nothing is drawn larger than the screen, whichever way up it is turned.
PixelSize ScreenFit() {
    // A square of the longer side: 1920 by 1080 gives 1920 by 1920.
    const int side = std::max(Screen::Width(), Screen::Height());
    return {side, side};
}

class PictureWorkers {
public:
    /// Never destroyed: its threads may still be decoding when the process ends.
    static PictureWorkers& Shared() {
        static auto* const workers = new PictureWorkers();
        return *workers;
    }

    void Start(std::shared_ptr<PictureDecode::Work> work) {
        const std::lock_guard lock(mMutex);
        ++gDecoding;
        mWaiting.push_back(std::move(work));
        // A new thread counts as idle until it takes work. With one idle and two waiting, 1 < 2
        // starts another; once kDecodeThreads run, work stays queued.
        if (mIdle < static_cast<int>(mWaiting.size()) && mThreads < kDecodeThreads) {
            ++mThreads;
            ++mIdle;
            std::thread(&PictureWorkers::Run, this).detach();
        }
        mWake.notify_one();
    }

    void UseDecoder(PictureDecode::Decoder decoder) {
        const std::lock_guard lock(mMutex);
        mDecoder = std::move(decoder);
    }

private:
    PictureWorkers() = default;

    void Run() {
        while (true) {
            std::shared_ptr<PictureDecode::Work> work;
            PictureDecode::Decoder decoder;
            {
                std::unique_lock lock(mMutex);
                mWake.wait(lock, [this] { return !mWaiting.empty(); });
                work = std::move(mWaiting.front());
                mWaiting.pop_front();
                // Copied under the lock, so that UseDecoder can replace it while this decode runs
                // unlocked.
                decoder = mDecoder;
                --mIdle;
            }
            // Only the queue held it: its handle has gone.
            if (work.use_count() > 1) {
                Decode(*work, decoder);
                if (work->wantsEnded) {
                    // A weak reference, so that a waiting answer does not keep the work of a
                    // vanished handle alive.
                    Runtime::Post([weak = std::weak_ptr(work)] { Answer(weak); });
                }
            }
            const std::lock_guard lock(mMutex);
            // Skipped work is counted off too, since Start counted it.
            --gDecoding;
            ++mIdle;
        }
    }

    static void Decode(PictureDecode::Work& work, const PictureDecode::Decoder& decoder) {
        try {
            const std::span file(reinterpret_cast<const std::uint8_t*>(work.file.data()), work.file.size());
            const DecodeLimits limits{.fit = work.fit};
            try {
                work.pixels = decoder ? decoder(file, limits) : Bitmap::Decode(file, limits);
            } catch (const std::exception&) {
                // Set for a decoder's failure alone. A lack of room, found below, leaves it false,
                // as the same file may fit later.
                work.isDamaged = true;
                throw;
            }
            // At four bytes a pixel, 512 by 512 pixels take 1 MB.
            const std::size_t bytes = work.pixels.pixels.size() * sizeof(Color32);
            work.share = PictureDecode::Share(bytes);
            if (!work.share) {
                work.pixels = {};
                throw std::runtime_error(fmt::format("The pictures on show already hold {} of {} MB",
                                                     PictureDecode::SharedBytes() >> 20,
                                                     kPictureMemory >> 20));
            }
        } catch (const std::exception& error) {
            work.error = error.what();
        }
        // Reached after a failure as well, or a caller polling IsDone would wait for ever.
        work.done = true;
    }

    static void Answer(const std::weak_ptr<PictureDecode::Work>& weak) {
        const auto work = weak.lock();
        if (!work || work->handle == nullptr) {
            return;
        }
        // Moved out first, since it may destroy the handle.
        const PictureDecode::Ended ended = std::exchange(work->ended, nullptr);
        ended(*work->handle);
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::shared_ptr<PictureDecode::Work>> mWaiting;
    PictureDecode::Decoder mDecoder;
    int mThreads = 0;
    int mIdle = 0;
};

}  // namespace

PictureDecode::PictureDecode(std::string file, Ended ended, PixelSize fit)
    : mWork(std::make_shared<Work>(std::move(file), std::move(ended),
                                   fit.width > 0 && fit.height > 0 ? fit : ScreenFit())) {
    mWork->handle = this;
    PictureWorkers::Shared().Start(mWork);
}

PictureDecode::~PictureDecode() {
    // The worker may still hold the Work, so it is marked rather than freed: an answer already
    // posted finds no handle. Work still queued is then held by the queue alone and is skipped.
    mWork->handle = nullptr;
    mWork->ended = nullptr;
}

bool PictureDecode::IsDone() const {
    return mWork->done;
}

Bitmap PictureDecode::TakePixels() {
    if (!mWork->done) {
        throw std::logic_error("The picture is still being decoded");
    }
    if (!mWork->error.empty()) {
        throw std::runtime_error(mWork->error);
    }
    return std::move(mWork->pixels);
}

bool PictureDecode::IsDamaged() const {
    return mWork->done && mWork->isDamaged;
}

PictureShare PictureDecode::TakeShare() {
    // Moved out, so a second call gives null and the caller alone decides how long the bytes stay
    // taken.
    return std::move(mWork->share);
}

std::string PictureDecode::TakeFile() {
    if (!mWork->done) {
        throw std::logic_error("The picture is still being decoded");
    }
    return std::move(mWork->file);
}

PictureShare PictureDecode::Share(std::size_t bytes) {
    std::size_t held = gSharedBytes.load();
    do {
        // Compared with what is left, since held + bytes could overflow. With 30 of 32 MB held, a
        // request for 3 fails, as 3 > 2. When another thread changes the total first, the exchange
        // reloads `held` and this test runs again.
        if (bytes > kPictureMemory - held) {
            return nullptr;
        }
    } while (!gSharedBytes.compare_exchange_weak(held, held + bytes));
    // The pointer is there to be non-null, even for zero bytes; the deleter frees no memory and
    // just lowers the total.
    return {&gSharedBytes, [bytes](const void*) { gSharedBytes -= bytes; }};
}

std::size_t PictureDecode::SharedBytes() {
    return gSharedBytes;
}

int PictureDecode::Decoding() {
    return gDecoding;
}

void PictureDecode::UseDecoder(Decoder decoder) {
    PictureWorkers::Shared().UseDecoder(std::move(decoder));
}

}  // namespace engine
