/*
 * Queues reports on the caller's thread and posts them in batches from a thread of its own.
 * Critical appends to mWaiting, SendBatches takes the whole queue at once, and both hold mMutex
 * while they touch it. Configure has to find an address first: until the sender runs, Critical
 * drops what it is given.
 */
#include "diagnostics/remote/CoralogixLogger.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames {
namespace {

constexpr std::size_t kMaxWaiting = 200;
constexpr std::chrono::milliseconds kPollInterval{20};

}  // namespace

std::unique_ptr<CoralogixLogger> CoralogixLogger::GetLogger(std::string name) {
    return std::make_unique<CoralogixLogger>(std::move(name));
}

CoralogixLogger::~CoralogixLogger() {
    {
        // Set under the lock, so that the sender cannot miss the notice between testing mStopping
        // and going to sleep. The lock is released before the join, since the sender needs it to
        // wake.
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_one();
    if (mSender.joinable()) {
        mSender.join();
    }
}

void CoralogixLogger::Configure(const std::string& privateKey, const std::string& applicationName,
                                const std::string& subsystemName) {
    const char* url = std::getenv(kUrlVariable);
    // Once the sender runs, a further call must stop here: assigning to a joinable std::thread
    // calls std::terminate.
    if (url == nullptr || *url == '\0' || mSender.joinable()) {
        return;
    }
    const JsonValue envelope = JsonValue::Object{
        {"privateKey", privateKey}, {"applicationName", applicationName}, {"subsystemName", subsystemName}};
    mSender = std::thread(&CoralogixLogger::SendBatches, this, std::string(url), envelope);
}

void CoralogixLogger::Critical(const std::string& message, const std::string& category,
                               const std::string& className, const std::string& methodName,
                               const std::string& threadId) {
    const std::lock_guard lock(mMutex);
    // The limit covers only what waits: while a batch of 200 is being posted, another 200 can
    // queue before the next is dropped.
    if (!mSender.joinable() || mWaiting.size() >= kMaxWaiting) {
        return;
    }
    mWaiting.emplace_back(
        JsonValue::Object{{"timestamp", DateTimeExtensions::GetEpochTimeInMilliseconds(DateTime::UtcNow())},
                          {"severity", "critical"},
                          {"text", message},
                          {"category", category.empty() ? mName : category},
                          {"className", className},
                          {"methodName", methodName},
                          {"threadId", threadId}});
    mChanged.notify_one();
}

void CoralogixLogger::SendBatches(const std::string& url, JsonValue envelope) {
    std::unique_lock lock(mMutex);
    while (true) {
        mChanged.wait(lock, [this] { return mStopping || !mWaiting.empty(); });
        if (mStopping) {
            return;
        }
        // Leaves the queue empty and overwrites the batch before, so a failed post is not
        // repeated.
        envelope["logEntries"] = std::exchange(mWaiting, {});
        // A report that waited for the post before it may hold a secret that was learnt meanwhile. Not under
        // the lock, which a report takes from within the log.
        lock.unlock();
        const std::string body = engine::Log::Concealed(envelope.Dump());
        lock.lock();
        engine::HttpRequest request("POST", url);
        request.SetHeader("Content-Type", "application/json").SetBody(body).Send();
        // Polled, so that a silent server cannot hold up the end of the process.
        while (!mStopping && !request.IsDone()) {
            // The wait gives up the lock, so reports can queue during the post, and the
            // destructor's notice cuts it short.
            mChanged.wait_for(lock, kPollInterval);
        }
    }
}

}  // namespace QuivaneGames
