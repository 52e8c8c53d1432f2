/*
 * Keeps the list of numbered connections, at most one for each id. A signal adds to the list,
 * OnUpdate steps its connections, and a connection leaves it through OnConectionClosed, which
 * frees the id for a new request. Destruction stops listening, empties the list and sends away
 * what was in it.
 */
#include "net/socket/WebSocketWispConnectionManager.h"

#include <utility>

#include "foundation/QzDebug.h"
#include "foundation/text/Strings.h"
#include "net/socket/WebSocketConnection.h"

namespace QuivaneGames::Socket {
namespace {

/// The values are secrets.
std::string NamesOf(const engine::StringMap& headers) {
    std::vector<std::string> names;
    for (const auto& header : headers) {
        names.push_back(header.first);
    }
    return Strings::Join(names, ", ");
}

}  // namespace

void WebSocketWispConnectionManager::Describe(engine::Type<WebSocketWispConnectionManager>& type) {
    type.Extends<BaseBehaviour>().Field("_LongestMessage", &WebSocketWispConnectionManager::_LongestMessage);
}

void WebSocketWispConnectionManager::OnCreate() {
    BaseBehaviour::OnCreate();
    mSigConnectSocketV2->AddListener({this, &WebSocketWispConnectionManager::OnConnectSocket});
}

void WebSocketWispConnectionManager::OnUpdate() {
    // By index: a step may add connections and remove them.
    for (std::size_t index = 0; index < mWebSockets.size(); ++index) {  // NOLINT(modernize-loop-convert)
        // Size and element are read afresh on each pass, since an added connection may move the
        // vector's storage. A removal shifts the later ones down: if index 0 of three leaves
        // during its step, index 1 is then the third, and the second has its turn in the next
        // frame.
        mWebSockets[index]->Update();
    }
}

void WebSocketWispConnectionManager::OnDestroy() {
    mSigConnectSocketV2->RemoveListener({this, &WebSocketWispConnectionManager::OnConnectSocket});
    // Nothing else owns them: left alone, each would keep its line open for as long as the process lives.
    for (const auto& connection : std::exchange(mWebSockets, {})) {
        // The member is already empty here, so a GoAway that leads back to OnConectionClosed
        // erases from the empty member and not from the list being walked.
        connection->GoAway();
    }
    BaseBehaviour::OnDestroy();
}

void WebSocketWispConnectionManager::OnConnectSocket(const std::string& url, std::int64_t id,
                                                     const engine::StringMap& headers) {
    if (std::ranges::any_of(mWebSockets,
                            [id](const auto& connection) { return connection->SocketId() == id; })) {
        QzDebug::Log(Format("OnConnectSocket {0} already in list.so ignoring connection request.", id),
                     QzDebug::Mask::Networking);
        return;
    }
    try {
        const auto connection = engine::Create<WebSocketConnection>(url, id, headers, _LongestMessage);
        // Set before the connection joins the list, because this callback is its way out of it
        // while the manager lives.
        connection->OnConectionClosed = {this, &WebSocketWispConnectionManager::OnConectionClosed};
        mWebSockets.push_back(connection);
        QzDebug::Log(Format("OnConnectSocket Count:{0}", mWebSockets.size()), QzDebug::Mask::Networking);
    } catch (const std::exception& failure) {
        // When Create throws, nothing has joined the list, so the same id can be asked for again.
        QzDebug::LogException(Format("Exception while connecting URL:{0}, ID:{1}, Headers:{2}: Message:{3}",
                                     url, id, NamesOf(headers), failure));
    }
}

void WebSocketWispConnectionManager::OnConectionClosed(
    const engine::Ref<WebSocketConnection>& webSocketConnection) {
    std::erase(mWebSockets, webSocketConnection);
    QzDebug::Log(
        Format("OnConectionClosed Count:{0} id: {1}", mWebSockets.size(), webSocketConnection->SocketId()),
        QzDebug::Mask::Networking);
}

}  // namespace QuivaneGames::Socket
