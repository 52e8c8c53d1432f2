#pragma once

#include <map>
#include <optional>

#include "app/BaseBehaviour.h"
#include "net/socket/SocketSignals.h"

namespace QuivaneGames::Socket {

/// Turns the texts that the sockets receive into calls of one handler for each message type. A failed
/// message goes to `SigOnSocketMessageErrorReceived` instead. Every message re-bases the server clock.
class MessageProcessorBase : public BaseBehaviour {
protected:
    /// Takes the socket id and the message's "data" member as JSON text, which is empty when there is none.
    using Handler = engine::Callback<std::int64_t, std::string>;

    void OnCreate() override;
    void OnDestroy() override;

    /// Empties `mCmdMapping`; a subclass calls this and then adds its handlers.
    virtual void AddCommandListeners();
    virtual void OnSocketMessageReceived(const std::string& msg, std::int64_t id, const Envelope& envelope);
    virtual void OnSocketMessageReceivedSuccess(const SM_PacketBase& packetBase, const std::string& msg);
    virtual void OnSocketMessageReceivedError(const SM_PacketBase& packetBase, const std::string& msg);
    /// The type's name in the log.
    virtual std::string GetRedablePacketName(int /*type*/) { return {}; }

    /// The envelope stamped with the socket id; nothing, with a log entry, for an unreadable text.
    static std::optional<SM_PacketBase> EnvelopeOf(const std::string& msg, std::int64_t id,
                                                   const Envelope& envelope);
    /// Sets the server clock by the envelope, if it carries a time and is not a keep-alive.
    static void RebaseServerTime(const SM_PacketBase& packet);

    std::map<int, Handler> mCmdMapping;
    InjectSignal<SigOnSocketMesageReceived> mSigOnSocketMesageReceived{this};
    InjectSignal<SigOnSocketMessageErrorReceived> mSigOnSocketMessageErrorReceived{this};
};

}  // namespace QuivaneGames::Socket
