#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

/// What a request shares with the worker. The request fills in the first group before it is sent; the
/// worker writes `response` before it sets `done`.
struct HttpTransfer {
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    float timeOutSeconds = 0;
    bool usesCookieCache = true;
    unsigned cookieGeneration = 0;  ///< Goes up each time the cookie cache is cleared.
    std::function<void(const HttpResponse&)> onDone;

    std::atomic<float> uploadProgress = 0;
    std::atomic<float> downloadProgress = 0;
    std::atomic<std::uint64_t> downloadedBytes = 0;
    std::atomic<bool> abandoned = false;
    std::atomic<bool> done = false;
    HttpResponse response;
};

/// The thread that carries out all HTTP transfers. It starts with the first of them.
class HttpWorker {
public:
    static std::shared_ptr<HttpWorker> Shared();

    HttpWorker();
    ~HttpWorker();

    void Start(std::shared_ptr<HttpTransfer> transfer);
    void Abandon(HttpTransfer& transfer);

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
