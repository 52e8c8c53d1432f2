#include "engine/assets/PictureDecode.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/scene/Runtime.h"

namespace engine {

/// The thread reads `file` and writes `pixels` or `error` before it sets `done`; `handle` and `ended` belong
/// to the main thread.
struct PictureDecode::Work {
    Work(std::string file, Ended ended)
        : file(std::move(file)), wantsEnded(static_cast<bool>(ended)), ended(std::move(ended)) {}

    std::string file;
    const bool wantsEnded;
    Bitmap pixels;
    std::string error;
    std::atomic<bool> done = false;
    PictureDecode* handle = nullptr;
    Ended ended;
};

namespace {

class PictureWorker {
public:
    /// Never destroyed: its thread may still be decoding when the process ends.
    static PictureWorker& Shared() {
        static auto* const worker = new PictureWorker();
        return *worker;
    }

    void Start(std::shared_ptr<PictureDecode::Work> work) {
        const std::lock_guard lock(mMutex);
        mWaiting.push_back(std::move(work));
        mWake.notify_one();
    }

private:
    PictureWorker() { std::thread(&PictureWorker::Run, this).detach(); }

    void Run() {
        while (true) {
            std::shared_ptr<PictureDecode::Work> work;
            {
                std::unique_lock lock(mMutex);
                mWake.wait(lock, [this] { return !mWaiting.empty(); });
                work = std::move(mWaiting.front());
                mWaiting.pop_front();
            }
            // Only the queue held it: its handle has gone.
            if (work.use_count() == 1) {
                continue;
            }
            try {
                const std::string& file = work->file;
                work->pixels =
                    Bitmap::Decode({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
            } catch (const std::exception& error) {
                work->error = error.what();
            }
            work->done = true;
            if (work->wantsEnded) {
                Runtime::Post([weak = std::weak_ptr(work)] { Answer(weak); });
            }
        }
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
};

}  // namespace

PictureDecode::PictureDecode(std::string file, Ended ended)
    : mWork(std::make_shared<Work>(std::move(file), std::move(ended))) {
    mWork->handle = this;
    PictureWorker::Shared().Start(mWork);
}

PictureDecode::~PictureDecode() {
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

std::string PictureDecode::TakeFile() {
    if (!mWork->done) {
        throw std::logic_error("The picture is still being decoded");
    }
    return std::move(mWork->file);
}

}  // namespace engine
