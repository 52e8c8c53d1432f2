#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "standin/server/Messages.h"
#include "standin/server/Options.h"

namespace standin {

using TableId = std::int64_t;

enum class TablePhase { Filling, AwaitingReady, Countdown, Playing, Finished, Cancelled };

/// One match, from the first person who sits down to the results. It knows neither sockets nor a clock:
/// `Update` tells it the time and the outbox carries what it says.
class Table {
public:
    using Outbox = std::function<void(UserId, const Message&)>;

    Table(TableId id, int seatCount, const Options& options, double now, Outbox outbox);

    /// Does what has come due: fills the table, plays for computer players, times a turn out.
    void Update(double now);

    bool HasRoomFor(UserId user) const;
    void Seat(UserId user);
    /// Tells a player who has connected again where the table stands.
    void Rejoin(UserId user);
    /// A lost connection gives up its seat only while the table is still filling.
    void OnDisconnected(UserId user);
    /// Carries out a seated player's request, or answers with an error and changes nothing.
    void Handle(UserId user, const Request& request);

    /// Ends the match without results; `reason` is "Abandoned" or "MatchNotFound".
    void Abandon(const std::string& reason);
    /// Ends the match and asks its people to look for another table.
    void RequestNewMatch();
    /// Takes a player out of a running match.
    void Remove(UserId user, Departure departure);
    /// Fixes the next rolls, whoever makes them.
    void LoadDice(const std::vector<int>& values);
    /// Sets a position up and sends everybody the full state.
    void PlaceTokens(int seat, const std::array<int, kTokenCount>& steps);

    TableId Id() const { return mId; }
    std::int64_t GameId() const { return mId + 500000; }
    TablePhase Phase() const { return mPhase; }
    bool IsRunning() const { return mPhase == TablePhase::Countdown || mPhase == TablePhase::Playing; }
    /// Whether the table has been over for so long that nobody will ask for its results.
    bool IsStale() const;
    const Options& Rules() const { return mOptions; }
    int SeatCount() const { return mSeatCount; }
    double Pool() const { return PrizePool(mOptions, mSeatCount); }
    /// In seat order, those who have departed included.
    const std::vector<Player>& Players() const { return mPlayers; }
    const Player* FindPlayer(UserId user) const;
    const Player& CurrentPlayer() const { return mPlayers.at(mCurrent); }
    /// The current turn's roll; 0 before it.
    int Dice() const { return mDice; }
    /// What the current player may do with that roll.
    std::vector<Move> CurrentMoves() const;
    /// Includes what is left of the start countdown.
    double MatchTimeLeft() const;
    /// Includes the player's extra time.
    int TurnTimeLeft() const;

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    void Enter(TablePhase phase, double duration);
    void AddPlayer(Player player);
    void Unseat(UserId user);
    void Fill();
    void Start();
    void Finish();
    void Cancel(const std::function<Message(UserId)>& farewell);

    void OnReady(UserId user);
    void OnLeaveMatchmaking(UserId user);
    void OnLeaveTable(UserId user);
    void OnRoll(UserId user);
    void OnMove(UserId user, const Request& request);
    bool CheckTurn(UserId user, RequestType request);
    void SendState(UserId user);

    void UpdateTurn();
    void BeginTurn(double animationTime);
    void Roll();
    void Play(const Move& move);
    void TimeOut();
    void PassTurn(double animationTime);
    bool IsLastRound() const;

    Player& PlayerOf(UserId user);
    std::size_t Pick(std::size_t count);
    double ThinkingTime();
    void Reject(UserId user, RequestType request, const char* code, const char* reason);
    void Broadcast(const Message& message);

    TableId mId;
    int mSeatCount;
    Options mOptions;
    Outbox mOutbox;
    std::mt19937 mRandom;
    std::deque<int> mLoadedDice;
    std::vector<Player> mPlayers;

    double mNow;
    TablePhase mPhase = TablePhase::Filling;
    double mPhaseEndsAt = kNever;
    double mNextReminderAt;
    double mMatchEndsAt = kNever;
    int mRound = 1;
    bool mHasAnnouncedLastTurn = false;

    std::size_t mCurrent = 0;
    int mDice = 0;
    /// When the turn's own time is up and the extra time begins.
    double mTurnEndsAt = kNever;
    /// When the table acts for the current player: a computer's roll or move, or a skip that was accepted.
    double mActsAt = kNever;
};

}  // namespace standin
