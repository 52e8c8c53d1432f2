/*
 * Routes a received text to the handler registered for its type. `OnSocketMessageReceived` copies
 * the envelope, sets the server clock from it and then splits on `success`: a good message goes
 * through `mCmdMapping`, a failed one to the error signal. The map is filled during `OnCreate` and
 * looked up when a message is delivered.
 */
#include "net/socket/MessageProcessorBase.h"

#include "app/ServerTime.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames::Socket {

void MessageProcessorBase::OnCreate() {
    BaseBehaviour::OnCreate();
    mSigOnSocketMesageReceived->AddListener({this, &MessageProcessorBase::OnSocketMessageReceived});
    // The call is virtual, so a subclass's own version runs here and registers its handlers.
    AddCommandListeners();
}

void MessageProcessorBase::OnDestroy() {
    BaseBehaviour::OnDestroy();
    mSigOnSocketMesageReceived->RemoveListener({this, &MessageProcessorBase::OnSocketMessageReceived});
}

void MessageProcessorBase::AddCommandListeners() {
    mCmdMapping.clear();
}

std::optional<SM_PacketBase> MessageProcessorBase::EnvelopeOf(const std::string& msg, std::int64_t id,
                                                              const Envelope& envelope) {
    // A copy, so the id set below does not change the envelope that was handed in.
    std::optional<SM_PacketBase> packet = envelope.packet;
    if (!packet) {
        // The one report of an unreadable text: the socket that delivered it read it quietly.
        QzDebug::LogException("Failed to deserialize " + msg + " \nError = " + envelope.failure);
        return std::nullopt;
    }
    packet->socketId = id;
    return packet;
}

void MessageProcessorBase::RebaseServerTime(const SM_PacketBase& packet) {
    // The time may be missing at two levels, `meta` and `ts`; the clock then keeps its earlier
    // setting.
    if (packet.type != BaseCommandType::REQ_PING_PONG && packet.meta && packet.meta->ts) {
        ServerTime::Init(static_cast<double>(*packet.meta->ts));
    }
}

void MessageProcessorBase::OnSocketMessageReceived(const std::string& msg, std::int64_t id,
                                                   const Envelope& envelope) {
    const std::optional<SM_PacketBase> packet = EnvelopeOf(msg, id, envelope);
    if (!packet) {
        return;
    }
    // Comes before the handlers, so that they already see the time which this message brought.
    RebaseServerTime(*packet);
    if (packet->type != BaseCommandType::REQ_PING_PONG) {
        QZ_LOG(Networking, "Network Msg Received id:{0} : {1} : {2} : {3}", id,
               DateTimeExtensions::DebugTimeStamp(), GetRedablePacketName(packet->type), msg);
    }
    if (packet->success) {
        OnSocketMessageReceivedSuccess(*packet, msg);
    } else {
        OnSocketMessageReceivedError(*packet, msg);
    }
}

void MessageProcessorBase::OnSocketMessageReceivedSuccess(const SM_PacketBase& packetBase,
                                                          const std::string& msg) {
    // Stops a keep-alive before the lookup, where one without a handler would log the warning
    // below each time. A keep-alive whose `success` is false does not come here but goes to the
    // error signal.
    if (packetBase.type == BaseCommandType::REQ_PING_PONG) {
        return;
    }
    const auto handler = mCmdMapping.find(packetBase.type);
    if (handler == mCmdMapping.end()) {
        QzDebug::LogWarning(Format("No Mapping found for command: {0}", packetBase.type));
        return;
    }
    // Covers both the extraction of `data` and the handler itself, so an exception from either is
    // logged and does not reach the code that dispatched the message.
    try {
        handler->second(packetBase.socketId, ExtensionMethods::GetJsonNode(msg, "data").value_or(""));
    } catch (const std::exception& failure) {
        QzDebug::LogException(Concat("Failed to parse server message: ", failure));
    }
}

void MessageProcessorBase::OnSocketMessageReceivedError(const SM_PacketBase& packetBase,
                                                        const std::string& /*msg*/) {
    mSigOnSocketMessageErrorReceived->Dispatch(packetBase);
}

}  // namespace QuivaneGames::Socket
