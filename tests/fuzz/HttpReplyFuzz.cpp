// The HTTP client's reader of replies: whatever a server answers, the body that reaches the caller is
// within the bound that the request set, unpacked or not, and the request ends by its deadline.

#include <thread>

#include "engine/net/HttpRequest.h"
#include "fuzz/Fuzz.h"
#include "fuzz/OneReply.h"

namespace {

/// The reply as given, but that it leads nowhere else: a redirect to any address the input named would
/// take the fuzzer off the machine.
std::string Unredirected(std::string_view input) {
    std::string reply(input);
    constexpr std::string_view kName = "location";
    for (std::size_t at = 0; at + kName.size() <= reply.size(); ++at) {
        if (engine::SameHeaderName(std::string_view(reply).substr(at, kName.size()), kName)) {
            reply[at] = '_';
        }
    }
    return reply;
}

}  // namespace

RURA_FUZZ_TARGET(input) {
    static const fuzz::OneReply server;
    constexpr std::size_t kLongest = 4096;
    const fuzz::Bounds bounds(32 * fuzz::kMegabyte, std::chrono::seconds(6));
    engine::HttpRequest request("GET", "http://127.0.0.1:" + std::to_string(server.Port()) + "/reply");
    request.SetLongestReply(kLongest).SetDeadline({.totalSeconds = 4}).Send();
    fuzz::Require(server.Answer([&](std::string_view) { return Unredirected(fuzz::AsText(input)); }, false),
                  "the request arrives");
    while (!request.IsDone() && std::chrono::steady_clock::now() < bounds.Deadline()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fuzz::Require(request.IsDone(), "the request ends by its deadline");
    // The server has sent all it will and closed: there is nothing left to wait for.
    fuzz::Require(request.Response().result != engine::HttpResult::TimedOut,
                  "a reply that has all come is read before the deadline");
    bounds.Check("a request");

    const engine::HttpResponse& response = request.Response();
    fuzz::Require(response.body.size() <= kLongest, "no body is longer than the bound");
    if (response.Succeeded()) {
        fuzz::Require(response.status >= 200 && response.status < 400, "only a good status succeeds");
    }
    if (response.result == engine::HttpResult::ProtocolError) {
        fuzz::Require(response.status >= 400, "only a bad status is a protocol error");
    }
}
