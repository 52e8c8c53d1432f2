/*
 * Keeps one table of the real module alive across inputs and lets a fuzz target feed it text, as
 * the host or as the server, then question it. Each feed runs some frames, and the answers come
 * from the module's state, the two logs and the messages kept for the host. What one input leaves
 * behind meets the next, so a target brings the table back to play and calls Forget before it
 * returns.
 */
#include "fuzz/LiveTable.h"

#include "foundation/QzDebug.h"
#include "fuzz/Fuzz.h"
#include "rura/flow/GameSignals.h"
#include "ui/overlays/UiDialogBox.h"

namespace fuzz {

namespace rura = test::view::rura;
namespace view = test::view;

LiveTable& LiveTable::Get() {
    // Never destroyed, like the engine's own state that it holds.
    static LiveTable& table = *[] {
        engine::Log::SetEcho(false);
        auto* made = new LiveTable;
        made->StartMatch(4);
        Require(made->IsLive(), "the table is in play");
        // Drops what the start itself logged and sent, so that the first input answers only for
        // its own traces.
        made->Forget();
        return made;
    }();
    return table;
}

LiveTable::LiveTable() {
    // Turns never time out, so the server stands still while the module reads what it is sent.
    mRules.matchTime = mRules.turnTime = 80000;
    mFrameSeconds = 0.25;
    // Set before StartMatch runs, so that the first "Init" already carries the token.
    mInit["cookie"] = mInit["cookie"].AsString() + "; token=" + kSessionToken;
}

void LiveTable::FromHost(const std::string& text) {
    mModule->SendMessage(text);
    RunFor(2);
}

void LiveTable::FromServer(const std::string& text) {
    mNetwork->Inject(text);
    RunFrame();
}

bool LiveTable::Settle() {
    // A table that has ended counts as settled; the caller asks IsLive to tell the two apart.
    return RunUntil([this] { return !IsLive() || IsQuiet(); }, 200);
}

bool LiveTable::IsLive() const {
    const auto& tables = Bound<rura::GameDataModel>()->serverGameData.pTables();
    return tables.size() == 1 && mNetwork->IsConnected() && !view::Dialog() &&
           tables.begin()->second->gameState == rura::GameState::InGame;
}

void LiveTable::SignInAgain() {
    SendToModule("Init", mInit.Dump());
}

void LiveTable::Restart() {
    // Leaving a table can bring up another dialog, so the round repeats until none is left.
    do {
        while (const auto box = view::Dialog()) {
            box->pBtnOkay()->PerformClick();
            RunFrame();
        }
        for (const auto& [socketId, table] : Bound<rura::GameDataModel>()->serverGameData.pTables()) {
            Bound<rura::SigBackToLobby>()->Dispatch(socketId);
        }
        RunFor(4);
    } while (view::Dialog());
    mGameStart["tableId"] = 0;
    StartGame(4);
    Require(RunUntil([this] { return IsLive() && IsQuiet(); }), "the table is in play again");
}

bool LiveTable::ShowsTheServersState() {
    // The count moves the tokens on each call, so a screen left from the call before does not
    // pass: 8 gives 1, 8, 8, 0 and 9 gives 2, 9, 9, 0.
    ++mPlaced;
    Table().PlaceTokens(1, {mPlaced % 7, mPlaced % 23, mPlaced % 51, 0});
    RunFrame();
    return RunUntil([this] { return IsQuiet(); }) && view::Differences(Table()).empty();
}

bool LiveTable::Revealed(const std::string& text) const {
    return mLog.Contains(text) || QuivaneGames::QzDebug::GetLogString().find(text) != std::string::npos ||
           std::ranges::any_of(mHostMessages, [&](const std::string& message) {
               return message.find(text) != std::string::npos;
           });
}

bool LiveTable::HasFaulted() const {
    return mLog.Contains("DeadReference");
}

void LiveTable::Forget() {
    mLog.Clear();
    mHostMessages.clear();
}

}  // namespace fuzz
