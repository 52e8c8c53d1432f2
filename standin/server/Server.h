#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "standin/server/Table.h"

namespace standin {

/// The transport's end of one connection. Neither function may call back into the server.
struct Peer {
    std::function<void(const std::string& text)> send;
    /// Cuts the connection without a closing handshake, as a failing network does.
    std::function<void()> drop;
};

/// What a client asks for in its opening handshake.
struct Admission {
    UserId user = 0;
    int seatCount = 0;
    /// 0 asks for a new match.
    TableId tableId = 0;

    /// Reads the request target (or a whole address) and the cookie header. Nothing, which refuses the
    /// connection, without a "session" cookie or when a new match has no "template_id" of 2 to 4.
    static std::optional<Admission> Parse(std::string_view target, std::string_view cookies);
};

/// The tables and who is connected to them. It has no sockets and no thread: a transport calls `Connect`,
/// `Receive` and `Disconnect`, and somebody calls `Update` often.
class Server {
public:
    using ConnectionId = std::int64_t;
    /// Unix seconds.
    using Clock = std::function<double()>;

    Server(const Options& options, Clock clock);
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    ConnectionId Connect(const Admission& admission, Peer peer);
    void Receive(ConnectionId id, std::string_view text);
    void Disconnect(ConnectionId id);
    void Update();

    /// The newest table at which `user` has a seat, or null.
    Table* TableOf(UserId user);

    /// Cuts the user's connections.
    void Drop(UserId user);
    /// The user's present connections stay open but neither hear nor say anything more.
    void Silence(UserId user);
    /// Answers the user's next request, pings aside, with that error code instead of carrying it out.
    void RejectNextRequest(UserId user, const std::string& code);
    /// Sends the text unchanged on the user's present connections, as a server that is not ours might.
    void SendAsIs(UserId user, const std::string& text);
    /// The rules of the tables opened from now on.
    void SetRules(const Options& options) { mOptions = options; }

private:
    struct Connection {
        Peer peer;
        UserId user = 0;
        TableId tableId = 0;
        int sequence = 0;
        bool isSilent = false;
    };

    Table& TableWithRoom(const Admission& admission);
    Table* SeatedTable(const Connection& connection);
    void DropWhere(const std::function<bool(const Connection&)>& matches);
    void Send(Connection& connection, const Message& message);
    void Send(TableId tableId, UserId user, const Message& message);

    Options mOptions;
    Clock mClock;
    std::map<TableId, Table> mTables;
    std::map<ConnectionId, Connection> mConnections;
    std::map<UserId, std::string> mPlannedErrors;
    TableId mNextTableId = 1001;
    ConnectionId mNextConnectionId = 1;
};

}  // namespace standin
