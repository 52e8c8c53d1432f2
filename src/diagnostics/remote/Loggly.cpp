/*
 * Runs each attempt as a coroutine that ends in PostNextLog, which either starts another attempt
 * for the head of the queue or lets the base move on. The head stays queued between attempts,
 * which keeps newer entries from overtaking it.
 */
#include "diagnostics/remote/Loggly.h"

#include <cmath>

#include "app/ConnectivityMonitor.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {
namespace {

constexpr float kFirstRetrySeconds = 2;

}  // namespace

void Loggly::Describe(engine::Type<Loggly>& type) {
    type.Extends<RemoteLoggingBase>().Field("_URL", &Loggly::_URL);
}

void Loggly::OnCreate() {
    const auto url = engine::Url::Parse(_URL);
    if (!url) {
        SetEnabled(false);
        return;
    }
    _URL += Concat("-", PlatformUtilities::GetEnvironment());
    RemoteLoggingBase::OnCreate();
    engine::Log::Info("Loggly URL : " + url->Origin());
}

void Loggly::PostLog(const LogData& entry) {
    StartRoutine(Post(entry, 0));
}

// The entry is taken by value because the coroutine outlives the call that started it.
engine::Routine Loggly::Post(LogData entry, float delay) {
    const auto isOnline = ConnectivityMonitor::pIsInternetAvailable;
    if (delay > 0) {
        co_await engine::WaitRealSeconds(delay);
    }
    if (!isOnline()) {
        co_await engine::WaitUntil(isOnline);
    }
    engine::HttpRequest request("POST", _URL);
    request.SetForm(FormOf(FieldsOf(entry))).Send();
    // A connection lost midway ends the wait too; the attempt then counts as failed unless a
    // successful response is already there.
    co_await engine::WaitUntil([&] { return request.IsDone() || !isOnline(); });
    PostNextLog(request.Response().Succeeded());
}

void Loggly::PostNextLog(bool success) {
    // Failures 1 to 4 lead to waits of 2, 4, 8 and 16 seconds. The fifth gives the entry up and
    // clears the count for the next one.
    if (success || ++mFailedAttempts == kMaxAttempts) {
        mFailedAttempts = 0;
        PostFollowingLog();
    } else {
        StartRoutine(Post(mLogData.front(), std::ldexp(kFirstRetrySeconds, mFailedAttempts - 1)));
    }
}

}  // namespace QuivaneGames
