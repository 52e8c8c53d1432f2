/*
 * Posts JSON to one address and hands the outcome to callbacks fixed at construction. Both kinds
 * of Run start with Prepare, which fills the request; one then waits and reports through
 * OnComplete and OnFail, the other gives copies of the callbacks to the background transfer.
 */
#include "net/web/WebRequestHandlers.h"

#include "engine/core/Log.h"
#include "foundation/text/Format.h"

namespace QuivaneGames::Webrequets {
namespace {

constexpr int kStatusOk = 200;

}  // namespace

// _request is declared after mDestinationURL and so is built from the member that already holds
// the text; the parameter has been moved from by then.
WebRequestHandlerBase::WebRequestHandlerBase(std::string destinationUrl, SuccessCallback successCallback,
                                             FailCallback failCallback, ProgressCallback progressCallback)
    : mDestinationURL(std::move(destinationUrl)),
      mSuccessCallback(std::move(successCallback)),
      mFailCallback(std::move(failCallback)),
      mProgressCallback(std::move(progressCallback)),
      _request("POST", mDestinationURL) {
    _request.BypassCookieCache();
}

void WebRequestHandlerBase::OnComplete(const std::string& text, const engine::StringMap& headers) const {
    if (mSuccessCallback) {
        mSuccessCallback(text, headers);
    }
}

void WebRequestHandlerBase::OnFail(const std::string& text) const {
    if (mFailCallback) {
        mFailCallback(text);
    }
}

void WebRequestHandlerBase::Progress() const {
    if (mProgressCallback) {
        mProgressCallback(0);
    }
}

void WebRequestHandlerBase::Prepare(const std::string& data) {
    engine::Log::Info("Calling " + mDestinationURL + " with data: \n" + data);
    _request.SetHeader("Content-Type", "application/json").SetBody(data);
}

void WebRequestHandler2::Run(const std::string& data, const std::string& cookie) {
    Prepare(data);
    if (!cookie.empty()) {
        _request.SetHeader("cookie", cookie);
    }
    const engine::HttpResponse& reply = _request.SendAndWait();
    // Thrown before either callback has run, so the caller learns of this case through the
    // exception alone.
    if (!reply.Succeeded() && !reply.reachedServer) {
        throw std::runtime_error(reply.error);
    }
    // A failed exchange reports its error text; one that succeeded with a status other than 200
    // still counts as a failure and reports its status text.
    if (!reply.Succeeded()) {
        engine::Log::Error(Format("{0} :{1}", mDestinationURL, reply.error));
        OnFail(reply.error);
    } else if (reply.status == kStatusOk) {
        engine::Log::Info("URL : " + mDestinationURL + " \n Response : " + reply.body);
        OnComplete(reply.body, reply.headers);
    } else {
        OnFail(reply.statusText);
    }
}

void WebRequestHandlerAsync::Run(const std::string& data, const std::string& /*cookie*/) {
    Prepare(data);
    // The callbacks are captured by value and this is not, so the handler touches nothing of the
    // object. There is no check for status 200 here.
    _request.SendDetached(
        [onSuccess = mSuccessCallback, onFail = mFailCallback](const engine::HttpResponse& reply) {
            engine::Log::Error(reply.Succeeded() ? reply.body : reply.error);
            if (reply.Succeeded() && onSuccess) {
                onSuccess(reply.body, reply.headers);
            } else if (!reply.Succeeded() && onFail) {
                onFail(reply.error);
            }
        });
}

}  // namespace QuivaneGames::Webrequets
