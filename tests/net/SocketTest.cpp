/*
 * Checks how sockets open, exchange texts, keep alive, end and reconnect, from the request signal
 * to the status and text lines that come back. Sockets binds the signals, makes the connection
 * manager and notes reports in mHeard; its tests use a loopback server, while ScriptedSockets
 * raises each event by hand through ScriptedNetwork. Events mostly wait for a frame, so a test
 * runs frames, or lets Heard wait, before it compares. Heard also empties the list, so an
 * expectation covers what came since the last one. Reconnection adds a manager that retries lost
 * sockets.
 */
#include "app/BusyCursor.h"
#include "app/ServerTime.h"
#include "app/TimerService.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/net/WebSocket.h"
#include "net/NetTest.h"
#include "net/NetTypes.h"
#include "net/socket/MessageProcessorBase.h"
#include "net/socket/ServerConnectionMonitor.h"
#include "net/socket/SocketManagerBase.h"
#include "net/socket/WebSocketConnection.h"
#include "net/socket/WebSocketWispClient.h"
#include "net/socket/WebSocketWispConnectionManager.h"
#include "net/socket/WebSocketWispManager.h"

namespace QuivaneGames {
namespace {

using support::LoopbackServer;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Serves both ways: the client sends this text as its keep-alive, and the same text from the
// server feeds the watchdog.
const std::string kPing = R"({"type":1})";
// The socket managers refuse to set up a connection whose headers hold no cookie, so nearly every
// request here passes this one.
const engine::StringMap kCookie{{"cookie", "session=SECRET"}};

using Kind = engine::WebSocketEvent::Kind;

/// Stands behind `engine::WebSocket::Connect` while it lives. The test plays the server, event by event
/// and from its own thread, so that it knows exactly what waits when a frame begins.
class ScriptedNetwork {
public:
    // One connection seen from both ends: the client fills sent, the test raises events, and both
    // change state. The network and the client share it, so a test can still read it after the
    // client is gone.
    struct Line {
        engine::WebSocketOptions options;
        engine::WebSocket::EventHandler raise;
        engine::WebSocket::State state = engine::WebSocket::State::Connecting;
        std::vector<std::string> sent;
        /// The connection has let go of its client.
        bool isReleased = false;

        void Open() {
            // The state changes before the event is raised, so a handler that asks for it already
            // sees the new one. Close keeps the same order.
            state = engine::WebSocket::State::Open;
            raise({.kind = Kind::Open});
        }
        void Message(std::string text) { raise({.kind = Kind::Message, .text = std::move(text)}); }
        void Close(std::uint16_t code) {
            state = engine::WebSocket::State::Closed;
            raise({.kind = Kind::Close, .code = code});
        }
    };

    ScriptedNetwork() {
        // Takes over each Connect while it is set. Lines are added in the order of the requests,
        // whoever makes them, so index 2 is the third connection of the test. The options and the
        // handler fill the first two fields of a Line, and the rest keep their defaults.
        engine::WebSocket::SetFactory([this](const engine::WebSocketOptions& options, auto raise) {
            return std::make_unique<Client>(lines.emplace_back(std::make_shared<Line>(options, raise)));
        });
    }
    // The factory holds a pointer to this object, so it must go with it; copying is ruled out for
    // the same reason.
    ~ScriptedNetwork() { engine::WebSocket::SetFactory({}); }
    ScriptedNetwork(const ScriptedNetwork&) = delete;
    ScriptedNetwork& operator=(const ScriptedNetwork&) = delete;

    Line& operator[](std::size_t line) { return *lines.at(line); }

    // Entries stay after their connection has ended, which keeps the indices stable, and a
    // reference to a Line stays valid when the vector grows.
    std::vector<std::shared_ptr<Line>> lines;

private:
    class Client : public engine::WebSocket {
    public:
        explicit Client(std::shared_ptr<Line> line) : mLine(std::move(line)) {}
        // The only place that sets the flag: a test learns here that the connection has destroyed
        // its client, not merely closed it.
        ~Client() override { mLine->isReleased = true; }
        Client(const Client&) = delete;
        Client& operator=(const Client&) = delete;
        State GetState() const override { return mLine->state; }
        // Reports success inside the call, so nothing sent here is ever pending.
        void Send(std::string text, SendHandler onSent) override {
            mLine->sent.push_back(std::move(text));
            if (onSent) {
                onSent(true);
            }
        }
        // Raises no Close event. What the game hears after a close from its own side must
        // therefore come from the connection's code.
        void Close(std::optional<std::uint16_t> /*code*/) override { mLine->state = State::Closed; }

    private:
        std::shared_ptr<Line> mLine;
    };
};

class Sockets : public test::NetTest {
protected:
    Sockets() {
        // The signals and the model have to exist before the manager is made below. The model is
        // only reachable inside this callback, so the reference is taken there.
        Bind<SigConnectSocketV2, SigSendSocketMessageV2, SigDisconnectSocketV2, SigDisconnectAllSockets,
             SigSocketConnectionStatusV2, SigOnMaxConnectionRetryExceededV2, SigConnectSocket,
             SigSendSocketMesage, SigSocketConnectionStatus, SigDisconnectSocket, SigOnSocketMesageReceived,
             SigOnSocketMessageErrorReceived, SigClearSocketIncomingMessage, SigDeliverReceivedMessages,
             SigDropSocketAsLost, SigOnPingSend, SigOnGetPong, SigOnDisconnection, SigOnPingCountUpdate,
             SigOnReconnect, SigSendMessageToFlutter, SigTimerRegister, SigTimerUnregister,
             SigTimerUnregisterAll, SigAppResumedFromBackground>(
            [this](auto& bindings) { mModel = bindings.template BindModel<WebSocketModel>(); });
        mConnections = Make<WebSocketWispConnectionManager>();
        // Counts shows against hides: 1 is one cursor up, and 0 means that each show has had its
        // hide.
        BusyCursor::SetDisplay({this, [this](bool show) { mBusy += show ? 1 : -1; }});
        // "status" lines carry the id of a numbered socket, "single" lines belong to the one
        // socket without an id. The label tells which signal spoke.
        Hear<SigSocketConnectionStatusV2>("status");
        Hear<SigSocketConnectionStatus>("single");
        Get<SigOnSocketMesageReceived>()->AddListener(
            {this, [this](const std::string& text, std::int64_t id, const Envelope&) {
                 mHeard.push_back(Concat("text ", text, " ", id));
             }});
        Hear<SigOnMaxConnectionRetryExceededV2>("gave up");
    }

    // The connections end after the fixture, with the scene, and hide their busy cursors then.
    ~Sockets() override { BusyCursor::SetDisplay({}); }

    void Request(std::int64_t id, const std::string& url, const engine::StringMap& headers = kCookie) {
        Get<SigConnectSocketV2>()->Dispatch(url, id, headers);
    }

    /// Returns the server's index of the new socket.
    std::size_t Open(std::int64_t id = 1) {
        // The list of heard lines must be empty and the id free, since exactly one report is
        // expected. The index is that of the newest socket on the server.
        Request(id, mServer.SocketUrl());
        EXPECT_THAT(Heard(1), ElementsAre(Concat("status ", id, " True Connected")));
        return mServer.Sockets().size() - 1;
    }

    // Waits for at least `count` texts but returns all of them, so a surplus one makes an exact
    // comparison fail.
    std::vector<std::string> ServerReceived(std::size_t socket, std::size_t count) {
        EXPECT_TRUE(Await([&] { return mServer.Sockets().at(socket).received.size() >= count; }));
        return mServer.Sockets().at(socket).received;
    }

    bool ServerSeesClosed(std::size_t socket) {
        return Await([&] { return !mServer.Sockets().at(socket).open; });
    }

    // Holds the registered connections: mWebsockets by id, and mWebsocket, a weak reference that
    // expires with the single one.
    engine::Ref<WebSocketModel> mModel;
    engine::Ref<WebSocketWispConnectionManager> mConnections;
    int mBusy = 0;
};

/// For what one frame hands over: the server's side is played by the test.
class ScriptedSockets : public Sockets {
protected:
    /// Returns the line of the new socket, open and heard as such.
    ScriptedNetwork::Line& OpenScripted(std::int64_t id) {
        Request(id, "ws://server/");
        // The newest line belongs to this request only if the id was free; a repeated id opens
        // none.
        ScriptedNetwork::Line& line = *mNetwork.lines.back();
        line.Open();
        RunFrames();
        EXPECT_THAT(Heard(), ElementsAre(Concat("status ", id, " True Connected")));
        return line;
    }

    // Ends before the connections do, since those go with the scene. Each client shares its Line,
    // which therefore outlives this list.
    ScriptedNetwork mNetwork;
};

TEST_F(Sockets, OpensOncePerIdWithTheCookiesAndABusyCursor) {
    // Of the headers only the cookie is passed on, and without attributes such as expires: "a=...;
    // expires=Wed; b=2" goes out as "a=...; b=2".
    Request(1, mServer.SocketUrl("/?table_id=4"), {{"other", "x"}, {"cookie", "a=SECRET; expires=Wed; b=2"}});
    // The id is already connecting, so this request opens nothing and shows no second cursor; the
    // server sees one socket.
    Request(1, mServer.SocketUrl("/again"));
    EXPECT_EQ(mBusy, 1);
    EXPECT_THAT(Heard(1), ElementsAre("status 1 True Connected"));
    EXPECT_EQ(mBusy, 0);

    ASSERT_EQ(mServer.Sockets().size(), 1U);
    const auto handshake = mServer.Sockets()[0].handshake;
    EXPECT_EQ(handshake.target, "/?table_id=4");
    EXPECT_EQ(handshake.Header("Cookie"), "a=SECRET; b=2");
    EXPECT_EQ(handshake.Header("other"), "");
    EXPECT_FALSE(Logged("SECRET"));
}

TEST_F(ScriptedSockets, RoutesTextsByIdAllThatWaitInOneFrameAndGetsPastMalformedOnes) {
    ScriptedNetwork::Line& first = OpenScripted(1);
    ScriptedNetwork::Line& second = OpenScripted(2);
    // No socket has the id 9, so the text goes nowhere and must not end up on another line.
    Get<SigSendSocketMessageV2>()->Dispatch(9, "nobody's");
    Get<SigSendSocketMessageV2>()->Dispatch(2, "two");
    Get<SigSendSocketMessageV2>()->Dispatch(1, "one");
    EXPECT_THAT(first.sent, ElementsAre("one"));
    EXPECT_THAT(second.sent, ElementsAre("two"));

    for (const char* text : {"{}", "{oops", "null"}) {
        second.Message(text);
    }
    // Raised in the same frame as the three texts, so it must wait its turn: all three are heard
    // first, in order, and then the loss.
    second.Close(1000);
    RunFrames();
    EXPECT_THAT(Heard(),
                ElementsAre("text {} 2", "text {oops 2", "text null 2", "status 2 False Disconnected"));
}

TEST_F(ScriptedSockets, ABacklogPastItsBoundsCountsAsALostConnection) {
    using Socket::WebSocketOwner;
    // More messages, or more bytes, than may wait: none of them reaches the game, and the loss is reported,
    // once, for a connection that had opened, also when the flood came before the opening was handled.
    const std::pair<std::size_t, std::size_t> floods[] = {
        {WebSocketOwner::kMostWaitingEvents + 1, 2},
        {2, WebSocketOwner::kMostWaitingBytes / 2 + 1},
    };
    // Both floods pass their bound by little. With a byte bound of 1000, say, two messages of 501
    // make 1002, though each alone would fit. All four rounds use id 1, so each also shows that
    // the one before has freed it.
    for (const bool isOpenHeard : {true, false}) {
        for (const auto& [count, length] : floods) {
            Request(1, "ws://server/");
            ScriptedNetwork::Line& line = *mNetwork.lines.back();
            line.Open();
            if (isOpenHeard) {
                RunFrames();
            }
            for (std::size_t message = 0; message < count; ++message) {
                line.Message(std::string(length, ' '));
            }
            // Comes behind the flood and must not bring a second report. The two frames after it
            // give one the chance to show.
            line.Close(1000);
            RunFrames(2);
            EXPECT_THAT(Heard(), ElementsAre("status 1 True Connected", "status 1 False Disconnected"))
                << count << " of " << length << (isOpenHeard ? "" : " before the opening");
            EXPECT_EQ(line.state, engine::WebSocket::State::Closed);
        }
    }
    EXPECT_TRUE(mLog.Contains("More came than could wait")) << "in the engine's log, which the device keeps";
}

TEST_F(Sockets, AMessageLongerThanTheOwnersLongestEndsTheLine) {
    constexpr std::size_t kLongest = 100'000;
    // Set before the socket is requested, as a line takes its limit along in its options when it
    // connects.
    mConnections->_LongestMessage = kLongest;
    const auto big = Open(2);
    // A message of exactly the longest length passes, and one byte more ends the line.
    mServer.Send(big, std::string(kLongest, ' '));
    mServer.Send(big, std::string(kLongest + 1, ' '));
    EXPECT_TRUE(ServerSeesClosed(big));
    const auto heard = Heard(2);
    ASSERT_EQ(heard.size(), 2U);
    // The noted line is "text ", the message and " 2", which adds 5 + 2 = 7 characters.
    EXPECT_EQ(heard[0].size(), kLongest + 7);
    EXPECT_EQ(heard[1], "status 2 False Disconnected");
    Open(2);
}

TEST_F(Sockets, PingsEveryThreeSecondsAndGivesUpAfterSixWithoutAnAnswer) {
    const auto socket = Open();
    RunFor(2.9);
    // Sent at 2.9 s as a marker. As the server gets it before the first keep-alive, that one
    // cannot have left earlier, and at 5 s the second, due at 6 s, is still out.
    Get<SigSendSocketMessageV2>()->Dispatch(1, "mark");
    RunFor(2.1);
    EXPECT_THAT(ServerReceived(socket, 2), ElementsAre("mark", kPing));
    mServer.Send(socket, kPing);
    // Waits until the client has the answer, from which the six seconds count anew.
    Heard(1);

    RunFor(5);
    // Arrives 5 s after the answer and is no keep-alive. The line is quiet at 5.9 s and lost at
    // 6.1 s, so this text has not put off the end.
    mServer.Send(socket, R"({"type":1400})");
    Heard(1);
    RunFor(0.9);
    EXPECT_THAT(Heard(), IsEmpty());
    RunFor(0.2);
    EXPECT_THAT(Heard(), ElementsAre("status 1 False Disconnected"))
        << "only a keep-alive feeds the watchdog";
    EXPECT_TRUE(ServerSeesClosed(socket));
}

// Neither slow frames nor a stopped game clock stretch them.
TEST_F(ScriptedSockets, TheKeepAliveAndTheWatchdogKeepRealTime) {
    using Socket::WebSocketConnection;
    // Each entry is a name for the failure message and a way to let real seconds pass.
    const std::vector<std::pair<std::string, std::function<void(double)>>> paces{
        {"frames of a second",
         [this](double seconds) {
             for (int frame = 0; frame < std::lround(seconds); ++frame) {
                 // One long frame for each second, so the timers have to measure time and not
                 // count frames.
                 mClock.Advance(1);
                 RunOneFrame();
             }
         }},
        {"a stopped time scale",
         [this](double seconds) {
             engine::Time::SetScale(0);
             RunFor(seconds);
             engine::Time::SetScale(1);
         }},
    };
    for (const auto& [pace, pass] : paces) {
        ScriptedNetwork::Line& line = OpenScripted(1);
        // The first keep-alive is due exactly here, and there must be just one, whatever the pace.
        pass(WebSocketConnection::kPingSeconds);
        EXPECT_THAT(line.sent, ElementsAre(kPing)) << pace;
        EXPECT_THAT(Heard(), IsEmpty()) << pace;
        // Passes what is left of the watchdog's time, 6 - 3 = 3 s, since no answer has come from
        // the scripted side.
        pass(WebSocketConnection::kPongSeconds - WebSocketConnection::kPingSeconds);
        EXPECT_THAT(Heard(), ElementsAre("status 1 False Disconnected")) << pace;
    }
}

// The single socket's and the direct client's keep-alives as well: at once, then at their pace in real time.
TEST_F(ScriptedSockets, TheOtherOwnersKeepAlivesKeepRealTime) {
    // Both owners ask for a keep-alive every 2 s. They are made inside the loop, one at a time, so
    // the newest line is theirs.
    const std::vector<std::pair<std::string, std::function<void()>>> owners{
        {"single socket",
         [this] {
             Make<WebSocketWispManager>();
             Get<SigConnectSocket>()->Dispatch("ws://server/", 2, kCookie);
         }},
        {"direct client", [] { Make<WebSocketWispClient>()->Connect("ws://server/", 2); }},
    };
    engine::Time::SetScale(0);
    for (const auto& [owner, connect] : owners) {
        connect();
        ScriptedNetwork::Line& line = *mNetwork.lines.back();
        line.Open();
        RunFrames();
        // Unlike a numbered socket, which waits for its first interval, these two send one as soon
        // as the line is open.
        EXPECT_THAT(line.sent, ElementsAre(kPing)) << owner;
        // Two frames of 1.5 s bring the time to 3 s, past the 2 s mark once, so the count goes
        // from one to two.
        mClock.Advance(1.5);
        RunOneFrame();
        mClock.Advance(1.5);
        RunOneFrame();
        EXPECT_THAT(line.sent, ElementsAre(kPing, kPing)) << owner << ", 2 s on";
        // Ten seconds hold five intervals, but only one keep-alive may follow, and the frames
        // after it must not make up for the rest.
        mClock.Advance(10);
        RunOneFrame();
        RunFrames();
        EXPECT_THAT(line.sent, SizeIs(3)) << owner << ": a long frame is no burst";
    }
}

// The session replaces every line on the return, so the time away must not give one up first: that would
// spend an attempt, or give up a table whose attempts are spent.
TEST_F(ScriptedSockets, TheKeepAliveAndTheWatchdogStandStillInTheBackground) {
    ScriptedNetwork::Line& line = OpenScripted(1);
    // Leaves the keep-alive one second short of its three.
    RunFor(2);
    engine::Runtime::SetPaused(true);
    // These 60 s are far beyond the watchdog's six, yet they must count for nothing.
    mClock.Advance(60);
    engine::Runtime::SetPaused(false);
    RunFrames();
    EXPECT_THAT(line.sent, IsEmpty());
    EXPECT_THAT(Heard(), IsEmpty());
    // 2 s before the pause and 1 s after it make the three. Another 2.9 s bring the watchdog to
    // 5.9 s, and 0.2 s more take it past six.
    RunFor(1);
    EXPECT_THAT(line.sent, ElementsAre(kPing)) << "where it stood, one keep-alive";
    RunFor(2.9);
    EXPECT_THAT(Heard(), IsEmpty());
    RunFor(0.2);
    EXPECT_THAT(Heard(), ElementsAre("status 1 False Disconnected"));
}

TEST_F(Sockets, APingFrameIsAMessageOnlyWhenItCarriesOne) {
    const auto socket = Open();
    // These are control frames of the WebSocket protocol, not keep-alive texts. An empty one and
    // one with control characters are not passed on, and the log must not complain of bad JSON.
    // The third carries a message and is heard as text.
    mServer.Ping(socket, "");
    mServer.Ping(socket, "\x01\x7f");
    mServer.Ping(socket, kPing);
    EXPECT_THAT(Heard(1), ElementsAre(Concat("text ", kPing, " 1")));
    EXPECT_FALSE(Logged("JSON"));
}

TEST_F(ScriptedSockets, TheWatchdogHearsAnAnswerThatCameBehindABurstInTheSameFrame) {
    ScriptedNetwork::Line& line = OpenScripted(1);
    // At 5.8 s the watchdog is almost due. The answer sits behind 500 other texts, so it only
    // helps if the whole burst is read before the time is checked.
    RunFor(Socket::WebSocketConnection::kPongSeconds - 0.2);
    for (int count = 0; count < 500; ++count) {
        line.Message("{}");
    }
    line.Message(kPing);
    RunFrames();
    EXPECT_EQ(Heard().size(), 501U);
    // Another 5.8 s pass quietly, so the count did start again at the answer; 0.4 s more make 6.2
    // s and end the line.
    RunFor(Socket::WebSocketConnection::kPongSeconds - 0.2);
    EXPECT_THAT(Heard(), IsEmpty());
    RunFor(0.4);
    EXPECT_THAT(Heard(), ElementsAre("status 1 False Disconnected"));
}

TEST_F(ScriptedSockets, EachWayOfGivingUpOnALineReportsItOnceAsLost) {
    // Each entry makes the client give up on an open line in a different way; what follows must
    // look the same to the game.
    const std::vector<std::pair<std::string, std::function<void(ScriptedNetwork::Line&)>>> ways{
        {"silence", [this](auto&) { RunFor(Socket::WebSocketConnection::kPongSeconds + 0.1); }},
        {"flood",
         [this](auto& line) {
             // The <= sends one message more than may wait.
             for (std::size_t count = 0; count <= Socket::WebSocketOwner::kMostWaitingEvents; ++count) {
                 line.Message("{}");
             }
             RunFrames(2);
         }},
        {"a table's backlog",
         [this](auto&) {
             // The text is a reason for the log, which is searched for it after the loop.
             Get<SigDropSocketAsLost>()->Dispatch(1, "The table is behind.");
             RunFrames();
         }},
    };
    for (const auto& [way, giveUp] : ways) {
        ScriptedNetwork::Line& line = OpenScripted(1);
        giveUp(line);
        // The network's own close arrives after the client has given up. It must not be reported
        // again, even a second later.
        line.Close(1000);
        RunFor(1);
        EXPECT_THAT(Heard(), ElementsAre("status 1 False Disconnected")) << way;
        EXPECT_EQ(line.state, engine::WebSocket::State::Closed) << way;
        EXPECT_THAT(mModel->mWebsockets, IsEmpty()) << way;
    }
    EXPECT_TRUE(Logged("The table is behind."));
    // A connection that has reported its close no longer answers for the id.
    ScriptedNetwork::Line& closed = OpenScripted(1);
    // This one ends and reports by itself. The drop after it must reach the successor under the
    // same id, and be answered by a single report.
    closed.Close(1000);
    RunFrames();
    Heard();
    ScriptedNetwork::Line& successor = OpenScripted(1);
    Get<SigDropSocketAsLost>()->Dispatch(1, "again");
    EXPECT_THAT(Heard(), ElementsAre("status 1 False Disconnected"));
    EXPECT_EQ(successor.state, engine::WebSocket::State::Closed);
}

// A rejoin follows each of them, and a connection that stayed would keep its client and its listeners until
// every socket is closed, which a long match on a poor line may never see.
TEST_F(ScriptedSockets, EveryEndOfALineLetsGoOfItsClient) {
    // The ways a line can end: by the server, by a lost network, by an error, by silence and by
    // the game's own request.
    const std::vector<std::pair<std::string, std::function<void(ScriptedNetwork::Line&)>>> ends{
        {"closed", [](auto& line) { line.Close(1000); }},
        {"lost", [](auto& line) { line.Close(engine::CloseCode::kLost); }},
        {"refused",
         [](auto& line) {
             // A failed connection raises an error and then a close; together they are one end.
             line.raise({.kind = Kind::Error, .text = "refused"});
             line.Close(engine::CloseCode::kLost);
         }},
        {"silent", [this](auto&) { RunFor(Socket::WebSocketConnection::kPongSeconds + 0.1); }},
        {"closed here", [this](auto&) { Get<SigDisconnectSocketV2>()->Dispatch(1); }},
    };
    for (const auto& [end, finish] : ends) {
        ScriptedNetwork::Line& line = OpenScripted(1);
        finish(line);
        RunFrames(2);
        // Discards this round's report, as OpenScripted compares the list exactly in the next one.
        Heard();
        EXPECT_TRUE(line.isReleased) << end;
    }
    // A line lost while still connecting is reported like one that was open, and lets go of its
    // client as well.
    Request(1, "ws://server/");
    mNetwork.lines.back()->Close(engine::CloseCode::kLost);
    RunFrames(2);
    EXPECT_THAT(Heard(), ElementsAre("status 1 False Disconnected"));
    EXPECT_TRUE(mNetwork.lines.back()->isReleased) << "never opened";
}

TEST_F(Sockets, ReportsEachCloseCodeOnce) {
    // 1000 and 1001 are the ordinary WebSocket close codes, each with a status of its own. The
    // other codes, and a close without any code, count as abnormal.
    const std::vector<std::pair<std::optional<std::uint16_t>, std::string>> cases{
        {1000, "Disconnected"},          {1001, "Closed"},
        {1002, "AbnormalDisconnection"}, {std::nullopt, "AbnormalDisconnection"},
        {4000, "AbnormalDisconnection"},
    };
    for (const auto& [code, status] : cases) {
        mServer.Close(Open(), code);
        EXPECT_THAT(Heard(1), ElementsAre("status 1 False " + status));
    }
    // Cuts the connection without a close handshake. The game hears the same status as for code
    // 1000.
    mServer.Drop(Open());
    EXPECT_THAT(Heard(1), ElementsAre("status 1 False Disconnected"));

    const auto graceful = Open();
    // This signal carries no id, yet it also closes the numbered socket, gracefully: the server
    // gets code 1001 and the game hears one report.
    Get<SigDisconnectSocket>()->Dispatch();
    EXPECT_THAT(Heard(1), ElementsAre("status 1 False Closed"));
    ASSERT_TRUE(ServerSeesClosed(graceful));
    EXPECT_EQ(mServer.Sockets()[graceful].closeCode, 1001);

    // The id 0 stands for the single socket, so its failure comes through the other status signal,
    // under the label "single".
    Request(0, LoopbackServer::DeadUrl("ws"));
    EXPECT_THAT(Heard(1), ElementsAre("single False Disconnected"));
    EXPECT_EQ(mBusy, 0);
}

TEST_F(Sockets, AForcedCloseDeliversTheLastTextAndReportsNothing) {
    const auto socket = Open(1);
    // Still connecting when the sockets are closed, so its busy cursor is up and has to be taken
    // down by the close.
    Request(2, mServer.SocketUrl());
    // The disconnect follows at once, but a text already handed over must still reach the server.
    Get<SigSendSocketMessageV2>()->Dispatch(1, "leave");
    Get<SigDisconnectSocketV2>()->Dispatch(1);
    EXPECT_EQ(mBusy, 1);
    Get<SigDisconnectAllSockets>()->Dispatch();

    ASSERT_TRUE(ServerSeesClosed(socket));
    // Leaves time for a late report from either socket; a close the game has forced is not
    // reported back to it.
    RunFor(10);
    EXPECT_THAT(mServer.Sockets()[socket].received, ElementsAre("leave"));
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(mBusy, 0);
    EXPECT_THAT(mModel->mWebsockets, IsEmpty());
}

TEST_F(Sockets, AListenerMayCloseTheSocketThatIsCallingIt) {
    const auto socket = Open();
    Get<SigOnSocketMesageReceived>()->AddListener(
        {this, [this](const std::string&, std::int64_t id, const Envelope&) {
             // Empties the queue and ends the connection from inside that connection's own call,
             // so it must neither touch freed state nor hand over the second text.
             Get<SigClearSocketIncomingMessage>()->Dispatch();
             Get<SigDisconnectSocketV2>()->Dispatch(id);
         }});
    mServer.Send(socket, "{}");
    mServer.Send(socket, "{}");
    ASSERT_TRUE(ServerSeesClosed(socket));
    EXPECT_THAT(Heard(), ElementsAre("text {} 1"));
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(Sockets, AFailedSetUpIsReportedAndFreesItsId) {
    // Three set-ups that fail before any connection: an address that cannot be parsed, headers
    // without a cookie, and a cookie with a line break, which would start a header of its own.
    Request(1, "not an address");
    Request(2, mServer.SocketUrl(), {});
    Request(3, mServer.SocketUrl(), {{"cookie", "a=SECRET\r\nX: 1"}});
    EXPECT_THAT(Heard(3), testing::Each(testing::EndsWith("False AbnormalDisconnection")));
    EXPECT_EQ(mBusy, 0);
    EXPECT_FALSE(Logged("SECRET"));
    // Works only if the failed set-up has given its id back.
    Open(1);
}

TEST_F(Sockets, ALostConnectionLeavesItsSuccessorRegistered) {
    // Empty until the listener runs, so a listener that was not called cannot pass for a false
    // answer.
    std::optional<bool> registered;
    mServer.Drop(Open());
    Heard(1);
    // This listener comes after the lost connection's and before its successor's.
    Get<SigDisconnectAllSockets>()->AddListener(
        {this, [&] { registered = mModel->mWebsockets.contains(1); }});
    Open();
    Get<SigDisconnectAllSockets>()->Dispatch();
    // If the lost connection still answered the signal, it would run first and could remove the
    // entry for id 1, which now belongs to its successor.
    EXPECT_EQ(registered, true);
}

/// Reconnects socket 1 as a game would, and notes when.
class TableSocketManager : public SocketManagerBase {
public:
    void Reconnect() override { Reconnect(1); }
    void Reconnect(std::int64_t socketId) override {
        // Noted before the request goes out, so the times show when the manager decided to retry,
        // not when the socket opened. The address is read anew each time, which lets a test
        // redirect the attempts that follow.
        attempts.push_back(engine::Time::Seconds());
        mSigConnectSocketV2->Dispatch(_WebSocketUrl, socketId, kCookie);
    }

    std::vector<double> attempts;
};

class Reconnection : public Sockets {
protected:
    Reconnection() {
        RegisterNetTypes();
        Make<TimerService>();
        // mManager comes from its initializer, after Sockets has bound the signals and before this
        // body runs, so only its address is left to set.
        mManager->_WebSocketUrl = mServer.SocketUrl();
    }

    /// Runs until the next attempt, and returns how long that took.
    double SecondsToNextAttempt() {
        // Counts from the call and not from the loss, so call it right after the loss has been
        // heard.
        const double start = engine::Time::Seconds();
        const std::size_t before = mManager->attempts.size();
        EXPECT_TRUE(RunUntil([&] { return mManager->attempts.size() > before; }));
        return engine::Time::Seconds() - start;
    }

    /// The monitor stays unverified until frames have brought its first answer.
    void StartMonitor() {
        // The answer has to be in place before the monitor is built. The checks go to a server of
        // their own, apart from the sockets.
        mChecks.Serve("/", {.body = "true"});
        Build(R"({"name": "Monitor", "components": {"ConnectivityMonitor": {"RemoteURL": [")" +
              mChecks.Url() + R"("]}}})");
    }

    LoopbackServer mChecks;
    engine::Ref<TableSocketManager> mManager = Make<TableSocketManager>();
};

TEST_F(Reconnection, RetriesFourTimesAndThenGivesUp) {
    mServer.Drop(Open());
    Heard(1);
    // This attempt succeeds, and the opened socket gives the manager its full number of attempts
    // back.
    SecondsToNextAttempt();
    EXPECT_THAT(Heard(1), ElementsAre("status 1 True Connected"));

    mManager->_WebSocketUrl = LoopbackServer::DeadUrl("ws");
    // Index 1 is the socket that the first retry opened.
    mServer.Drop(1);
    // The first retry comes soon and the others after 3 s. Each of them fails at the dead address
    // and is reported before the next wait begins.
    for (const double delay : {0.5, 3.0, 3.0, 3.0}) {
        EXPECT_THAT(Heard(1), ElementsAre("status 1 False Disconnected"));
        EXPECT_THAT(SecondsToNextAttempt(), DoubleNear(delay, 0.1));
    }
    EXPECT_THAT(Heard(2), ElementsAre("status 1 False Disconnected", "gave up 1"));
    RunFor(30);
    // One attempt that succeeded and four that failed; the 30 s show that none follows once it has
    // given up.
    EXPECT_EQ(mManager->attempts.size(), 5U);
}

// Frames of half a second, of which scaled time counts a third: each attempt comes in the first frame past
// its delay.
TEST_F(Reconnection, TheAttemptsKeepRealTimeWhateverTheFrames) {
    const auto socket = Open();
    mManager->_WebSocketUrl = LoopbackServer::DeadUrl("ws");
    mServer.Drop(socket);
    for (const double delay : {0.5, 3.0, 3.0, 3.0}) {
        EXPECT_THAT(Heard(1), ElementsAre("status 1 False Disconnected"));
        const double start = mClock.Monotonic();
        const std::size_t before = mManager->attempts.size();
        // The second condition ends the loop at three times the delay if no attempt comes, so that
        // the test fails instead of hanging.
        while (mManager->attempts.size() == before && mClock.Monotonic() - start < 3 * delay) {
            mClock.Advance(0.5);
            RunOneFrame();
        }
        // A frame that lands exactly on the delay is not yet past it: 0.5 s is met by the frame at
        // 1.0 s, and 3 s by the one at 3.5 s.
        EXPECT_THAT(mClock.Monotonic() - start, DoubleNear(delay + 0.5, 1e-6));
    }
}

TEST_F(Reconnection, ASelfSignedCertificateIsRefusedAndNotRetried) {
    LoopbackServer stranger(LoopbackServer::Security::SelfSigned);
    Request(1, stranger.SocketUrl());
    // A refused certificate would be refused again, so giving up follows the first failure
    // directly, with no attempt in between.
    EXPECT_THAT(Heard(2), ElementsAre("status 1 False AbnormalDisconnection", "gave up 1"));
    RunFor(30);
    EXPECT_THAT(mManager->attempts, IsEmpty());
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_THAT(stranger.Sockets(), IsEmpty());
}

TEST_F(Reconnection, GoingOfflineClosesTheSocketsUntilTheNetworkIsBack) {
    StartMonitor();
    // The network has to be verified first, or going offline would not be a change the sockets
    // react to.
    ASSERT_TRUE(Await(&ConnectivityMonitor::pIsInternetAvailable));
    const auto socket = Open();

    engine::Device::SetReachability(engine::Reachability::NotReachable);
    ASSERT_TRUE(ServerSeesClosed(socket));
    // Long enough for all the retries of an online loss. While the device is offline there is
    // neither a report nor an attempt.
    RunFor(30);
    EXPECT_THAT(Heard(), IsEmpty());

    engine::Device::SetReachability(engine::Reachability::LocalNetwork);
    // Asks for a check now, since the sockets come back only once the monitor has verified the
    // network, not when the device says so.
    ConnectivityMonitor::ForceCheckConnection();
    ASSERT_TRUE(Await(&ConnectivityMonitor::pIsInternetAvailable));
    // The first retry keeps its usual half second, counted from the verified return.
    EXPECT_THAT(SecondsToNextAttempt(), DoubleNear(0.5, 0.1));
    EXPECT_THAT(Heard(1), ElementsAre("status 1 True Connected"));
}

// The attempts were spent while the device thought itself online; what fails once it knows better is its own
// network's doing, and the network's return tries again.
TEST_F(Reconnection, AFailureWhileOfflineWaitsForTheNetworkWhateverTheAttemptsSpent) {
    StartMonitor();
    ASSERT_TRUE(Await(&ConnectivityMonitor::pIsInternetAvailable));
    // Four losses in a row use up the attempts; another one while online would bring "gave up".
    for (int attempt = 0; attempt < 4; ++attempt) {
        Get<SigSocketConnectionStatusV2>()->Dispatch(1, false, WebSocketStatus::Disconnected);
    }
    engine::Device::SetReachability(engine::Reachability::NotReachable);
    // The monitor needs a frame to notice the change; the fifth loss must come after that.
    RunFrames(1);
    ASSERT_FALSE(ConnectivityMonitor::pIsInternetAvailable());
    Get<SigSocketConnectionStatusV2>()->Dispatch(1, false, WebSocketStatus::Disconnected);
    EXPECT_THAT(Heard(), testing::Not(testing::Contains("gave up 1")));
}

TEST_F(Reconnection, ADropBeforeTheNetworkIsVerifiedIsRetriedOnceItIs) {
    StartMonitor();
    // Makes sure the loss falls into the time before the first answer; otherwise this would test
    // an ordinary retry.
    ASSERT_EQ(ConnectivityMonitor::pStatus(), ConnectivityMonitor::Status::PendingVerification);
    Get<SigSocketConnectionStatusV2>()->Dispatch(7, false, WebSocketStatus::Disconnected);
    ASSERT_TRUE(Await(&ConnectivityMonitor::pIsInternetAvailable));
    SecondsToNextAttempt();
    // The first line is the report dispatched by hand above, which the fixture hears too. The
    // second shows that the wait kept the id 7.
    EXPECT_THAT(Heard(2), ElementsAre("status 7 False Disconnected", "status 7 True Connected"));
}

// What came while nothing ran is handed over before the line is closed, though nothing else of it is: its
// reader knows what a new line makes good.
TEST_F(Reconnection, ComingBackFromTheBackgroundStartsOverAtOnce) {
    // Has to exist before the request, so that the line goes to it and not to mServer.
    ScriptedNetwork network;
    mManager->_WebSocketUrl = "ws://server/";
    Request(1, mManager->_WebSocketUrl);
    network[0].Open();
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("status 1 True Connected"));
    // What is raised from here on waits, as no frame runs until the return.
    engine::Runtime::SetPaused(true);
    network[0].Message(R"({"late":true})");
    network[0].Close(engine::CloseCode::kLost);
    engine::Runtime::SetPaused(false);
    // All of this happens inside the return, without a frame: the text is handed over, the old
    // line's loss goes unreported, and a new line is requested.
    EXPECT_EQ(mManager->attempts.size(), 1U);
    EXPECT_THAT(Heard(), ElementsAre(R"(text {"late":true} 1)"));
    ASSERT_EQ(network.lines.size(), 2U);
    network[1].Open();
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("status 1 True Connected"));
    // Still one attempt, so the loss that waited on the old line did not start a retry of its own
    // later.
    EXPECT_EQ(mManager->attempts.size(), 1U);
}

TEST_F(Reconnection, TheBaseManagerRetriesTheSingleSocket) {
    struct SingleSocketManager : SocketManagerBase {
        std::string GetConnectionUrl() override { return _WebSocketUrl; }
        void Start(const std::string& url) {
            // The address and the headers have to be set before ConnectSocket, which takes no
            // arguments.
            _WebSocketUrl = url;
            mHeaders = kCookie;
            ConnectSocket();
        }
    };
    // The fixture's manager would answer the loss as well; without it, the reconnection can only
    // come from the base class.
    engine::DestroyNow(mManager->Owner());
    Make<WebSocketWispManager>();
    Make<SingleSocketManager>()->Start(mServer.SocketUrl());
    Heard(1);
    mServer.Drop(0);
    EXPECT_THAT(Heard(1), ElementsAre("single False Disconnected"));
    // Just past the first delay of 0.5 s, which holds for the single socket too.
    RunFor(0.6);
    EXPECT_THAT(Heard(1), ElementsAre("single True Connected"));
}

TEST_F(Sockets, TheSingleSocketPingsAtOnceAndFeedsTheMonitor) {
    Make<WebSocketWispManager>();
    Make<ServerConnectionMonitor>();
    Hear<SigOnPingCountUpdate>("count");
    Get<SigConnectSocket>()->Dispatch(mServer.SocketUrl(), 2, kCookie);
    EXPECT_THAT(Heard(2), ElementsAre("single True Connected", "count 2"));
    RunFor(4.1);
    Get<SigOnGetPong>()->Dispatch();
    Get<SigOnDisconnection>()->Dispatch();
    // A keep-alive adds 2, an answer takes 2 off, a disconnection adds 9. After the first 2, the
    // ones at 2 s and 4 s give 4 and 6, then 6 - 2 = 4 and 4 + 9 = 13.
    EXPECT_THAT(Heard(), ElementsAre("count 4", "count 6", "count 4", "count 13"));

    Get<SigSendSocketMesage>()->Dispatch("hello");
    // Three keep-alives, at 0, 2 and 4 s, come before the text.
    EXPECT_THAT(ServerReceived(0, 4), ElementsAre(kPing, kPing, kPing, "hello"));
    mServer.Send(0, "hi");
    // Texts of the single socket carry the id 0.
    EXPECT_THAT(Heard(1), ElementsAre("text hi 0"));

    Get<SigDisconnectSocket>()->Dispatch();
    RunFor(10);
    EXPECT_THAT(Heard(1), ElementsAre("single False Closed"));
}

TEST_F(Sockets, AFailedSetUpOfTheSingleSocketIsReportedOnTheNextFrame) {
    Make<WebSocketWispManager>();
    // Fails for want of a cookie, and the next request for its address. Reporting inside the call
    // would reach a caller still busy with its request, so the report waits for a frame, and the
    // second failure replaces the first.
    Get<SigConnectSocket>()->Dispatch(mServer.SocketUrl(), 3, {});
    Get<SigConnectSocket>()->Dispatch("not an address", 3, kCookie);
    EXPECT_THAT(mHeard, IsEmpty()) << "not in the middle of the request";
    RunFrames(2);
    EXPECT_THAT(Heard(), ElementsAre("single False AbnormalDisconnection")) << "only the last attempt's";
    EXPECT_THAT(mServer.Sockets(), IsEmpty());
}

TEST_F(ScriptedSockets, WhatAReplacedConnectionLeftWaitingIsNeverHeard) {
    // The single socket and the direct client replace their connection on request; each hands over all
    // that waits in one frame.
    const auto single = Make<WebSocketWispManager>();
    Get<SigConnectSocket>()->Dispatch("ws://server/", 3, kCookie);
    mNetwork[0].Open();
    // Raised before any frame has run, so this text and the opening are still waiting when the
    // next request replaces the line.
    mNetwork[0].Message("old");
    Get<SigConnectSocket>()->Dispatch("ws://server/", 3, kCookie);
    mNetwork[1].Open();
    mNetwork[1].Message("new");
    mNetwork[1].Message("newer");
    // The old line speaks once more after its replacement. Its events must be dropped then too,
    // not only those that were waiting.
    mNetwork[0].Message("older");
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("single True Connected", "text new 0", "text newer 0"));

    const auto client = Make<WebSocketWispClient>();
    client->OnConnectionOpen.Add({this, [this] { mHeard.emplace_back("open"); }});
    client->OnConnectionClose.Add({this, [this] { mHeard.emplace_back("close"); }});
    client->OnMessageReceived.Add({this, [this](const std::string& text) { mHeard.push_back(text); }});
    client->Connect("ws://server/", 5);
    mNetwork[2].Open();
    // The opening and the close of the first line both wait when the client connects again, so
    // "close" must not be heard, nor "open" twice.
    mNetwork[2].Close(1000);
    client->Connect("ws://server/", 5);
    mNetwork[3].Open();
    mNetwork[3].Message("a");
    mNetwork[3].Message("b");
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("open", "a", "b"));
    EXPECT_EQ(client->Status(), WebSocketStatus::Connected);
}

TEST_F(ScriptedSockets, EachOwnersUserSetsTheLongestMessage) {
    // Each limit is set before its owner connects, because the options of a line are fixed at that
    // moment.
    mConnections->_LongestMessage = 1234;
    Request(1, "ws://server/");
    Make<WebSocketWispManager>()->_LongestMessage = 99;
    Get<SigConnectSocket>()->Dispatch("ws://server/", 3, kCookie);
    const auto client = Make<WebSocketWispClient>();
    client->_LongestMessage = 77;
    client->Connect("ws://server/", 5);
    Make<WebSocketWispClient>()->Connect("ws://server/", 5);
    ASSERT_EQ(mNetwork.lines.size(), 4U);
    // The indices follow the order of the requests: the numbered socket, the single one, the
    // client with a limit and the client without.
    EXPECT_EQ(mNetwork[0].options.longestMessage, 1234U);
    EXPECT_EQ(mNetwork[1].options.longestMessage, 99U);
    EXPECT_EQ(mNetwork[2].options.longestMessage, 77U);
    EXPECT_EQ(mNetwork[3].options.longestMessage, Socket::WebSocketOwner::kMostWaitingBytes) << "by default";
}

// As a numbered socket does: one report for each line's end, a line lost before its opening heard as lost, no
// client kept after it, and what came while nothing ran handed over.
TEST_F(ScriptedSockets, TheSingleSocketEndsALineAsANumberedOneDoes) {
    Make<WebSocketWispManager>();
    const auto connect = [this] {
        Get<SigConnectSocket>()->Dispatch("ws://server/", 3, kCookie);
        // Returns the shared pointer and not a reference, so the line can be held across the later
        // connections.
        return mNetwork.lines.back();
    };
    const auto opened = [&] {
        const auto line = connect();
        line->Open();
        RunFrames();
        EXPECT_THAT(Heard(), ElementsAre("single True Connected"));
        return line;
    };

    const auto failing = opened();
    // An error followed by a close is one end with one report, and the error decides the status:
    // abnormal instead of disconnected.
    failing->raise({.kind = Kind::Error, .text = "Connection reset."});
    failing->Close(engine::CloseCode::kLost);
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("single False AbnormalDisconnection"));
    // The model only refers to the connection weakly, so an expired reference shows that nothing
    // keeps it after its end.
    EXPECT_TRUE(mModel->mWebsocket.expired());

    // Lost without having opened, which still has to be reported or the caller would wait for
    // good.
    connect()->Close(engine::CloseCode::kLost);
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("single False Disconnected"));
    EXPECT_TRUE(mModel->mWebsocket.expired());

    const auto away = opened();
    away->Message("late");
    away->Close(engine::CloseCode::kLost);
    // Hands over the waiting text at once, without a frame, as happens on the return from the
    // background.
    Get<SigDeliverReceivedMessages>()->Dispatch();
    EXPECT_THAT(Heard(), ElementsAre("text late 0"));
    RunFrames();
    EXPECT_THAT(Heard(), IsEmpty()) << "the line's other events are dropped with the hand-over";
}

TEST_F(Sockets, AReplacedSingleSocketFallsSilent) {
    Make<WebSocketWispManager>();
    Get<SigConnectSocket>()->Dispatch(mServer.SocketUrl(), 3, kCookie);
    Heard(1);
    Get<SigConnectSocket>()->Dispatch(LoopbackServer::DeadUrl("ws"), 3, kCookie);
    ASSERT_TRUE(ServerSeesClosed(0));
    // One report only, that of the failed replacement: the first socket closes without a word to
    // the game.
    EXPECT_THAT(Heard(1), ElementsAre("single False Disconnected"));
}

TEST_F(Sockets, TheDirectClientTellsItsOwner) {
    const auto client = Make<WebSocketWispClient>();
    client->OnConnectionOpen.Add({this, [this] { mHeard.emplace_back("open"); }});
    client->OnConnectionClose.Add({this, [this] { mHeard.emplace_back("close"); }});
    client->OnMessageReceived.Add({this, [this](const std::string& text) { mHeard.push_back(text); }});

    // Headers without a cookie fail the set-up, whereas the later call without any headers is
    // accepted.
    client->Connect(mServer.SocketUrl("/?token=SECRET"), 5, {{"other", "x"}});
    // The logged address ends before the path and the query, which keeps the token out of the log.
    EXPECT_TRUE(Logged("Exception while connecting:-> URL:" + mServer.SocketUrl("") + ", Message:"));
    // The failure is known already but told on a later frame, so the status still says Connecting
    // here.
    EXPECT_EQ(client->Status(), WebSocketStatus::Connecting);
    EXPECT_THAT(Heard(1), ElementsAre("close"));
    EXPECT_EQ(client->Status(), WebSocketStatus::AbnormalDisconnection);
    client->Connect(mServer.SocketUrl("/?token=SECRET"), 5);
    // The line is not open yet, so this text is dropped and not kept: the server receives nothing
    // but the two keep-alives.
    client->OnSendSocketMessage("too early");
    EXPECT_THAT(Heard(1), ElementsAre("open"));
    // Keep-alives leave at the opening and 5 s later, which makes two within 5.1 s.
    RunFor(5.1);
    EXPECT_THAT(ServerReceived(0, 2), ElementsAre(kPing, kPing));

    mServer.Ping(0, "knock");
    EXPECT_THAT(Heard(1), ElementsAre("knock"));
    client->OnDisconnectSocket();
    EXPECT_THAT(Heard(1), ElementsAre("close"));
    EXPECT_EQ(client->Status(), WebSocketStatus::Closed);

    // The server turns down the upgrade request itself, so the socket does not open; the owner
    // hears a close without an open.
    mServer.Serve("/", {.status = 403});
    client->Connect(mServer.SocketUrl(), 5);
    EXPECT_THAT(Heard(1), ElementsAre("close"));
    EXPECT_EQ(client->Status(), WebSocketStatus::AbnormalDisconnection);
    EXPECT_FALSE(Logged("SECRET"));
}

class Processor : public MessageProcessorBase {
public:
    std::vector<std::string> handled;

private:
    void AddCommandListeners() override {
        // The base adds its own commands first; the two below extend that map.
        MessageProcessorBase::AddCommandListeners();
        mCmdMapping[20] = {this, [this](std::int64_t id, const std::string& data) {
                               handled.push_back(Concat(id, " ", data));
                           }};
        // A handler that throws must cost only its own message, not those that follow.
        mCmdMapping[30] = {this,
                           [](std::int64_t, const std::string&) { throw std::runtime_error("bad handler"); }};
    }
};

TEST_F(Sockets, TheProcessorRoutesEnvelopesAndSurvivesBadOnes) {
    const auto processor = Make<Processor>();
    std::vector<SM_PacketBase> failures;
    Get<SigOnSocketMessageErrorReceived>()->AddListener(
        {this, [&](const SM_PacketBase& packet) { failures.push_back(packet); }});
    // Ten texts, of which one is handled and two are reported as failures. The rest are
    // unreadable, throw, have no mapping or are a keep-alive, and none may stop the next.
    for (const char* text :
         {"", "null", "[1]", R"({"type":{}})", R"({"type":30,"success":true,"data":1})",
          R"({"type":99,"success":true})", R"({"type":1,"success":true})",
          R"({"type":20,"success":true,"socketId":9,"data":{"a":[1]}})",
          R"({"type":20,"error":{"code":"E001"},"socketId":9})", R"({"type":20,"error":{"code":""}})"}) {
        Get<SigOnSocketMesageReceived>()->Dispatch(text, 3, Envelope::Read(text));
    }
    // The id is the 3 of the socket that delivered the text, not the 9 written inside it. The same
    // holds for the failure below.
    EXPECT_THAT(processor->handled, ElementsAre(R"(3 {"a":[1]})"));
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_EQ(failures[0].socketId, 3);
    EXPECT_TRUE(failures[0].HasError());
    // A packet without success goes to the error signal even when its error code is empty;
    // HasError tells the two apart.
    EXPECT_FALSE(failures[1].HasError());
    EXPECT_TRUE(Logged("Failed to deserialize [1]"));
    EXPECT_TRUE(Logged("Failed to parse server message: bad handler"));
    EXPECT_TRUE(Logged("No Mapping found for command: 99"));
}

TEST_F(ScriptedSockets, AnUnreadableMessageIsReportedOnce) {
    Make<Processor>();
    ScriptedNetwork::Line& line = OpenScripted(1);
    for (const char* text : {"{oops", "[1]", R"({"type":{}})"}) {
        // Cleared for each text, so that exactly one exception is counted for each.
        mLog.Clear();
        line.Message(text);
        RunFrames();
        EXPECT_THAT(mLog.Texts(engine::LogKind::Exception),
                    ElementsAre(testing::HasSubstr("Failed to deserialize")))
            << text;
    }
    // The answer comes at 5.5 s and the last check a second later, at 6.5 s. Without it the
    // watchdog would have ended the line at 6 s, and a status would have been heard.
    RunFor(Socket::WebSocketConnection::kPongSeconds - 0.5);
    line.Message(kPing);
    RunFor(1);
    EXPECT_THAT(Heard(), testing::Not(testing::Contains(testing::StartsWith("status"))))
        << "a readable answer still counts";
}

TEST_F(Sockets, OnlyATimeStampRebasesTheServerClock) {
    Make<Processor>();
    // The first text sets the clock to 5000. One without a time stamp and a keep-alive that
    // carries one must both leave it there.
    for (const char* text :
         {R"({"type":20,"meta":{"ts":5000}})", R"({"type":20,"meta":{}})", R"({"type":1,"meta":{"ts":9}})"}) {
        Get<SigOnSocketMesageReceived>()->Dispatch(text, 1, Envelope::Read(text));
        EXPECT_EQ(ServerTime::pCurrentTime(), 5000) << text;
    }
}

}  // namespace
}  // namespace QuivaneGames
