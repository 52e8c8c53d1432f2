#pragma once

#include <cstddef>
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
    ConnectionError,      ///< No whole reply: unreachable, untrusted or cut off.
    TimedOut,             ///< Its deadline passed before the reply was whole.
    ProtocolError,        ///< A status of 400 or above. A missing local file counts as 404.
    DataProcessingError,  ///< The reply's encoding could not be undone, or it is longer than allowed.
};

/// How long a request may take. Both limits count on the engine's clock (`Time::RealSeconds`), time in the
/// background included, so that a test that steps the clock sees what a player sees; 0 is no limit.
struct HttpDeadline {
    float totalSeconds = 0;  ///< From the send to the last byte of the reply.
    float stallSeconds = 0;  ///< While not a byte moves either way.
};

/// A short exchange with a web service: a few hundred bytes each way. A phone's network may take some
/// seconds to wake its radio, look the name up and set up TLS, and a busy service a few more; past 30 s the
/// player has stopped waiting, and the caller does better to retry or to tell them. Every request has this
/// deadline unless it is given another.
inline constexpr HttpDeadline kExchangeDeadline{.totalSeconds = 30};

/// Content of unknown size, from a few KB to many MB: a slow link that keeps bringing bytes is never cut
/// off, but one that brings none for 30 s has died, and a retry or the shipped copy serves better.
inline constexpr HttpDeadline kDownloadDeadline{.stallSeconds = 30};

/// The device's log, up to a few MB, over a phone's slow uplink: two minutes at most, and 30 s without a
/// byte moving means that the link has died.
inline constexpr HttpDeadline kUploadDeadline{.totalSeconds = 120, .stallSeconds = 30};

/// The longest body of a reply unless a request allows less: far above any bundle. A reply that never ends,
/// or unpacks a thousandfold, must not use up the memory.
inline constexpr std::size_t kLongestReply = std::size_t{128} << 20;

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
/// It is held to its deadline each time it is asked whether it is done, so a polled request ends at the
/// first poll after its time, also when that is the first frame back from the background; the background
/// thread watches a detached one.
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

    /// Replaces `kExchangeDeadline`.
    HttpRequest& SetDeadline(HttpDeadline deadline);

    /// Replaces `kLongestReply`: a longer body ends the request as it arrives, with `DataProcessingError`.
    HttpRequest& SetLongestReply(std::size_t bytes);

    /// Neither sends the cookies that earlier replies have set nor keeps this reply's.
    HttpRequest& BypassCookieCache();

    /// Starts the transfer. Nothing may be set afterwards.
    HttpRequest& Send();

    /// Starts a transfer that outlives this object. `onDone` runs on the background thread, which holds the
    /// transfer to its deadline, so the engine's clock must outlive it as well.
    void SendDetached(std::function<void(const HttpResponse&)> onDone);

    /// Starts the transfer and blocks the calling thread until it has ended.
    const HttpResponse& SendAndWait();

    /// Ends the request, with `HttpResult::TimedOut`, when its deadline has passed.
    bool IsDone() const override;

    /// Empty, with the result `InProgress`, until the request is done.
    const HttpResponse& Response() const;
    /// Once done, moves the body out of the response, which keeps the rest: a download need not be copied.
    std::string TakeBody();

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
