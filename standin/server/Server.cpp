/*
 * Admits players to tables, carries their requests there and takes the tables' messages back. A
 * connection refers to its table by id, and the Table is looked up afresh for each request,
 * because Update may have erased it. A table speaks through the outbox made in TableWithRoom,
 * which finds connections by table and user. Connect and Receive call Update first, so that
 * whatever has come due happens before the newcomer or the request is dealt with.
 */
#include "standin/server/Server.h"

#include <algorithm>
#include <charconv>

namespace standin {
namespace {

/// The number called `name` in a list of name=value pairs; 0 when there is none.
std::int64_t NumberIn(std::string_view pairs, std::string_view separators, std::string_view name) {
    // Pieces without the name are passed over and the first match decides. Each separator
    // character cuts by itself, so "a=5; session=42" gives "a=5", an empty piece and "session=42".
    while (!pairs.empty()) {
        const std::string_view pair = pairs.substr(0, pairs.find_first_of(separators));
        pairs.remove_prefix(std::min(pair.size() + 1, pairs.size()));
        if (pair.starts_with(name) && pair.substr(name.size()).starts_with('=')) {
            const std::string_view digits = pair.substr(name.size() + 1);
            std::int64_t number = 0;
            const char* end = digits.data() + digits.size();
            // The whole value must be a number: "42x" stops short of the end and gives 0. So does
            // one too large for 64 bits, as from_chars then leaves `number` alone.
            return std::from_chars(digits.data(), end, number).ptr == end ? number : 0;
        }
    }
    return 0;
}

Message NoSuchTable(int type) {
    return messages::Error(type, error::kMatchNotFound, "The player has no seat at such a table");
}

}  // namespace

std::optional<Admission> Admission::Parse(std::string_view target, std::string_view cookies) {
    const UserId user = NumberIn(cookies, "; ", "session");
    const std::int64_t seatCount = NumberIn(target, "?&", "template_id");
    const TableId tableId = NumberIn(target, "?&", "table_id");
    // Ids above kMaxUserId are those of computer players, see Table::Fill.
    if (user <= 0 || user > kMaxUserId) {
        return std::nullopt;
    }
    if (tableId > 0) {
        return Admission{.user = user, .tableId = tableId};
    }
    if (seatCount < 2 || seatCount > 4) {
        return std::nullopt;
    }
    return Admission{.user = user, .seatCount = static_cast<int>(seatCount)};
}

Server::Server(const Options& options, Clock clock) : mOptions(options), mClock(std::move(clock)) {}

Server::ConnectionId Server::Connect(const Admission& admission, Peer peer) {
    Update();
    const TableId tableId = admission.tableId > 0 ? admission.tableId : TableWithRoom(admission).Id();
    // A player who comes back replaces a connection whose loss we may not have noticed yet.
    DropWhere([&](const Connection& old) { return old.user == admission.user && old.tableId == tableId; });

    // Stored only after DropWhere, which would have matched the new connection too, but before
    // Seat and Rejoin, whose messages are delivered by searching mConnections.
    const ConnectionId id = mNextConnectionId++;
    Connection& connection = mConnections[id] = {std::move(peer), admission.user, tableId};
    if (admission.tableId == 0) {
        mTables.at(tableId).Seat(admission.user);
    } else if (Table* table = SeatedTable(connection)) {
        table->Rejoin(admission.user);
    } else {
        Send(connection, NoSuchTable(1001));
    }
    return id;
}

void Server::Receive(ConnectionId id, std::string_view text) {
    const auto found = mConnections.find(id);
    if (found == mConnections.end() || found->second.isSilent) {
        return;
    }
    Update();
    Connection& connection = found->second;
    const std::optional<Request> request = ParseRequest(text);
    if (!request) {
        return Send(connection, messages::Error(0, error::kInvalidArgument, "The request is not understood"));
    }
    const int replyType = static_cast<int>(request->type) + 1;
    if (request->type == RequestType::Ping) {
        Send(connection, messages::Pong());
    } else if (const auto planned = mPlannedErrors.extract(connection.user)) {
        // extract has taken the planned code out of the map, so it is used once; a ping is
        // answered above and leaves it in place.
        Send(connection, messages::Error(replyType, planned.mapped(), "The request was refused"));
    } else if (Table* table = SeatedTable(connection)) {
        table->Handle(connection.user, *request);
    } else {
        Send(connection, NoSuchTable(replyType));
    }
}

void Server::Disconnect(ConnectionId id) {
    // Taking the entry out first makes a second call for the same id do nothing, as when a
    // transport reports a connection that DropWhere has already cut.
    const auto gone = mConnections.extract(id);
    if (Table* table = gone ? SeatedTable(gone.mapped()) : nullptr) {
        table->OnDisconnected(gone.mapped().user);
    }
}

void Server::Update() {
    const double now = mClock();
    for (auto& [id, table] : mTables) {
        table.Update(now);
    }
    std::erase_if(mTables, [](const auto& entry) { return entry.second.IsStale(); });
}

Table* Server::TableOf(UserId user) {
    // Ids rise with each new table, so the walk from the back meets the newest first.
    const auto found = std::find_if(mTables.rbegin(), mTables.rend(), [&](const auto& entry) {
        return entry.second.FindPlayer(user) != nullptr;
    });
    return found == mTables.rend() ? nullptr : &found->second;
}

void Server::Drop(UserId user) {
    DropWhere([&](const Connection& connection) { return connection.user == user; });
}

void Server::Silence(UserId user) {
    for (auto& [id, connection] : mConnections) {
        // The old value is kept in, or silencing one user would let another be heard again.
        connection.isSilent = connection.isSilent || connection.user == user;
    }
}

void Server::RejectNextRequest(UserId user, const std::string& code) {
    mPlannedErrors[user] = code;
}

void Server::SendAsIs(UserId user, const std::string& text) {
    for (auto& [id, connection] : mConnections) {
        if (connection.user == user && !connection.isSilent) {
            connection.peer.send(text);
        }
    }
}

Table& Server::TableWithRoom(const Admission& admission) {
    for (auto& [id, table] : mTables) {
        if (table.SeatCount() == admission.seatCount && table.HasRoomFor(admission.user)) {
            return table;
        }
    }
    const TableId id = mNextTableId++;
    // The outbox looks connections up at each message, so a player who has reconnected is reached
    // on the new connection.
    const auto outbox = [this, id](UserId user, const Message& message) { Send(id, user, message); };
    return mTables.try_emplace(id, id, admission.seatCount, mOptions, mClock(), outbox).first->second;
}

Table* Server::SeatedTable(const Connection& connection) {
    const auto found = mTables.find(connection.tableId);
    // The table id may come straight from a client, so it is not enough that the table exists: the
    // user must sit at it.
    const bool isSeated = found != mTables.end() && found->second.FindPlayer(connection.user) != nullptr;
    return isSeated ? &found->second : nullptr;
}

void Server::DropWhere(const std::function<bool(const Connection&)>& matches) {
    for (auto next = mConnections.begin(); next != mConnections.end();) {
        // The iterator moves on before Disconnect erases this entry and would leave it dangling.
        // The call to drop comes first because the peer goes with the entry.
        const auto& [id, connection] = *next++;
        if (matches(connection)) {
            connection.peer.drop();
            Disconnect(id);
        }
    }
}

void Server::Send(Connection& connection, const Message& message) {
    if (!connection.isSilent) {
        connection.peer.send(
            messages::Envelope(message, connection.tableId, ++connection.sequence, mClock()));
    }
}

void Server::Send(TableId tableId, UserId user, const Message& message) {
    // Computer players and people who are offline match no connection, so messages to them end
    // here.
    for (auto& [id, connection] : mConnections) {
        if (connection.tableId == tableId && connection.user == user) {
            Send(connection, message);
        }
    }
}

}  // namespace standin
