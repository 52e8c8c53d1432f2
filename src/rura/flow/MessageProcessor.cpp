#include "rura/flow/MessageProcessor.h"

#include <algorithm>

#include "content/ResourceManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"
#include "rura/flow/TableCursor.h"
#include "rura/protocol/ClientMessages.h"
#include "rura/table/Board.h"

namespace KestwoldGames::Rura {
namespace {

template <class Record>
Record Read(SocketId socketId, const std::string& data) {
    auto record = ExtensionMethods::FromJson<std::optional<Record>>(data).value_or(Record());
    record.socketId = socketId;
    return record;
}

/// The "data" member as JSON text; empty when there is none. Not GetJsonNode, which reports a missing member:
/// a plain reply need not have a payload.
std::string DataOf(const std::string& msg) {
    const JsonValue whole = JsonValue::Parse(msg);
    const JsonValue* data = whole.Find("data");
    return data != nullptr ? data->ToString() : "";
}

/// Real seconds between two requests for a table's full state: faults tend to come in runs, and the state
/// takes a while to come.
constexpr double kCatchUpInterval = 5;

/// Each of these tells where the server has got to.
bool ShowsWholeState(int type) {
    return type == CommandType::RES_FULL_GAME_STATE || type == CommandType::BROADCAST_GAME_START ||
           type == CommandType::RES_RESULT;
}

bool NeedsBoard(int type) {
    return type == CommandType::RES_FULL_GAME_STATE || type == CommandType::BROADCAST_GAME_START;
}

/// The commands of these release the socket when they are done, or close it.
bool IsReleasedByCommand(int type) {
    return NeedsBoard(type) || type == CommandType::BROADCAST_PLAYER_KICKED ||
           type == CommandType::BROADCAST_MATCH_END || type == CommandType::BROADCAST_GET_NEW_MATCH;
}

/// After these the server has closed the table, so no full state can stand in for them.
bool EndsTable(const SM_PacketBase& envelope) {
    const int type = envelope.type;
    return envelope.success && !envelope.HasError() &&
           (type == CommandType::BROADCAST_MATCH_END || type == CommandType::BROADCAST_MATCH_ABANDON ||
            type == CommandType::BROADCAST_GET_NEW_MATCH);
}

/// Whether the table has a seat that a state can describe, or is a search that the server has registered.
bool CanCatchUp(const GameData& table) {
    return table.CanReconnect() || table.gameState == GameState::InMatchMaking;
}

/// These only log, or do nothing at all.
bool IsIgnored(int type) {
    return type == CommandType::RES_LEAVE_TABLE || type == CommandType::BROADCAST_MATCHMAKING_COUNTINE ||
           type == CommandType::BROADCAST_NEXT_DICE_VALUE;
}

}  // namespace

bool MessageProcessor::IsIdle(SocketId socketId) const {
    const auto found = mPacketHolders.find(socketId);
    return found == mPacketHolders.end() || (found->second.canProcessPacket &&
                                             found->second.packetQueue.empty() && !found->second.isOutOfStep);
}

void MessageProcessor::OnCreate() {
    MessageProcessorBase::OnCreate();
    mSigProcessNextPacket->AddListener({this, &MessageProcessor::OnProcessNextPacket});
    mSigResetGame->AddListener({this, &MessageProcessor::OnResetGame});
    mSigReqFullGameState->AddListener({this, &MessageProcessor::OnReqFullGameState});
    mSigCatchUp->AddListener({this, &MessageProcessor::OnCatchUp});
    mSigConnectSocketV2->AddListener({this, &MessageProcessor::OnConnectSocket});
    mSigDeliverReceivedMessages->AddListener({this, &MessageProcessor::OnHandOver});
    mSigSocketConnectionStatusV2->AddListener({this, &MessageProcessor::OnConnectionStatus});
}

void MessageProcessor::OnDestroy() {
    mSigProcessNextPacket->RemoveListener({this, &MessageProcessor::OnProcessNextPacket});
    mSigResetGame->RemoveListener({this, &MessageProcessor::OnResetGame});
    mSigReqFullGameState->RemoveListener({this, &MessageProcessor::OnReqFullGameState});
    mSigCatchUp->RemoveListener({this, &MessageProcessor::OnCatchUp});
    mSigConnectSocketV2->RemoveListener({this, &MessageProcessor::OnConnectSocket});
    mSigDeliverReceivedMessages->RemoveListener({this, &MessageProcessor::OnHandOver});
    mSigSocketConnectionStatusV2->RemoveListener({this, &MessageProcessor::OnConnectionStatus});
    MessageProcessorBase::OnDestroy();
}

void MessageProcessor::Route(int type, std::string name, Handler handler) {
    mCmdMapping[type] = std::move(handler);
    mCmdMappingMsg[type] = std::move(name);
}

template <class Record>
void MessageProcessor::Route(int type, std::string name, void (MessageProcessor::*handler)(const Record&)) {
    Route(type, std::move(name), Handler{this, [this, handler](SocketId socketId, const std::string& data) {
                                             (this->*handler)(Read<Record>(socketId, data));
                                         }});
}

template <class Record>
void MessageProcessor::Route(int type, std::string name, Signal<Record>& signal) {
    Route(type, std::move(name), Handler{this, [&signal](SocketId socketId, const std::string& data) {
                                             signal.Dispatch(Read<Record>(socketId, data));
                                         }});
}

void MessageProcessor::AddCommandListeners() {
    MessageProcessorBase::AddCommandListeners();
    const auto report = [this](const char* heading) {
        return Handler{this,
                       [heading](SocketId, const std::string& data) { engine::Log::Error(heading + data); }};
    };
    using Self = MessageProcessor;
#define NAMED(type) CommandType::type, #type
    Route(NAMED(RES_REGISTER), &Self::OnRegister);
    Route(NAMED(RES_GAME_READY), *mSigGameReadyResponse);
    Route(NAMED(RES_PLAYER_MOVE), *mSigMoveResponse);
    Route(NAMED(RES_FULL_GAME_STATE), &Self::OnFullGameState);
    Route(NAMED(RES_LEAVE_TABLE), Handler());
    Route(NAMED(RES_MATCHMAKING_LEAVE), &Self::OnMatchMakingLeave);
    Route(NAMED(RES_ROLL_DICE), *mSigRollDiceResponse);
    Route(NAMED(RES_RESULT), &Self::OnResult);
    Route(NAMED(BROADCAST_GAME_START), &Self::OnGameStart);
    Route(NAMED(BROADCAST_PLAYER_JOIN), *mSigOnPlayerJoinedBroadcast);
    Route(NAMED(BROADCAST_PLAYER_MOVE), &Self::OnPlayerMove);
    Route(NAMED(BROADCAST_PLAYER_KICKED), &Self::OnPlayerKicked);
    Route(NAMED(BROADCAST_PLAYER_TIMEDOUT), *mSigPlayerTimedOutBroadcast);
    Route(NAMED(BROADCAST_PLAYER_TURN), &Self::OnPlayerTurn);
    Route(NAMED(BROADCAST_GAME_END), &Self::OnGameEnd);
    Route(NAMED(BROADCAST_PLAYER_LEFT), *mSigPlayerLeftBroadcast);
    Route(NAMED(BROADCAST_MATCH_FOUND), &Self::OnMatchFound);
    Route(NAMED(BROADCAST_MATCHMAKING_COUNTINE), report("OnMatchMakingContinueBroadcast : packet : "));
    Route(NAMED(BROADCAST_DICE_ROLLED), *mSigRollDiceBroadcast);
    Route(NAMED(BROADCAST_NEXT_DICE_VALUE), report("OnNextDiceValueBroadcast : packet : "));
    Route(NAMED(BROADCAST_MATCH_END), &Self::OnMatchEnd);
    Route(NAMED(BROADCAST_MATCH_ABANDON), &Self::OnMatchAbandon);
    Route(NAMED(BROADCAST_GET_NEW_MATCH), &Self::OnGetNewMatch);
#undef NAMED
}

std::string MessageProcessor::GetRedablePacketName(int type) {
    const auto found = mCmdMappingMsg.find(type);
    return found == mCmdMappingMsg.end() ? "mappng not found" : found->second;
}

void MessageProcessor::OnSocketMessageReceived(const std::string& msg, SocketId socketId,
                                               const Envelope& read) {
    const std::optional<SM_PacketBase> envelope = EnvelopeOf(msg, socketId, read);
    if (!envelope) {
        OnUnreadable(socketId, ++mPacketHolders[socketId].received);
        return;
    }
    if (envelope->type == BaseCommandType::REQ_PING_PONG) {
        return;
    }
    RebaseServerTime(*envelope);
    QZ_LOG(Networking, "Network Msg Received  {0} : {1} : socketId : {2} : {3}",
           DateTimeExtensions::DebugTimeStamp(), GetRedablePacketName(envelope->type), socketId, msg);
    Enqueue(socketId, {msg, *envelope, engine::Time::RealSeconds()});
}

void MessageProcessor::Packet::ClearForState() {
    std::erase_if(packetQueue, [this](const PacketHolder& holder) {
        const bool isReplaced = !holder.isLastWord;
        bytes -= isReplaced ? holder.msg.size() : 0;
        return isReplaced;
    });
}

void MessageProcessor::Enqueue(SocketId socketId, PacketHolder holder) {
    Packet& packet = mPacketHolders[socketId];
    holder.number = ++packet.received;
    holder.isLastWord = IsLastWord(holder);
    if (packet.isAwaitingRejoin) {
        KeepForRejoin(packet, std::move(holder));
    } else if (packet.Fits(holder)) {
        packet.Push(std::move(holder));
    } else {
        // Filtered before it is bounded, so that the bound never costs the table its last word. The line is
        // dropped once what it has brought with this has been read.
        AwaitRejoin(packet);
        KeepForRejoin(packet, std::move(holder));
        packet.isDropDue = true;
    }
}

// The local player's kick ends the match for that player alone, and a rejoin's answer only shows the
// results: the player is told why, as in play.
bool MessageProcessor::IsLastWord(const PacketHolder& holder) const {
    const SM_PacketBase& envelope = holder.packetBase;
    if (EndsTable(envelope)) {
        return true;
    }
    if (envelope.type != CommandType::BROADCAST_PLAYER_KICKED || !envelope.success || envelope.HasError()) {
        return false;
    }
    try {
        const auto kick = Read<SM_PlayerKicked>(envelope.socketId, DataOf(holder.msg));
        return mGameDataModel->IsLocalPlayer(kick.playerId);
    } catch (const JsonError&) {
        // Reported when it is handed out, if it still is.
        return false;
    }
}

void MessageProcessor::AwaitRejoin(Packet& packet) {
    packet.isAwaitingRejoin = true;
    for (const PacketHolder& holder : packet.packetQueue) {
        NoteWhereTheTableIs(holder);
    }
    packet.ClearForState();
}

void MessageProcessor::KeepForRejoin(Packet& packet, PacketHolder holder) {
    NoteWhereTheTableIs(holder);
    if (holder.isLastWord && packet.Fits(holder)) {
        packet.Push(std::move(holder));
    }
}

void MessageProcessor::NoteWhereTheTableIs(const PacketHolder& holder) {
    const SM_PacketBase& envelope = holder.packetBase;
    if (!envelope.success || envelope.HasError() || !mGameDataModel->IsReady()) {
        return;
    }
    try {
        switch (envelope.type) {
            case CommandType::RES_REGISTER:
                RecordRegister(Read<SM_Register>(envelope.socketId, DataOf(holder.msg)));
                break;
            case CommandType::BROADCAST_MATCH_FOUND:
                RecordMatchFound(Read<SM_MatchFound>(envelope.socketId, DataOf(holder.msg)));
                break;
            case CommandType::BROADCAST_GAME_START:
            case CommandType::RES_FULL_GAME_STATE:
                RecordMatched(Read<SM_RuraPacketBase>(envelope.socketId, DataOf(holder.msg)));
                break;
            default:
                break;
        }
    } catch (const JsonError&) {
        OnUnreadable(envelope.socketId, holder.number);
    }
}

// A return from the background rejoins every table, and what came meanwhile is older than any answer.
void MessageProcessor::OnHandOver() {
    for (auto& [socketId, packet] : mPacketHolders) {
        AwaitRejoin(packet);
    }
}

// A line lost in the foreground is rejoined a moment later, and its table is decided on as on a return:
// a match found or a start that still waits behind other messages is where the table is.
void MessageProcessor::OnConnectionStatus(SocketId socketId, bool isConnected, WebSocketStatus /*status*/) {
    const auto found = mPacketHolders.find(socketId);
    if (!isConnected && found != mPacketHolders.end() && !found->second.isAwaitingRejoin) {
        AwaitRejoin(found->second);
    }
}

void MessageProcessor::OnUpdate() {
    for (auto& [socketId, packet] : mPacketHolders) {
        if (!mGameDataModel->IsReady()) {
            // The player is on the way to the lobby; a late message must not bring a table back.
            packet.Clear();
        }
        if (std::exchange(packet.isDropDue, false)) {
            mSigDropSocketAsLost->Dispatch(
                socketId,
                Format("Socket {0} has more waiting than the table can show (over {1} messages or {2} "
                       "bytes): it is dropped and rejoined.",
                       socketId, kMostWaitingMessages, kMostWaitingBytes));
        }
        AskForStateWhenDue(socketId, packet);
        HandOut(packet);
    }
}

void MessageProcessor::HandOut(Packet& packet) {
    bool isScreenChanged = false;
    while (packet.canProcessPacket && !packet.packetQueue.empty()) {
        const SM_PacketBase& front = packet.packetQueue.front().packetBase;
        if ((isScreenChanged && IsHeldBack(front)) || (NeedsBoard(front.type) && IsAnyBoardLoading())) {
            return;
        }
        // One that left the picture as it was, and the table free, has nothing to show: the next may follow.
        const std::uint64_t revision = engine::Scene::Revision();
        ProcessFront(packet);
        isScreenChanged = isScreenChanged || engine::Scene::Revision() != revision;
    }
}

bool MessageProcessor::IsHeldBack(const SM_PacketBase& envelope) const {
    const bool isFailed = !envelope.success || envelope.HasError();
    return isFailed || (mCmdMapping.contains(envelope.type) && !IsIgnored(envelope.type));
}

void MessageProcessor::ProcessFront(Packet& packet) {
    const PacketHolder holder = std::move(packet.packetQueue.front());
    packet.packetQueue.pop_front();
    packet.bytes -= holder.msg.size();
    packet.canProcessPacket = false;
    packet.currentType = holder.packetBase.type;
    packet.currentNumber = holder.number;
    packet.secondsWaited = static_cast<int>(engine::Time::RealSeconds() - holder.receivedAt);
    Process(holder);
}

void MessageProcessor::Process(const PacketHolder& holder) {
    const SM_PacketBase& envelope = holder.packetBase;
    if (envelope.type != CommandType::RES_REGISTER && envelope.type != CommandType::RES_FULL_GAME_STATE) {
        TableCursor::Show(false);
    }
    try {
        if (envelope.success && !envelope.HasError()) {
            OnSocketMessageReceivedSuccess(envelope, holder.msg);
            return;
        }
        QZ_LOG(Networking,
               Concat(DateTimeExtensions::DebugTimeStamp(), " OnSocketMessageErrorReceived: errorCode: ",
                      envelope.error ? envelope.error->code : "", "Msg : ", holder.msg));
        OnSocketMessageReceivedError(envelope, holder.msg);
    } catch (const JsonError&) {
        // The reader has logged it.
        TableCursor::Show(false);
        OnUnreadable(envelope.socketId, holder.number);
        if (!IsShowingMove(envelope.socketId)) {
            OnProcessNextPacket(envelope.socketId);
        }
    } catch (const std::exception& error) {
        QzDebug::LogException(Concat("Exception while processing response:", error, " \nStack\n ",
                                     engine::StackTrace::Capture().Text()));
        TableCursor::Show(false);
        if (!IsShowingMove(envelope.socketId)) {
            OnProcessNextPacket(envelope.socketId);
        }
    }
}

void MessageProcessor::OnSocketMessageReceivedSuccess(const SM_PacketBase& packetBase,
                                                      const std::string& msg) {
    const auto handler = mCmdMapping.find(packetBase.type);
    if (handler == mCmdMapping.end()) {
        engine::Log::Info(Format("No Mapping found for command: {0}", packetBase.type));
    } else {
        handler->second(packetBase.socketId, DataOf(msg));
        Packet& packet = mPacketHolders[packetBase.socketId];
        if (ShowsWholeState(packetBase.type) && packet.currentNumber > packet.outOfStepUpTo) {
            packet.isOutOfStep = false;
        }
        if (NeedsBoard(packetBase.type)) {
            packet.isRejoining = false;
        }
    }
    // A move holds the socket until its token lands. One that no seat could show must not hold it at all.
    if (!IsReleasedByCommand(packetBase.type) && !IsShowingMove(packetBase.socketId)) {
        OnProcessNextPacket(packetBase.socketId);
    }
}

// All tables share one run of the load-and-start flow: a second table would restart it and strand the first.
bool MessageProcessor::IsAnyBoardLoading() const {
    return std::any_of(mPacketHolders.begin(), mPacketHolders.end(), [this](const auto& entry) {
        const auto table = mGameDataModel->serverGameData.GetGameData(entry.first);
        return !entry.second.canProcessPacket && NeedsBoard(entry.second.currentType) && table &&
               !table->board;
    });
}

bool MessageProcessor::IsShowingMove(SocketId socketId) const {
    const auto table = mGameDataModel->serverGameData.GetGameData(socketId);
    return table && table->board && table->board->IsShowingMove();
}

void MessageProcessor::OnUnreadable(SocketId socketId, std::uint64_t number) {
    if (const auto table = mGameDataModel->serverGameData.GetGameData(socketId);
        table && table->gameState == GameState::InMatchMaking) {
        // A lost connection then rejoins rather than gives up the search: the player may have a seat.
        table->mayHaveBeenMatched = true;
    }
    CatchUp(socketId, number);
}

void MessageProcessor::CatchUp(SocketId socketId, std::uint64_t upTo) {
    const auto table = mGameDataModel->serverGameData.GetGameData(socketId);
    if (!table || !CanCatchUp(*table)) {
        return;
    }
    Packet& packet = mPacketHolders[socketId];
    packet.isOutOfStep = true;
    packet.outOfStepUpTo = std::max(packet.outOfStepUpTo, upTo);
    AskForStateWhenDue(socketId, packet);
}

void MessageProcessor::AskForStateWhenDue(SocketId socketId, Packet& packet) {
    if (!packet.isOutOfStep) {
        return;
    }
    const auto table = mGameDataModel->serverGameData.GetGameData(socketId);
    if (!mGameDataModel->IsReady() || !table || !CanCatchUp(*table)) {
        packet.isOutOfStep = false;
        return;
    }
    const double now = engine::Time::RealSeconds();
    if (packet.askedForStateAt && now - *packet.askedForStateAt < kCatchUpInterval) {
        return;
    }
    packet.askedForStateAt = now;
    if (table->gameState == GameState::InMatchMaking) {
        // No state describes a search. Ready is what a match found asks for: while the table fills it is
        // refused, and once it is full the server starts the match.
        mSigSendSocketMessageV2->Dispatch(socketId, ExtensionMethods::ToJson(CM_GameReady{}));
    } else {
        mSigReqFullGameState->Dispatch(socketId);
    }
}

void MessageProcessor::OnCatchUp(SocketId socketId) {
    CatchUp(socketId, mPacketHolders[socketId].currentNumber);
}

void MessageProcessor::OnConnectSocket(const std::string& /*url*/, SocketId socketId,
                                       const engine::StringMap& /*headers*/) {
    Packet& packet = mPacketHolders[socketId];
    packet.isRejoining = true;
    packet.isAwaitingRejoin = false;
    packet.isDropDue = false;
    // The answer shows where the server has got to; what waits would only replay the past before it.
    packet.ClearForState();
}

void MessageProcessor::OnProcessNextPacket(SocketId socketId) {
    mPacketHolders[socketId].canProcessPacket = true;
}

void MessageProcessor::OnResetGame(SocketId socketId) {
    if (const auto found = mPacketHolders.find(socketId); found != mPacketHolders.end()) {
        found->second.Clear();
        found->second.isOutOfStep = false;
        found->second.isAwaitingRejoin = false;
        found->second.isDropDue = false;
    }
}

void MessageProcessor::OnReqFullGameState(SocketId socketId) {
    // A catch-up asks again while a move is shown, when its queue may hold the table's last word.
    if (const auto found = mPacketHolders.find(socketId); found != mPacketHolders.end()) {
        found->second.ClearForState();
    }
}

void MessageProcessor::OnRegister(const SM_Register& record) {
    RecordRegister(record);
    mSigRegisterResponse->Dispatch(record);
}

void MessageProcessor::RecordRegister(const SM_Register& record) {
    mGameDataModel->gameAnalyticsData.AddAnalyticGameData(record.socketId);
    mGameDataModel->serverGameData.SetActiveGameTableSocketId(record.socketId);
    const auto table = mGameDataModel->serverGameData.GetOrAddGameData(record.socketId);
    table->SetIds(record.matchId, 0);
    // A rejoin registers too. Back in matchmaking, one more drop would send the player out of a paid match.
    if (table->gameState == GameState::None) {
        table->gameState = GameState::InMatchMaking;
    }
}

void MessageProcessor::OnFullGameState(const SM_FullGameState& record) {
    mGameDataModel->serverGameData.SetGameState(record.socketId, GameState::InGame);
    mGameDataModel->serverGameData.GetGameData(record.socketId)->SetIds(record.matchId, record.gameId);
    // Its clocks ran on while it waited. Else each of several rejoins would sit the countdown out afresh.
    const int waited = mPacketHolders[record.socketId].secondsWaited;
    SM_FullGameState state = record;
    state.remainingMatchTimeInSec -= static_cast<float>(waited);
    if (state.currentTurnData) {
        int& timeLeft = state.currentTurnData->timeRemainingInSec;
        timeLeft = std::max(timeLeft, waited) - waited;
    }
    mSigFullGameState->Dispatch(state.socketId, state);
}

void MessageProcessor::OnMatchMakingLeave(const SM_MatchMakingLeave& record) {
    // A refusal means that the match goes ahead, so the table must stay one that can be rejoined.
    if (record.canQuit) {
        mGameDataModel->serverGameData.SetGameState(record.socketId, GameState::None);
    }
    mSigMatchMakingLeaveResponse->Dispatch(record);
}

void MessageProcessor::OnResult(const SM_Result& record) {
    if (IsAboutAnotherTable(record, record.result.matchId)) {
        return;
    }
    ResourceManager::DestroyLoadingScreen();
    ServerGameData& tables = mGameDataModel->serverGameData;
    if (mGameDataModel->gameAnalyticsData.GetAnalyticData(record.socketId) == nullptr) {
        mGameDataModel->gameAnalyticsData.AddAnalyticGameData(record.socketId);
        tables.GetOrAddGameData(record.socketId)->SetIds(record.matchId, record.gameId);
        tables.SetActiveGameTableSocketId(record.socketId);
        tables.SetGameState(record.socketId, GameState::Completed);
    } else if (mPacketHolders[record.socketId].isRejoining) {
        // The answer to a rejoin: the match ended while the player was away. One that comes during play
        // must not stop a later rejoin of the running table.
        tables.SetGameState(record.socketId, GameState::Completed);
    }
    mSigResultResponse->Dispatch(record);
}

void MessageProcessor::OnGameStart(const SM_GameStarted& record) {
    const auto table = mGameDataModel->serverGameData.GetGameData(record.socketId);
    if (table && table->board &&
        (table->gameState == GameState::InGame || table->gameState == GameState::Completed)) {
        // The opening again, laid out, would put every token back on its start cell and take the turn away.
        QzDebug::LogError(
            Format("Socket {0} has the start of its match again: its state is asked for", record.socketId),
            QzDebug::Mask::Game);
        CatchUp(record.socketId, mPacketHolders[record.socketId].currentNumber);
        OnProcessNextPacket(record.socketId);
        return;
    }
    mGameDataModel->serverGameData.SetGameState(record.socketId, GameState::InGame);
    mSigGameStartBroadcast->Dispatch(record.socketId, record);
}

void MessageProcessor::OnPlayerTurn(const SM_PlayerTurn& record) {
    const auto table = mGameDataModel->serverGameData.GetGameData(record.socketId);
    if (table && !table->FindPlayer(record.playerId)) {
        // Taken, it would end the turn on the screen of the player who has it, whose time would run out
        // unseen.
        QzDebug::LogError(Format("It is the turn of player {0}, who is not at the table", record.playerId),
                          QzDebug::Mask::Game);
        CatchUp(record.socketId, mPacketHolders[record.socketId].currentNumber);
        return;
    }
    mSigPlayerTurnBroadcast->Dispatch(record);
}

void MessageProcessor::OnPlayerMove(const SM_MoveRuraman& record) {
    if (record.moveData.canSkipTurn) {
        return;
    }
    mSigPlayerMoveRuramanBroadcast->Dispatch(record);
    if (!IsShowingMove(record.socketId)) {
        // The screen now differs from the server's, in the token and in the score that its landing shows.
        QzDebug::LogError(Format("No token could show the move of player {0}", record.playerId),
                          QzDebug::Mask::Game);
        CatchUp(record.socketId, mPacketHolders[record.socketId].currentNumber);
    }
}

void MessageProcessor::OnGameEnd(const SM_GameEnd& record) {
    if (IsAboutAnotherTable(record, record.result.matchId)) {
        return;
    }
    mGameDataModel->serverGameData.SetGameState(record.socketId, GameState::Completed);
    mSigGameEndBroadcast->Dispatch(record);
}

void MessageProcessor::OnMatchFound(const SM_MatchFound& record) {
    if (RecordMatchFound(record)) {
        mSigMatchFoundBroadcast->Dispatch(record);
    }
}

bool MessageProcessor::RecordMatchFound(const SM_MatchFound& record) {
    const auto table = mGameDataModel->serverGameData.GetOrAddGameData(record.socketId);
    // The server finds a match for a search only. Taken at a table past it, a match found would seat the
    // players again and make a match that is over one to rejoin.
    if (table->gameState > GameState::MatchFound) {
        QZ_LOG(Networking, "Match found for socket {0}, whose search is over: ignored", record.socketId);
        return false;
    }
    mGameDataModel->gameAnalyticsData.AddAnalyticGameData(record.socketId);
    table->gameState = GameState::MatchFound;
    table->SetIds(record.matchId, record.gameId);
    table->SetPlayers(record.players);
    table->newVirtualPrizePool = record.newVirtualPrizePool;
    table->newCashPrizePool = record.newCashPrizePool;
    return true;
}

void MessageProcessor::RecordMatched(const SM_RuraPacketBase& record) {
    const auto table = mGameDataModel->serverGameData.GetOrAddGameData(record.socketId);
    table->SetIds(record.matchId, record.gameId);
    if (table->gameState == GameState::None || table->gameState == GameState::InMatchMaking) {
        table->gameState = GameState::MatchFound;
    }
}

void MessageProcessor::OnMatchEnd(const SM_MatchEnd& record) {
    if (IsAboutAnotherTable(record, record.result.matchId)) {
        OnProcessNextPacket(record.socketId);
        return;
    }
    mGameDataModel->serverGameData.SetGameState(record.socketId, GameState::Completed);
    mSigMatchEndBroadcast->Dispatch(record);
    mSigDisconnectSocketV2->Dispatch(record.socketId);
}

// Results or an end of another table, taken, would end the player's own match on the screen while the server
// plays it on. A table whose id the server has not said yet takes them.
bool MessageProcessor::IsAboutAnotherTable(const SM_RuraPacketBase& record, std::int64_t alsoNamed) {
    const auto table = mGameDataModel->serverGameData.GetGameData(record.socketId);
    const std::int64_t own = table ? table->matchId : 0;
    const auto isOther = [own](std::int64_t named) { return own != 0 && named != 0 && named != own; };
    const std::int64_t named = isOther(record.matchId) ? record.matchId : alsoNamed;
    if (!isOther(named)) {
        return false;
    }
    QzDebug::LogError(Format("Socket {0} of table {1} has message {2} of table {3}: its state is asked for",
                             record.socketId, own, record.type, named),
                      QzDebug::Mask::Game);
    CatchUp(record.socketId, mPacketHolders[record.socketId].currentNumber);
    return true;
}

void MessageProcessor::OnMatchAbandon(const SM_MatchAbandon& record) {
    if (IsAboutAnotherTable(record)) {
        return;
    }
    mSigMatchAbandonBroadcast->Dispatch(record);
    mSigDisconnectSocketV2->Dispatch(record.socketId);
    // What came behind it is about a table that is gone, such as the refusal of a request for its state.
    mPacketHolders[record.socketId].Clear();
}

void MessageProcessor::OnPlayerKicked(const SM_PlayerKicked& record) {
    if (IsAboutAnotherTable(record)) {
        OnProcessNextPacket(record.socketId);
        return;
    }
    mSigPlayerKickedBroadcast->Dispatch(record);
}

void MessageProcessor::OnGetNewMatch(const SM_GetNewMatch& record) {
    if (IsAboutAnotherTable(record)) {
        OnProcessNextPacket(record.socketId);
        return;
    }
    mSigGetNewMatchBroadcast->Dispatch(record);
}

}  // namespace KestwoldGames::Rura
