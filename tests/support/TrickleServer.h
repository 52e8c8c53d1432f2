#pragma once

#include <atomic>
#include <semaphore>
#include <string>
#include <thread>

namespace support {

/// Answers one HTTP request on loopback with a body of `size` bytes, one byte each time the test calls
/// `Next`: a reply that keeps coming, as slowly as the test likes.
class TrickleServer {
public:
    explicit TrickleServer(int size);
    TrickleServer(const TrickleServer&) = delete;
    TrickleServer& operator=(const TrickleServer&) = delete;
    ~TrickleServer();

    std::string Url() const;
    void Next() { mNext.release(); }
    /// Whether the request has come in whole.
    bool HasRequest() const { return mHasRequest; }

private:
    void Serve(int size);

    int mListener;
    int mPort = 0;
    std::atomic<bool> mHasRequest = false;
    std::atomic<bool> mStopping = false;
    std::counting_semaphore<> mNext{0};
    std::thread mThread;
};

}  // namespace support
