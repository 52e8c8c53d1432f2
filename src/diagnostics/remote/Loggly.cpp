#include "diagnostics/remote/Loggly.h"

#include "app/ConnectivityMonitor.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {
namespace {

constexpr float kTimeOutSeconds = 30;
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
    StartRoutine(Deliver(entry));
}

engine::Routine Loggly::Deliver(LogData entry) {
    const auto isOnline = ConnectivityMonitor::pIsInternetAvailable;
    float retrySeconds = kFirstRetrySeconds;
    for (int attempt = 1;; ++attempt) {
        if (!isOnline()) {
            co_await engine::WaitUntil(isOnline);
        }
        {
            engine::HttpRequest request("POST", _URL);
            request.SetForm(FormOf(FieldsOf(entry))).SetTimeOut(kTimeOutSeconds).Send();
            co_await engine::WaitUntil([&] { return request.IsDone() || !isOnline(); });
            if (request.Response().Succeeded() || attempt == kMaxAttempts) {
                break;
            }
        }
        co_await engine::WaitRealSeconds(retrySeconds);
        retrySeconds *= 2;
    }
    PostFollowingLog();
}

}  // namespace QuivaneGames
