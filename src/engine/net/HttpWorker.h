#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

/// What a request shares with the worker. The request fills in the first group before it is sent. The
/// transfer ends once, by `End`: from the worker with the reply, or from whoever watches the deadline.
struct HttpTransfer {
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    HttpDeadline deadline = kExchangeDeadline;
    std::size_t longestReply = kLongestReply;
    bool usesCookieCache = true;
    unsigned cookieGeneration = 0;                    ///< Goes up each time the cookie cache is cleared.
    std::function<void(const HttpResponse&)> onDone;  ///< Set when detached: the worker watches the deadline.
    double sentAt = 0;                                ///< On the engine's clock.

    std::atomic<float> uploadProgress = 0;
    std::atomic<float> downloadProgress = 0;
    std::atomic<std::uint64_t> uploadedBytes = 0;
    std::atomic<std::uint64_t> downloadedBytes = 0;
    std::atomic<bool> abandoned = false;
    std::atomic<bool> done = false;
    HttpResponse response;  ///< Written by whoever ends the transfer, before `done`.

    /// Gives the transfer its response, runs `onDone` and sets `done`, unless it has ended already; false
    /// then.
    bool End(HttpResponse reply);
    /// Ends the transfer with `HttpResult::TimedOut` when its deadline has passed by `now`; true if it did.
    /// Only the deadline's watcher calls it: the owner, or the worker for a detached transfer.
    bool EndIfOverdue(double now);
    /// Returns once the transfer has ended, or after `longest`.
    void WaitForEnd(std::chrono::milliseconds longest);

private:
    std::atomic<bool> mEnded = false;
    std::mutex mEndMutex;
    std::condition_variable mEndChanged;
    // The watcher's own record of when a byte last moved.
    std::uint64_t mBytesSeen = 0;
    double mLastMovedAt = 0;
};

/// The thread that carries out all HTTP transfers. It starts with the first of them.
class HttpWorker {
public:
    /// How often the worker looks at the deadlines of detached transfers, and a blocked sender at its own.
    static constexpr std::chrono::milliseconds kDeadlineCheck{50};

    static std::shared_ptr<HttpWorker> Shared();

    HttpWorker();
    ~HttpWorker();

    void Start(std::shared_ptr<HttpTransfer> transfer);
    void Abandon(HttpTransfer& transfer);
    /// Lets libcurl go of every transfer and ends the thread. What is started later stays unsent.
    void Stop();

private:
    class Loop;

    void Wake();
    void Run();

    std::mutex mMutex;  ///< Guards the three members below.
    std::vector<std::shared_ptr<HttpTransfer>> mWaiting;
    Loop* mLoop = nullptr;
    bool mStopping = false;
    std::thread mThread;
};

}  // namespace engine
