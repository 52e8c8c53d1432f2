/*
 * Holds connections open in silence: the constructor binds a listening socket and starts a thread
 * that collects accepted clients, and the destructor ends that thread before it closes any
 * descriptor.
 */
#include "support/StallServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

StallServer::StallServer() : mListener(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes any address.
    bind(mListener, reinterpret_cast<sockaddr*>(&address), length);
    listen(mListener, 8);
    // Port 0 let the system choose; this reads back the port it took.
    getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] { Accept(); });
}

StallServer::~StallServer() {
    // Wakes the thread from its blocking accept, which then fails and ends the loop, so that the
    // join can return. After the join, mClients belongs to this thread alone.
    shutdown(mListener, SHUT_RDWR);
    mThread.join();
    close(mListener);
    for (const int client : mClients) {
        close(client);
    }
}

std::string StallServer::Url(std::string_view scheme) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(mPort) + "/";
}

void StallServer::Accept() {
    for (int client = 0; (client = accept(mListener, nullptr, nullptr)) >= 0;) {
        mClients.push_back(client);
        ++mConnections;
    }
}

}  // namespace support
