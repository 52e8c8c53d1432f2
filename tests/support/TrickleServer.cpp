/*
 * Runs a one-connection HTTP server on its own thread, paced by a semaphore. The constructor has
 * the port listening before the thread starts; Serve then reads the request, sends the header and
 * spends one permit per body byte until the size is reached, a send fails or the destructor stops
 * it.
 */
#include "support/TrickleServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

TrickleServer::TrickleServer(int size) : mListener(socket(AF_INET, SOCK_STREAM, 0)) {
    // Port 0 lets the system choose a free port, which getsockname reads back for Url.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes any address.
    bind(mListener, reinterpret_cast<sockaddr*>(&address), length);
    listen(mListener, 1);
    getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this, size] { Serve(size); });
}

TrickleServer::~TrickleServer() {
    // The flag is set before the permits are released, so a Serve blocked in acquire wakes and
    // sees it. The socket is closed only after the join, when the thread no longer uses it.
    mStopping = true;
    mNext.release(1000);
    shutdown(mListener, SHUT_RDWR);
    mThread.join();
    close(mListener);
}

std::string TrickleServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(mPort) + "/";
}

void TrickleServer::Serve(int size) {
    const int client = accept(mListener, nullptr, nullptr);
    if (client < 0) {
        return;
    }
    std::string request;
    for (char c = 0; request.find("\r\n\r\n") == std::string::npos && recv(client, &c, 1, 0) == 1;) {
        request += c;
    }
    mHasRequest = true;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n";
    // With MSG_NOSIGNAL a client that has hung up causes an error return, not a SIGPIPE that would
    // end the test process.
    send(client, head.data(), head.size(), MSG_NOSIGNAL);
    for (int sent = 0; sent < size; ++sent) {
        mNext.acquire();
        if (mStopping || send(client, "x", 1, MSG_NOSIGNAL) != 1) {
            break;
        }
    }
    close(client);
}

}  // namespace support
