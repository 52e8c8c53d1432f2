#include "fuzz/OneReply.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace fuzz {
namespace {

/// Long: a machine busy with other work may keep the client's thread from running for seconds, and the
/// bounds of each target say what is too slow.
constexpr int kWaitMilliseconds = 20'000;

bool Readable(int socket) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
    pollfd waiting{.fd = socket, .events = POLLIN, .revents = 0};
    // The fuzzer's own timer interrupts a wait now and then.
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
        const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready >= 0 || errno != EINTR) {
            return ready == 1;
        }
    }
    return false;
}

}  // namespace

OneReply::OneReply() : mListener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    if (mListener < 0 || bind(mListener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(mListener, 8) != 0 ||
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("Cannot listen on loopback");
    }
    mPort = ntohs(address.sin_port);
}

OneReply::~OneReply() {
    close(mListener);
}

bool OneReply::Answer(const std::function<std::string(std::string_view request)>& reply,
                      bool awaitClient) const {
    if (!Readable(mListener)) {
        return false;
    }
    const int connection = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
        return false;
    }
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && Readable(connection)) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string bytes = reply(request);
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t put = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(put);
    }
    // Closing with unread bytes would reset the line, and the client could lose what it has not yet read.
    shutdown(connection, SHUT_WR);
    while (awaitClient && Readable(connection) && recv(connection, buffer, sizeof buffer, 0) > 0) {
    }
    close(connection);
    return true;
}

}  // namespace fuzz
