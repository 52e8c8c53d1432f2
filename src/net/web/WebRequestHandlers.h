#pragma once

#include <functional>
#include <string>

#include "engine/net/HttpRequest.h"

namespace QuivaneGames::Webrequets {

/// One unsigned JSON POST, outside the frame loop and the cookie cache. An object serves one `Run`.
class WebRequestHandlerBase {
public:
    using SuccessCallback = std::function<void(const std::string& reply, const engine::StringMap& headers)>;
    using FailCallback = std::function<void(const std::string& reason)>;
    using ProgressCallback = std::function<void(float progress)>;

    /// Any of the callbacks may be empty.
    WebRequestHandlerBase(std::string destinationUrl, SuccessCallback successCallback,
                          FailCallback failCallback, ProgressCallback progressCallback = nullptr);

    engine::HttpRequest& Request() { return _request; }

    void OnComplete(const std::string& text, const engine::StringMap& headers) const;
    void OnFail(const std::string& text) const;
    void Progress() const;

protected:
    void Prepare(const std::string& data);

    std::string mDestinationURL;
    SuccessCallback mSuccessCallback;
    FailCallback mFailCallback;
    ProgressCallback mProgressCallback;
    engine::HttpRequest _request;
};

/// Posts on the calling thread and blocks until the reply has been read.
class WebRequestHandler2 : public WebRequestHandlerBase {
public:
    using WebRequestHandlerBase::WebRequestHandlerBase;

    /// Calls back before it returns. Only a request that never went out raises std::runtime_error
    /// instead, so that the caller can keep its data for another try.
    void Run(const std::string& data, const std::string& cookie);
};

/// Posts in the background and calls back on the HTTP thread, whether or not this object still exists.
class WebRequestHandlerAsync : public WebRequestHandlerBase {
public:
    using WebRequestHandlerBase::WebRequestHandlerBase;

    /// The cookie is not sent.
    void Run(const std::string& data, const std::string& cookie);
};

}  // namespace QuivaneGames::Webrequets
