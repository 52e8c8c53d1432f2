#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

/// A loopback port that answers one connection at a time, on the caller's thread, with whatever bytes it is
/// told: a server that speaks no protocol unless the input does.
class OneReply {
public:
    OneReply();
    ~OneReply();
    OneReply(const OneReply&) = delete;
    OneReply& operator=(const OneReply&) = delete;

    int Port() const { return mPort; }

    /// Accepts the next connection, reads its request up to the blank line, writes what `reply` makes of it
    /// and closes. With `awaitClient`, it first waits, for at most two seconds, until the client has ended
    /// too, for one that goes on talking. False when no connection came within that time.
    bool Answer(const std::function<std::string(std::string_view request)>& reply, bool awaitClient) const;

private:
    int mListener = -1;
    int mPort = 0;
};

}  // namespace fuzz
