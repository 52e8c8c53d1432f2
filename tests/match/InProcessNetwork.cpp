/*
 * Replaces the WebSocket factory so that sockets opened by the module talk to a server object in
 * the same process, with no real network. Each socket shares a Line with the network: two queues
 * of events, one per direction, each event stamped with the time it falls due. Nothing moves until
 * Pump is called, which carries due events to the server, updates it, and then hands its replies
 * to the module's handler. The failure calls act on these lines and queues.
 */
#include "match/InProcessNetwork.h"

#include <algorithm>
#include <deque>

#include "engine/net/WebSocket.h"

namespace test {

using engine::WebSocket;
using engine::WebSocketEvent;
using Kind = WebSocketEvent::Kind;

namespace {

// The character after the 1 is checked too, so `{"type":1100` does not pass for a keep-alive.
bool IsKeepAlive(const std::string& text) {
    return text.starts_with(R"({"type":1})") || text.starts_with(R"({"type":1,)");
}

}  // namespace

struct InProcessNetwork::Line {
    struct Transit {
        double due = 0;
        WebSocketEvent event;
    };

    engine::WebSocketOptions options;
    WebSocket::EventHandler onEvent;
    WebSocket::State state = WebSocket::State::Connecting;
    /// 0 until the server has it.
    standin::Server::ConnectionId connection = 0;
    /// One end has closed it, or the network has failed it.
    bool isCut = false;
    // Drops traffic both ways without telling the module, whose socket goes on reading as Open.
    bool isSilent = false;
    std::deque<Transit> toServer;
    std::deque<Transit> toModule;
};

class InProcessNetwork::Client : public WebSocket {
public:
    Client(InProcessNetwork& network, std::shared_ptr<Line> line)
        : mNetwork(network), mLine(std::move(line)) {}
    // The Line is shared because the network may already have erased its own pointer when the
    // socket closes here.
    ~Client() override { Client::Close(std::nullopt); }

    State GetState() const override { return mLine->state; }

    void Send(std::string text, SendHandler onSent) override {
        if (!IsKeepAlive(text)) {
            mNetwork.requests.push_back(text);
        }
        // Keep-alives are left out of `requests` but still travel to the server. `onSent` reports
        // success on queueing, before the server has the text.
        mLine->toServer.push_back({mNetwork.DueTime(), {Kind::Message, std::move(text)}});
        if (onSent) {
            onSent(true);
        }
    }

    void Close(std::optional<std::uint16_t> /*code*/) override {
        mLine->state = State::Closed;
        // Due at once, yet it waits behind messages sent earlier, since only the front of a queue
        // is examined. This keeps the line alive until they have left.
        mLine->toServer.push_back({0, {Kind::Close}});
    }

private:
    InProcessNetwork& mNetwork;
    std::shared_ptr<Line> mLine;
};

InProcessNetwork::InProcessNetwork(standin::Server& server, standin::Server::Clock clock)
    : mServer(server), mClock(std::move(clock)) {
    WebSocket::SetFactory([this](const engine::WebSocketOptions& options, WebSocket::EventHandler onEvent) {
        urls.push_back(options.url);
        const auto line = mLines.emplace_back(std::make_shared<Line>(Line{options, std::move(onEvent)}));
        line->toServer.push_back({DueTime(), {Kind::Open}});
        return std::make_unique<Client>(*this, line);
    });
}

InProcessNetwork::~InProcessNetwork() {
    // The factory captures `this`, so it must not outlive the network.
    WebSocket::SetFactory({});
}

// Server first, module second: with no latency or stall, a request and its reply pass in a single
// call. Returns how many events reached the module's handler.
std::size_t InProcessNetwork::Pump() {
    for (const auto& line : mLines) {
        PumpToServer(*line);
    }
    mServer.Update();
    std::size_t delivered = 0;
    for (const auto& line : mLines) {
        delivered += PumpToModule(*line);
    }
    std::erase_if(mLines, [this](const auto& line) {
        const bool isOver = line->state == WebSocket::State::Closed && line->toServer.empty();
        if (isOver) {
            // The handlers given to the server refer to this Line, so the server is disconnected
            // before the Line goes.
            mServer.Disconnect(line->connection);
        }
        return isOver;
    });
    return delivered;
}

bool InProcessNetwork::IsQuiet() const {
    // Open and Close events carry no text and therefore count as traffic.
    const auto matters = [](const Line::Transit& transit) { return !IsKeepAlive(transit.event.text); };
    return std::none_of(mLines.begin(), mLines.end(), [&](const auto& line) {
        return std::any_of(line->toServer.begin(), line->toServer.end(), matters) ||
               std::any_of(line->toModule.begin(), line->toModule.end(), matters);
    });
}

bool InProcessNetwork::IsConnected() const {
    return std::any_of(mLines.begin(), mLines.end(), [](const auto& line) {
        return line->state == WebSocket::State::Open && !line->isCut && !line->isSilent;
    });
}

void InProcessNetwork::Inject(const std::string& text) {
    // Only the newest line is used, and only once the server has accepted it; otherwise the text
    // is dropped.
    if (!mLines.empty() && mLines.back()->connection != 0) {
        mLines.back()->toModule.push_back({DueTime(), {Kind::Message, text}});
    }
}

void InProcessNetwork::Close(std::uint16_t code) {
    for (const auto& line : mLines) {
        line->isCut = true;
        line->toModule.push_back({DueTime(), {.kind = Kind::Close, .code = code}});
        mServer.Disconnect(line->connection);
    }
}

void InProcessNetwork::Silence() {
    for (const auto& line : mLines) {
        // A socket opened afterwards gets a fresh Line and is heard again.
        line->isSilent = line->state == WebSocket::State::Open;
    }
}

void InProcessNetwork::Stall(double seconds) {
    mStalledUntil = mClock() + seconds;
}

double InProcessNetwork::DueTime() const {
    // With latency 0.1 and a stall until 15, an event queued at 10 is due at 15, one queued at
    // 14.95 at 15.05. Events already queued keep their times.
    return std::max(mClock() + latency, mStalledUntil);
}

void InProcessNetwork::Accept(Line& line) {
    std::string cookies;
    for (const auto& [name, value] : line.options.cookies) {
        cookies += name + "=" + value + "; ";
    }
    const auto cut = [this, &line] {
        line.isCut = true;
        line.toModule.push_back({DueTime(), {.kind = Kind::Close, .code = engine::CloseCode::kLost}});
    };
    const auto send = [this, &line](std::string text) {
        if (onServerText) {
            onServerText(text);
        }
        if (!text.empty()) {
            line.toModule.push_back({DueTime(), {Kind::Message, std::move(text)}});
        }
    };
    const auto admission = standin::Admission::Parse(line.options.url, cookies);
    if (!isServerUp) {
        cut();
    } else if (!admission) {
        line.toModule.push_back({DueTime(), {Kind::Error, "Refused"}});
        cut();
    } else {
        // Queued before Connect, so that whatever the server sends while connecting arrives after
        // the Open.
        line.toModule.push_back({DueTime(), {Kind::Open}});
        line.connection = mServer.Connect(*admission, {send, cut});
        if (onAccepted) {
            onAccepted();
        }
    }
}

void InProcessNetwork::PumpToServer(Line& line) {
    for (; !line.toServer.empty() && line.toServer.front().due <= mClock(); line.toServer.pop_front()) {
        const WebSocketEvent& event = line.toServer.front().event;
        if (line.isCut || line.isSilent) {
            continue;
        }
        if (event.kind == Kind::Open) {
            Accept(line);
        } else if (event.kind == Kind::Message) {
            mServer.Receive(line.connection, event.text);
        }
    }
}

std::size_t InProcessNetwork::PumpToModule(Line& line) const {
    std::size_t delivered = 0;
    for (; !line.toModule.empty() && line.toModule.front().due <= mClock(); line.toModule.pop_front()) {
        const WebSocketEvent& event = line.toModule.front().event;
        if (line.state == WebSocket::State::Closed || line.isSilent) {
            continue;
        }
        if (event.kind == Kind::Open || event.kind == Kind::Close) {
            // Set before the handler runs, so that it sees the new state. After a Close, the rest
            // of the queue is discarded uncounted.
            line.state = event.kind == Kind::Open ? WebSocket::State::Open : WebSocket::State::Closed;
        }
        line.onEvent(event);
        ++delivered;
    }
    return delivered;
}

}  // namespace test
