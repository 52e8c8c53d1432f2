#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace support {

/// Accepts connections on loopback and never answers them, nor reads what comes: a secure request to it
/// stays in its handshake for as long as the server lives.
class StallServer {
public:
    StallServer();
    StallServer(const StallServer&) = delete;
    StallServer& operator=(const StallServer&) = delete;
    ~StallServer();

    std::string Url(std::string_view scheme = "https") const;
    /// Whether a client has connected.
    bool HasConnection() const { return mConnections > 0; }

private:
    void Accept();

    int mListener;
    int mPort = 0;
    std::atomic<int> mConnections = 0;
    std::vector<int> mClients;
    std::thread mThread;
};

}  // namespace support
