/*
 * Runs one match as a state machine driven from outside: requests come in through Handle, time
 * through Update, and messages leave through the outbox. The phases run from Filling through
 * AwaitingReady and Countdown to Playing and Finished, with Cancelled for a table that empties or
 * is called off. While playing, mDice is 0 until the roll, and mActsAt says when the table itself
 * acts for the current player. Times are counted from mNow, so the caller should update before it
 * passes on a request. Players leave mPlayers only while Filling, which keeps mCurrent a valid
 * index afterwards.
 */
#include "standin/server/Table.h"

#include <algorithm>
#include <cmath>

#include "standin/server/rules/Track.h"

namespace standin {
namespace {

constexpr double kReadyTime = 10;
constexpr double kCountdownTime = 6.3;
constexpr double kReminderInterval = 10;
constexpr double kResultsKeptFor = 3600;
/// What a client needs to show one hop of a token; the next turn's time starts after the last one.
constexpr double kHopTime = 0.2;
/// A skip is held back so long, or the dice would be gone before anyone had read it.
constexpr double kSkipPause = 0.8;

constexpr int kAvatarCount = 8;
constexpr std::array<const char*, kAvatarCount> kComputerNames{"Asha",  "Ravi",  "Meera", "Kiran",
                                                               "Divya", "Arjun", "Priya", "Nikhil"};

}  // namespace

Table::Table(TableId id, int seatCount, const Options& options, double now, Outbox outbox)
    : mId(id),
      mSeatCount(seatCount),
      mOptions(options),
      mOutbox(std::move(outbox)),
      mRandom(options.seed * 7919U + static_cast<std::uint32_t>(id)),
      mNow(now),
      mNextReminderAt(now + kReminderInterval) {
    Enter(TablePhase::Filling, options.fillTime);
}

void Table::Update(double now) {
    mNow = now;
    // At most one step is taken per call. A late call does not skip a phase, since Enter counts
    // the next one from `now`.
    const bool isPhaseOver = now >= mPhaseEndsAt;
    if (mPhase == TablePhase::Filling && isPhaseOver) {
        Fill();
    } else if (mPhase == TablePhase::Filling && now >= mNextReminderAt) {
        mNextReminderAt = now + kReminderInterval;
        Broadcast(messages::MatchmakingContinues(*this));
    } else if (mPhase == TablePhase::AwaitingReady && isPhaseOver) {
        Start();
    } else if (mPhase == TablePhase::Countdown && isPhaseOver) {
        // Playing has no time limit of its own; the turns end it. mCurrent need not be 0 here, as
        // a player may have left during the countdown.
        Enter(TablePhase::Playing, kNever);
        BeginTurn(0);
    } else if (mPhase == TablePhase::Playing) {
        UpdateTurn();
    }
}

bool Table::HasRoomFor(UserId user) const {
    return mPhase == TablePhase::Filling && std::ssize(mPlayers) < mSeatCount && FindPlayer(user) == nullptr;
}

void Table::Seat(UserId user) {
    AddPlayer({.id = user,
               .name = "User " + std::to_string(user),
               .avatarId = static_cast<int>((user - 1) % kAvatarCount) + 1});
    mOutbox(user, messages::Register(*this, std::to_string(user)));
    if (mPlayers.size() > 1) {
        Broadcast(messages::PlayerJoined(*this));
    }
    if (std::ssize(mPlayers) == mSeatCount) {
        Fill();
    }
}

void Table::Rejoin(UserId user) {
    if (mPhase != TablePhase::Finished) {
        mOutbox(user, messages::Register(*this, std::to_string(user)));
    }
    if (mPhase == TablePhase::AwaitingReady) {
        mOutbox(user, messages::MatchFound(*this));
    } else if (mPhase != TablePhase::Filling) {
        SendState(user);
    }
}

void Table::OnDisconnected(UserId user) {
    if (mPhase == TablePhase::Filling) {
        Unseat(user);
    }
}

void Table::Handle(UserId user, const Request& request) {
    switch (request.type) {
        case RequestType::Ping:
            return mOutbox(user, messages::Pong());
        case RequestType::GameReady:
            return OnReady(user);
        case RequestType::Move:
            return OnMove(user, request);
        case RequestType::FullState:
            return SendState(user);
        case RequestType::LeaveTable:
            return OnLeaveTable(user);
        case RequestType::LeaveMatchmaking:
            return OnLeaveMatchmaking(user);
        case RequestType::RollDice:
            return OnRoll(user);
    }
}

void Table::Abandon(const std::string& reason) {
    Cancel([&](UserId user) { return messages::Abandoned(*this, user, reason); });
}

void Table::RequestNewMatch() {
    Cancel([&](UserId user) { return messages::GetNewMatch(*this, user); });
}

void Table::Remove(UserId user, Departure departure) {
    Player& player = PlayerOf(user);
    // Broadcast goes only to those still playing, so the one who leaves is told separately. The
    // entry stays in mPlayers, because erasing it would shift the players that mCurrent counts.
    player.departure = departure;
    Broadcast(messages::Departed(*this, player));
    mOutbox(user, messages::Departed(*this, player));
    mOutbox(user, messages::GameEnd(*this));
    if (std::count_if(mPlayers.begin(), mPlayers.end(), std::mem_fn(&Player::IsPlaying)) < 2) {
        Finish();
    } else if (CurrentPlayer().id == user) {
        PassTurn(0);
    }
}

void Table::LoadDice(const std::vector<int>& values) {
    mLoadedDice.insert(mLoadedDice.end(), values.begin(), values.end());
}

void Table::PlaceTokens(int seat, const std::array<int, kTokenCount>& steps) {
    for (Player& player : mPlayers) {
        if (player.seat == seat) {
            player.steps = steps;
        }
    }
    if (IsRunning()) {
        Broadcast(messages::FullState(*this));
    }
}

bool Table::IsStale() const {
    // Cancelled is entered with a duration of 0, so such a table goes at the next update; a
    // finished one stays for an hour.
    return (mPhase == TablePhase::Finished || mPhase == TablePhase::Cancelled) && mNow >= mPhaseEndsAt;
}

const Player* Table::FindPlayer(UserId user) const {
    const auto found =
        std::find_if(mPlayers.begin(), mPlayers.end(), [&](const Player& each) { return each.id == user; });
    return found == mPlayers.end() ? nullptr : &*found;
}

std::vector<Move> Table::CurrentMoves() const {
    return LegalMoves(mPlayers, CurrentPlayer(), mDice, mOptions.outOnSix);
}

double Table::MatchTimeLeft() const {
    return std::max(mMatchEndsAt - mNow, 0.0);
}

int Table::TurnTimeLeft() const {
    // While a move is being animated more than turnTime is left, hence the cap, which also keeps
    // the infinity before the first turn out of the cast. Past mTurnEndsAt the value is negative
    // and eats into the extra time: 4 seconds over with 10 extra leaves 6.
    const double ownTime = std::min<double>(mTurnEndsAt - mNow, mOptions.turnTime);
    return std::max(static_cast<int>(ownTime + CurrentPlayer().extraTime), 0);
}

void Table::Enter(TablePhase phase, double duration) {
    mPhase = phase;
    mPhaseEndsAt = mNow + duration;
}

void Table::AddPlayer(Player player) {
    std::vector<int> seats = track::SeatsFor(mSeatCount);
    for (const Player& seated : mPlayers) {
        std::erase(seats, seated.seat);
    }
    const bool isFirstSeatFree = std::find(seats.begin(), seats.end(), mOptions.firstSeat) != seats.end();
    // Needs a free seat, as Pick(0) would divide by zero; HasRoomFor and the loop in Fill see to
    // that.
    player.seat = isFirstSeatFree ? mOptions.firstSeat : seats.at(Pick(seats.size()));
    player.extraTime = mOptions.extraTime;
    mPlayers.push_back(std::move(player));
    std::sort(mPlayers.begin(), mPlayers.end(),
              [](const Player& a, const Player& b) { return a.seat < b.seat; });
}

void Table::Unseat(UserId user) {
    std::erase_if(mPlayers, [&](const Player& player) { return player.id == user; });
    if (mPlayers.empty()) {
        Enter(TablePhase::Cancelled, 0);
    }
}

void Table::Fill() {
    // Starts at a random face and goes round past those taken, so it ends as long as there are no
    // more seats than faces. Face 7 is avatar 8, and the next face is (7 + 1) % 8 = 0.
    for (std::size_t face = Pick(kAvatarCount); std::ssize(mPlayers) < mSeatCount;
         face = (face + 1) % kAvatarCount) {
        const int avatarId = static_cast<int>(face) + 1;
        const auto hasThatFace = [&](const Player& player) { return player.avatarId == avatarId; };
        if (std::none_of(mPlayers.begin(), mPlayers.end(), hasThatFace)) {
            // An id above kMaxUserId cannot clash with that of an admitted person, and being ready
            // from the start leaves OnReady waiting for people only.
            AddPlayer({.id = kMaxUserId + avatarId,
                       .name = kComputerNames.at(face),
                       .avatarId = avatarId,
                       .isComputer = true,
                       .isReady = true});
        }
    }
    Enter(TablePhase::AwaitingReady, kReadyTime);
    Broadcast(messages::MatchFound(*this));
}

void Table::Start() {
    Enter(TablePhase::Countdown, kCountdownTime);
    // The match's own time starts after the countdown: with a matchTime of 300 it ends 306.3
    // seconds from now.
    mMatchEndsAt = mPhaseEndsAt + mOptions.matchTime;
    Broadcast(messages::GameStart(*this));
}

void Table::Finish() {
    Enter(TablePhase::Finished, kResultsKeptFor);
    // Sent without Broadcast, so that players who have departed get the results too.
    const Message results = messages::MatchEnd(*this);
    for (const Player& player : mPlayers) {
        mOutbox(player.id, results);
    }
}

void Table::Cancel(const std::function<Message(UserId)>& farewell) {
    Enter(TablePhase::Cancelled, 0);
    for (const Player& player : mPlayers) {
        mOutbox(player.id, farewell(player.id));
    }
}

void Table::OnReady(UserId user) {
    if (mPhase == TablePhase::Filling) {
        return Reject(user, RequestType::GameReady, error::kInvalidMatchState, "The table is not full yet");
    }
    PlayerOf(user).isReady = true;
    mOutbox(user, messages::Reply(*this, RequestType::GameReady));
    // A late GameReady still gets its reply but must not restart the countdown.
    if (mPhase == TablePhase::AwaitingReady &&
        std::all_of(mPlayers.begin(), mPlayers.end(), std::mem_fn(&Player::isReady))) {
        Start();
    }
}

void Table::OnLeaveMatchmaking(UserId user) {
    const bool canLeave = mPhase == TablePhase::Filling;
    mOutbox(user, messages::Reply(*this, RequestType::LeaveMatchmaking, canLeave));
    if (canLeave) {
        Unseat(user);
    }
}

void Table::OnLeaveTable(UserId user) {
    if (!IsRunning() || !PlayerOf(user).IsPlaying()) {
        return Reject(user, RequestType::LeaveTable, error::kInvalidMatchState, "There is no match to leave");
    }
    mOutbox(user, messages::Reply(*this, RequestType::LeaveTable));
    Remove(user, Departure::Left);
}

void Table::OnRoll(UserId user) {
    if (!CheckTurn(user, RequestType::RollDice)) {
        return;
    }
    if (mDice != 0) {
        return Reject(user, RequestType::RollDice, error::kDiceIsAlreadyRolled, "The dice is already rolled");
    }
    mOutbox(user, messages::Reply(*this, RequestType::RollDice));
    Roll();
}

void Table::OnMove(UserId user, const Request& request) {
    if (request.playerId != user) {
        return Reject(user, request.type, error::kPlayerDoesntExist, "The move names another player");
    }
    if (!CheckTurn(user, request.type)) {
        return;
    }
    // The test for 0 is needed because a Request's `dice` is 0 by default and would match a turn
    // in which nothing has been rolled.
    if (mDice == 0 || request.dice != mDice) {
        return Reject(user, request.type, error::kInvalidDiceValue, "That value was not rolled");
    }
    const std::vector<Move> moves = CurrentMoves();
    const auto move = std::find_if(moves.begin(), moves.end(), [&](const Move& each) {
        return each.IsSkip() == request.isSkip && each.tokenId == request.tokenId;
    });
    if (move == moves.end()) {
        return Reject(user, request.type, error::kInvalidMoveData, "The rules do not allow that move");
    }
    if (!move->IsSkip() && (request.fromCell != track::CellAt(move->seat, move->fromStep) ||
                            request.toCell != track::CellAt(move->seat, move->ToStep()))) {
        return Reject(user, request.type, error::kInvalidPosition,
                      "The token does not go between those cells");
    }
    mOutbox(user, messages::Reply(*this, request.type));
    if (move->IsSkip()) {
        // UpdateTurn plays the skip when mActsAt comes. With min, asking again cannot put it off:
        // a second request after 0.5 seconds would give 1.3, but 0.8 stands.
        mActsAt = std::min(mActsAt, mNow + kSkipPause);
    } else {
        Play(*move);
    }
}

bool Table::CheckTurn(UserId user, RequestType request) {
    if (mPhase != TablePhase::Playing) {
        Reject(user, request, error::kInvalidMatchState, "The match is not being played");
        return false;
    }
    if (CurrentPlayer().id != user) {
        Reject(user, request, error::kInvalidPlayerTurn, "It is another player's turn");
        return false;
    }
    return true;
}

void Table::SendState(UserId user) {
    if (mPhase == TablePhase::Finished) {
        return mOutbox(user, messages::Result(*this));
    }
    if (!IsRunning()) {
        return Reject(user, RequestType::FullState, error::kGameStateFailure, "The match has not started");
    }
    mOutbox(user, messages::FullState(*this));
    if (!PlayerOf(user).IsPlaying()) {
        mOutbox(user, messages::GameEnd(*this));
    }
}

void Table::UpdateTurn() {
    // mActsAt is infinite while a person has still to act, and only then can the turn time out; an
    // accepted skip that is being held back cannot.
    if (mNow >= mActsAt && mDice == 0) {
        Roll();
    } else if (mNow >= mActsAt) {
        Play(ChooseMove(mPlayers, CurrentMoves()));
    } else if (mActsAt == kNever && mNow >= mTurnEndsAt + CurrentPlayer().extraTime) {
        TimeOut();
    }
}

void Table::BeginTurn(double animationTime) {
    mDice = 0;
    mTurnEndsAt = mNow + animationTime + mOptions.turnTime;
    // Must be reset for people too: after a skip mActsAt holds a time already past, and the table
    // would roll for the next player.
    mActsAt = CurrentPlayer().isComputer ? mNow + animationTime + ThinkingTime() : kNever;
    Broadcast(messages::Turn(*this, animationTime));
}

void Table::Roll() {
    if (mLoadedDice.empty()) {
        mDice = static_cast<int>(Pick(6)) + 1;
    } else {
        mDice = mLoadedDice.front();
        mLoadedDice.pop_front();
    }
    // mTurnEndsAt stays as it is, so roll and move share one turn's time. A computer moves 1.1 to
    // 1.45 seconds after its roll: 0.8 plus half of 0.6 to 1.3.
    mActsAt = CurrentPlayer().isComputer ? mNow + kSkipPause + ThinkingTime() / 2 : kNever;
    Broadcast(messages::DiceRolled(*this));
}

void Table::Play(const Move& move) {
    Player& mover = mPlayers.at(mCurrent);
    // Only whole seconds are charged: being 2.9 seconds over costs 2 seconds of extra time.
    const int overtime = static_cast<int>(std::max(mNow - mTurnEndsAt, 0.0));
    mover.extraTime = std::max(mover.extraTime - overtime, 0);
    ApplyMove(mPlayers, move);

    const bool othersFollow = std::any_of(mPlayers.begin(), mPlayers.end(), [&](const Player& player) {
        return player.seat > mover.seat && player.IsPlaying();
    });
    // The last turn is announced once in a match, when the final round still has players to come
    // after this one. A move that earns another turn puts the announcement off.
    const bool announce = IsLastRound() && othersFollow && !move.GivesAnotherTurn() && !mHasAnnouncedLastTurn;
    mHasAnnouncedLastTurn = mHasAnnouncedLastTurn || announce;
    Broadcast(messages::Moved(*this, move, announce));

    const double animationTime = move.IsSkip() ? 0 : (move.dice + 1) * kHopTime;
    // Tested first, or a last token home that also earns another turn would keep the match going.
    if (mover.HasAllTokensHome()) {
        Finish();
    } else if (move.GivesAnotherTurn()) {
        BeginTurn(animationTime);
    } else {
        PassTurn(animationTime);
    }
}

void Table::TimeOut() {
    Player& player = mPlayers.at(mCurrent);
    player.extraTime = 0;
    ++player.missedTurns;
    Broadcast(messages::TimedOut(*this, player.id));
    if (player.missedTurns >= mOptions.maxMissedTurns) {
        // Remove ends the match or passes the turn itself; a PassTurn here as well would skip a
        // player.
        Remove(player.id, Departure::Kicked);
    } else {
        PassTurn(0);
    }
}

void Table::PassTurn(double animationTime) {
    do {
        mCurrent = (mCurrent + 1) % mPlayers.size();
        // Index 0 begins a new round. The test sits inside the loop so that the round counts even
        // when the player at that index has departed. With `turns` at 2, the first wrap raises
        // mRound to 2 and the second finishes the match.
        if (mCurrent == 0 && IsLastRound()) {
            return Finish();
        }
        mRound += mCurrent == 0 ? 1 : 0;
    } while (!CurrentPlayer().IsPlaying());
    // When the current player leaves during the countdown, only mCurrent moves on; Update begins
    // the turn later.
    if (mPhase == TablePhase::Playing) {
        BeginTurn(animationTime);
    }
}

bool Table::IsLastRound() const {
    // With `turns` set the clock plays no part. Otherwise the round in which the time runs out is
    // still played to its end.
    return mOptions.turns > 0 ? mRound >= mOptions.turns : mNow >= mMatchEndsAt;
}

Player& Table::PlayerOf(UserId user) {
    const Player* player = FindPlayer(user);
    // The index turns the const pointer into a reference that can be changed. For an unknown user
    // it is one past the end, and at() throws.
    return mPlayers.at(player != nullptr ? static_cast<std::size_t>(player - mPlayers.data())
                                         : mPlayers.size());
}

// The standard distributions differ between libraries, and a seed must give the same match everywhere.
std::size_t Table::Pick(std::size_t count) {
    // Seats, faces, dice and thinking times draw on one generator, so one more call or another
    // order changes the rest of a seeded match.
    return mRandom() % count;
}

double Table::ThinkingTime() {
    return 0.6 + static_cast<double>(Pick(8)) / 10;
}

void Table::Reject(UserId user, RequestType request, const char* code, const char* reason) {
    // An error carries the type of the reply it replaces, the request's plus one: a Move (30) is
    // refused with 31.
    mOutbox(user, messages::Error(static_cast<int>(request) + 1, code, reason));
}

void Table::Broadcast(const Message& message) {
    for (const Player& player : mPlayers) {
        if (player.IsPlaying()) {
            mOutbox(player.id, message);
        }
    }
}

}  // namespace standin
