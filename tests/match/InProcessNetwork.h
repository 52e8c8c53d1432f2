#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "standin/server/Server.h"

namespace test {

/// Stands behind `engine::WebSocket::Connect` while it lives and joins the module to a server in the same
/// thread, so that a match in stepped time runs the same way every time.
class InProcessNetwork {
public:
    InProcessNetwork(standin::Server& server, standin::Server::Clock clock);
    ~InProcessNetwork();

    /// Carries whatever has come due, both ways, and says how many events the module got.
    std::size_t Pump();
    /// Whether no text, pings and pongs aside, is on its way.
    bool IsQuiet() const;
    /// Whether the module has a connection that works.
    bool IsConnected() const;

    /// Sends the module a text on its newest connection, as if from the server.
    void Inject(const std::string& text);
    /// Ends the module's connections with that close code.
    void Close(std::uint16_t code);
    /// The present connections stay open but carry nothing more.
    void Silence();
    /// Keeps everything back for so long; it then arrives in one burst.
    void Stall(double seconds);

    /// Seconds that a text takes, each way.
    double latency = 0;
    /// While false, every attempt to connect fails.
    bool isServerUp = true;
    /// Sees each text from the server and may change it; an empty text is not delivered.
    std::function<void(std::string& text)> onServerText;
    /// Called when the server has taken a connection, whose opening has not yet reached the module: what it
    /// injects arrives together with the opening.
    std::function<void()> onAccepted;

    /// The address of each connection that the module has asked for.
    std::vector<std::string> urls;
    /// What the module has sent, pings aside.
    std::vector<std::string> requests;

private:
    struct Line;
    class Client;

    double DueTime() const;
    void Accept(Line& line);
    void PumpToServer(Line& line);
    std::size_t PumpToModule(Line& line) const;

    standin::Server& mServer;
    standin::Server::Clock mClock;
    std::vector<std::shared_ptr<Line>> mLines;
    double mStalledUntil = 0;
};

}  // namespace test
