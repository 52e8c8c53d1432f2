#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Operation.h"
#include "engine/core/OrderedMap.h"

namespace engine {

class HttpForm;
class HttpWorker;
struct HttpTransfer;

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      ///< No whole reply: unreachable, untrusted, timed out or cut off.
    ProtocolError,        ///< A status of 400 or above. A missing local file counts as 404.
    DataProcessingError,  ///< The reply's encoding could not be undone, or it is larger than 128 MB.
};

/// Compares two header names, which are ASCII and know no letter case. Requests and replies name their
/// headers by this rule.
bool SameHeaderName(std::string_view left, std::string_view right);

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    int status = 0;     ///< 0 when no reply came; 200 for a local file.
    std::string error;  ///< Empty on success; "HTTP/1.1 404 Not Found" for a protocol error.
    std::string statusText;
    StringMap headers;  ///< Repeated names are joined with commas.
    std::string body;
    bool reachedServer = false;  ///< Whether the request went out at all.

    bool Succeeded() const { return result == HttpResult::Success; }

    /// Looks a header up in any letter case.
    std::optional<std::string> Header(std::string_view name) const;
};

/// One request to an http, https or file address. It runs on a background thread, follows redirects, and
/// accepts only TLS 1.2 or later with a host name and a chain that the `TrustedRoots` verify. Destroying it
/// abandons the transfer. Any thread may make requests; one request belongs to one thread.
///
///     HttpRequest request("GET", url);
///     co_await request.Send();
///     if (request.Response().Succeeded()) { Use(request.Response().body); }
class HttpRequest : public Operation {
public:
    HttpRequest(std::string method, std::string url);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() override;

    /// Replaces a header of that name in its place, or adds it at the end. Throws `std::invalid_argument`
    /// when name or value would break out of their line.
    HttpRequest& SetHeader(const std::string& name, const std::string& value);

    /// Raw bytes, sent with any method.
    HttpRequest& SetBody(std::string body);

    /// Sets the body and the content type.
    HttpRequest& SetForm(const HttpForm& form);

    /// A limit on the whole transfer, on the real clock. There is none by default.
    HttpRequest& SetTimeOut(float seconds);

    /// Neither sends the cookies that earlier replies have set nor keeps this reply's.
    HttpRequest& BypassCookieCache();

    /// Starts the transfer. Nothing may be set afterwards.
    HttpRequest& Send();

    /// Starts a transfer that outlives this object. `onDone` runs on the background thread.
    void SendDetached(std::function<void(const HttpResponse&)> onDone);

    /// Starts the transfer and blocks the calling thread until it has ended.
    const HttpResponse& SendAndWait();

    bool IsDone() const override;

    /// Empty, with the result `InProgress`, until the request is done.
    const HttpResponse& Response() const;

    const std::string& GetUrl() const;

    /// From 0 to 1; 0 while the size is unknown.
    float UploadProgress() const;
    float DownloadProgress() const;
    std::uint64_t DownloadedBytes() const;

    /// Forgets the cookies that replies have set, for the requests sent from now on.
    static void ClearCookieCache();

private:
    HttpTransfer& Unsent();

    std::shared_ptr<HttpTransfer> mTransfer;
    std::shared_ptr<HttpWorker> mWorker;  ///< Set once sent.
};

}  // namespace engine
