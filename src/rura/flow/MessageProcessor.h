#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "net/socket/MessageProcessorBase.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"

namespace KestwoldGames::Rura {

/// Turns the game server's messages into the game's signals, one at a time for each table.
///
/// Every message is queued under its socket. Once a frame each free socket hands out its oldest and is then
/// blocked until that message has been shown: mostly at once, otherwise by `SigProcessNextPacket`. That keeps
/// the board's animations in step with the server, however the messages arrive. A message that has left the
/// screen as it was lets the next follow within the same frame.
///
/// After an unreadable message or a server error the screen may differ from the server's: the table asks for
/// the full state, and asks again at the end of each `kCatchUpInterval` until a readable state has come. A
/// search, for which no state exists, says instead that the player is ready, which the server answers with
/// the start once the table is full.
///
/// A socket whose queue would pass `kMostWaitingMessages` or `kMostWaitingBytes` counts as lost: it is
/// dropped and its table rejoined, whose answer then shows where the server has got to. Shown one a frame,
/// the backlog would keep the table behind for minutes. So does a return from the background, which hands
/// over what came meanwhile, and so does a line lost in the foreground. Until the socket connects again, what
/// waits and what comes is only read for where the table is (its id, and whether it was matched), and kept
/// when nothing can stand in for it: a match end, an abandon, a new match or the local player's kick. The
/// bounds apply to what is kept.
class MessageProcessor : public MessageProcessorBase {
public:
    static constexpr std::size_t kMostWaitingMessages = 200;
    static constexpr std::size_t kMostWaitingBytes = 4'000'000;

    /// Whether the table has no message waiting, none being shown and no full state to catch up with.
    bool IsIdle(SocketId socketId) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void AddCommandListeners() override;
    void OnSocketMessageReceived(const std::string& msg, SocketId socketId, const Envelope& read) override;
    void OnSocketMessageReceivedSuccess(const SM_PacketBase& packetBase, const std::string& msg) override;
    std::string GetRedablePacketName(int type) override;

private:
    struct PacketHolder {
        std::string msg;
        SM_PacketBase packetBase;
        /// In real seconds.
        double receivedAt = 0;
        /// Counts the socket's texts from 1, in the order they came.
        std::uint64_t number = 0;
        /// What no state that a rejoin brings stands in for: a match end, an abandon, a new match or the
        /// local player's kick.
        bool isLastWord = false;
    };

    struct Packet {
        bool canProcessPacket = true;
        /// The type of the message that was handed out last.
        int currentType = 0;
        /// The whole seconds for which that message stood in the queue.
        int secondsWaited = 0;
        /// The number of the message that was handed out last.
        std::uint64_t currentNumber = 0;
        /// Texts received so far, readable or not.
        std::uint64_t received = 0;
        /// In real seconds: when it last asked for the full state to catch up.
        std::optional<double> askedForStateAt;
        /// Whether the screen may differ from the server's until a state comes that was sent after the
        /// message numbered `outOfStepUpTo`.
        bool isOutOfStep = false;
        std::uint64_t outOfStepUpTo = 0;
        /// From each connection until its first start or full state: a result now ends a match that the
        /// player was away from.
        bool isRejoining = false;
        /// From a return from the background or an overflow until the socket connects again.
        bool isAwaitingRejoin = false;
        /// After an overflow: the line is to be dropped once what has come with it has been read.
        bool isDropDue = false;
        std::deque<PacketHolder> packetQueue;
        /// Of the texts in the queue.
        std::size_t bytes = 0;

        void Clear() {
            packetQueue.clear();
            bytes = 0;
        }
        bool Fits(const PacketHolder& holder) const {
            return packetQueue.size() < kMostWaitingMessages &&
                   holder.msg.size() <= kMostWaitingBytes - bytes;
        }
        void Push(PacketHolder holder) {
            bytes += holder.msg.size();
            packetQueue.push_back(std::move(holder));
        }
        /// Drops what the full state that has been asked for stands in for.
        void ClearForState();
    };

    void Route(int type, std::string name, Handler handler);
    template <class Record>
    void Route(int type, std::string name, void (MessageProcessor::*handler)(const Record&));
    /// For a message that only needs passing on.
    template <class Record>
    void Route(int type, std::string name, Signal<Record>& signal);

    void Enqueue(SocketId socketId, PacketHolder holder);
    /// From now until the socket connects again, what waits and what comes only tells where the table is,
    /// unless no state can stand in for it.
    void AwaitRejoin(Packet& packet);
    void KeepForRejoin(Packet& packet, PacketHolder holder);
    bool IsLastWord(const PacketHolder& holder) const;
    /// Takes from a message that is not to be shown what a rejoin needs: the table's id, and whether it is
    /// matched.
    void NoteWhereTheTableIs(const PacketHolder& holder);
    void OnHandOver();
    void OnConnectionStatus(SocketId socketId, bool isConnected, WebSocketStatus status);
    /// Whether the message may change the screen, by its type. Those that dispatch nothing pass at once.
    bool IsHeldBack(const SM_PacketBase& envelope) const;
    /// Hands out the oldest messages while the table is free, up to the first that has changed the screen:
    /// one a frame is shown, and a run of messages that change nothing, of whatever type, costs no frames.
    void HandOut(Packet& packet);
    /// Hands out the oldest message.
    void ProcessFront(Packet& packet);
    void Process(const PacketHolder& holder);
    bool IsAnyBoardLoading() const;
    bool IsShowingMove(SocketId socketId) const;
    /// The message of that number could not be read.
    void OnUnreadable(SocketId socketId, std::uint64_t number);
    /// After the message of that number: the screen can no longer be trusted to match the server's.
    void CatchUp(SocketId socketId, std::uint64_t upTo);
    /// Asks for the full state while it is out of step, at most once in `kCatchUpInterval`.
    void AskForStateWhenDue(SocketId socketId, Packet& packet);
    void OnCatchUp(SocketId socketId);
    void OnConnectSocket(const std::string& url, SocketId socketId, const engine::StringMap& headers);
    void OnProcessNextPacket(SocketId socketId);
    void OnResetGame(SocketId socketId);
    void OnReqFullGameState(SocketId socketId);

    void OnRegister(const SM_Register& record);
    void RecordRegister(const SM_Register& record);
    /// False, and nothing changed, at a table whose search is over.
    bool RecordMatchFound(const SM_MatchFound& record);
    /// A start or a full state: a search has been matched.
    void RecordMatched(const SM_RuraPacketBase& record);
    void OnFullGameState(const SM_FullGameState& record);
    void OnMatchMakingLeave(const SM_MatchMakingLeave& record);
    void OnResult(const SM_Result& record);
    void OnGameStart(const SM_GameStarted& record);
    void OnPlayerTurn(const SM_PlayerTurn& record);
    void OnPlayerMove(const SM_MoveRuraman& record);
    void OnGameEnd(const SM_GameEnd& record);
    void OnMatchFound(const SM_MatchFound& record);
    void OnMatchEnd(const SM_MatchEnd& record);
    /// Whether the message, or `alsoNamed`, names a table other than the socket's; if so, its state is asked
    /// for.
    bool IsAboutAnotherTable(const SM_RuraPacketBase& record, std::int64_t alsoNamed = 0);
    void OnMatchAbandon(const SM_MatchAbandon& record);
    void OnPlayerKicked(const SM_PlayerKicked& record);
    void OnGetNewMatch(const SM_GetNewMatch& record);

    std::map<SocketId, Packet> mPacketHolders;
    std::map<int, std::string> mCmdMappingMsg;

    InjectSignal<SigRegisterResponse> mSigRegisterResponse{this};
    InjectSignal<SigMoveResponse> mSigMoveResponse{this};
    InjectSignal<SigFullGameState> mSigFullGameState{this};
    InjectSignal<SigRollDiceResponse> mSigRollDiceResponse{this};
    InjectSignal<SigMatchMakingLeaveResponse> mSigMatchMakingLeaveResponse{this};
    InjectSignal<SigGameReadyResponse> mSigGameReadyResponse{this};
    InjectSignal<SigResultResponse> mSigResultResponse{this};
    InjectSignal<SigGameStartBroadcast> mSigGameStartBroadcast{this};
    InjectSignal<SigOnPlayerJoinedBroadcast> mSigOnPlayerJoinedBroadcast{this};
    InjectSignal<SigPlayerMoveRuramanBroadcast> mSigPlayerMoveRuramanBroadcast{this};
    InjectSignal<SigPlayerTimedOutBroadcast> mSigPlayerTimedOutBroadcast{this};
    InjectSignal<SigPlayerTurnBroadcast> mSigPlayerTurnBroadcast{this};
    InjectSignal<SigPlayerLeftBroadcast> mSigPlayerLeftBroadcast{this};
    InjectSignal<SigRollDiceBroadcast> mSigRollDiceBroadcast{this};
    InjectSignal<SigMatchFoundBroadcast> mSigMatchFoundBroadcast{this};
    InjectSignal<SigMatchEndBroadcast> mSigMatchEndBroadcast{this};
    InjectSignal<SigGameEndBroadcast> mSigGameEndBroadcast{this};
    InjectSignal<SigPlayerKickedBroadcast> mSigPlayerKickedBroadcast{this};
    InjectSignal<SigMatchAbandonBroadcast> mSigMatchAbandonBroadcast{this};
    InjectSignal<SigGetNewMatchBroadcast> mSigGetNewMatchBroadcast{this};
    InjectSignal<SigProcessNextPacket> mSigProcessNextPacket{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectSignal<SigReqFullGameState> mSigReqFullGameState{this};
    InjectSignal<SigCatchUp> mSigCatchUp{this};
    InjectSignal<SigConnectSocketV2> mSigConnectSocketV2{this};
    InjectSignal<SigDisconnectSocketV2> mSigDisconnectSocketV2{this};
    InjectSignal<SigDropSocketAsLost> mSigDropSocketAsLost{this};
    InjectSignal<SigDeliverReceivedMessages> mSigDeliverReceivedMessages{this};
    InjectSignal<SigSocketConnectionStatusV2> mSigSocketConnectionStatusV2{this};
    InjectSignal<SigSendSocketMessageV2> mSigSendSocketMessageV2{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
