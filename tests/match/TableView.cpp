/*
 * Turns the running scene into plain answers for tests and holds it against the server's table.
 * Each question is put to the live scene anew and nothing is kept between calls, so an answer may
 * be out of date a frame later. Tokens are reached through the players on the latest active board,
 * texts through the canvases that show them. Differences joins the two sides: it checks the
 * playing seats token by token, then counts the whole board to catch tokens that belong to no such
 * seat.
 */
#include "match/TableView.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/text/Text.h"
#include "rura/screens/UiHomeBase.h"
#include "rura/screens/UiResult.h"
#include "rura/table/Cell.h"
#include "rura/table/Dice.h"
#include "rura/table/UiPlayer.h"
#include "standin/server/Table.h"
#include "ui/localization/Localization.h"
#include "ui/overlays/UiDialogBox.h"

namespace test::view {
namespace {

using engine::Ref;
using engine::SceneObject;

/// Boards and screens are roots; looking no deeper keeps this cheap enough to ask every frame.
template <class T>
Ref<T> LastRoot() {
    Ref<T> found;
    for (const engine::Transform* root : engine::Scene::Roots()) {
        const Ref<T> component = root->Owner()->IsActive() ? root->GetComponent<T>() : nullptr;
        // A later match replaces an earlier one, so of two active boards the one the scene lists
        // last wins.
        found = component ? component : found;
    }
    return found;
}

rura::RuramanList TokensInPlay() {
    rura::RuramanList tokens;
    const auto board = Board();
    // Without a board the condition fails at once and the list stays empty. Seats count from 1,
    // and a seat without a player is skipped.
    for (int seat = 1; board && seat <= rura::kSeatCount; ++seat) {
        if (const auto player = board->GetSeatPlayer(seat)) {
            tokens.insert(tokens.end(), player->pActiveRuramen().begin(), player->pActiveRuramen().end());
        }
    }
    return tokens;
}

// Gives the first node of that name in the order of the search. `root` is used unchecked, so
// callers test it first.
Ref<SceneObject> FindBelow(const Ref<SceneObject>& root, std::string_view name) {
    for (const auto& node : root->GetComponentsInChildren<engine::Transform>()) {
        if (node->Name() == name) {
            return node->Owner();
        }
    }
    return nullptr;
}

// Returns an empty string for a token in its place, else the end of a sentence that CompareSeat
// begins, as in "token 2 of seat 1, due on 14, is on 13". The first test also guards the later
// ones, which use the cell.
std::string TokenFault(int seat, int id, int cellIndex) {
    const auto token = Token(seat, id);
    if (!token || !token->Owner()->IsActive() || !token->pCell()) {
        return "is not shown";
    }
    const auto& cell = token->pCell();
    if (cell->pIndex() != cellIndex) {
        return fmt::format("is on {}", cell->pIndex());
    }
    // Token and cell each keep their own record of the other, so a token can name the right cell
    // while that cell's stack lacks it or holds it twice.
    if (std::count(cell->pRuramen().begin(), cell->pRuramen().end(), token) != 1) {
        return "is not in its cell's stack exactly once";
    }
    const float distance =
        glm::distance(token->GetTransform()->WorldPosition(), cell->GetTransform()->WorldPosition());
    // A token may stand up to two cell sizes from its cell's position before it counts as
    // misplaced.
    return distance > 2 * rura::Board::CellSize ? fmt::format("is drawn {} away", distance) : "";
}

// Needs a board, which Differences makes sure of. It adds to `found` and goes on, so one call can
// report several faults of a seat.
void CompareSeat(const standin::Table& table, const standin::Player& player,
                 std::vector<std::string>& found) {
    for (int id = 1; id <= standin::kTokenCount; ++id) {
        if (const std::string fault = TokenFault(player.seat, id, player.CellOf(id)); !fault.empty()) {
            found.push_back(
                fmt::format("token {} of seat {}, due on {}, {}", id, player.seat, player.CellOf(id), fault));
        }
    }
    const auto panel =
        Board()->GetSeatNodeData(player.seat)->_HomeBaseParent->GetComponentInChildren<rura::UiHomeBase>();
    const auto score = panel ? FindBelow(panel->Owner(), "Score") : nullptr;
    // The node must hold exactly one visible text, the number itself. A second text or a missing
    // panel is reported here too.
    if (!score || Texts(score) != std::vector{std::to_string(player.Score())}) {
        found.push_back(fmt::format("seat {} does not show the score {}", player.seat, player.Score()));
    }
    // In its last moments the timer on screen may run out ahead of the server's.
    const bool hasTurn =
        table.Phase() == standin::TablePhase::Playing && table.CurrentPlayer().id == player.id;
    // No turn is compared during the countdown, nor for the seat to move once less than 3 seconds
    // are left: at 2 seconds its timer may be running or not. The other seats are still held to a
    // stopped timer.
    const bool isDecided =
        table.Phase() != standin::TablePhase::Countdown && !(hasTurn && table.TurnTimeLeft() < 3);
    if (panel && isDecided && panel->IsTurnRunning() != hasTurn) {
        found.push_back(fmt::format("seat {} should {}have the turn", player.seat, hasTurn ? "" : "not "));
    }
}

}  // namespace

Ref<rura::Board> Board() {
    return LastRoot<rura::Board>();
}

Ref<rura::Ruraman> Token(int seat, int id) {
    for (const auto& token : TokensInPlay()) {
        if (static_cast<int>(token->pPlayer()->MySeatNo()) == seat && token->pId() == id) {
            return token;
        }
    }
    return nullptr;
}

rura::RuramanList OfferedTokens() {
    rura::RuramanList tokens = TokensInPlay();
    // TokensInPlay built this list for its caller, so erasing from it leaves the players' own
    // lists as they are.
    std::erase_if(tokens, [](const auto& token) { return !token->CanBeSelected(); });
    return tokens;
}

bool IsDiceWaiting() {
    const auto board = Board();
    // Says nothing of whose turn it is. Without a board, no dice is waiting.
    return board && !board->pDice()->IsDiceRolled();
}

bool IsAnyTokenInFlight() {
    const rura::RuramanList tokens = TokensInPlay();
    return std::any_of(tokens.begin(), tokens.end(),
                       [](const auto& token) { return token->IsHopping() || token->IsWalkingBack(); });
}

Ref<QuivaneGames::UiDialogBox> Dialog() {
    return QuivaneGames::UiBase::pExclusiveItem().As<QuivaneGames::UiDialogBox>();
}

bool ShowsResults() {
    return static_cast<bool>(LastRoot<rura::UiResult>());
}

std::vector<std::string> Texts(const Ref<SceneObject>& root) {
    std::vector<std::string> texts;
    for (const auto& text :
         root ? root->GetComponentsInChildren<engine::Text>() : engine::Scene::FindAll<engine::Text>()) {
        const auto canvas = text->GetComponentInParents<engine::Canvas>();
        // A text under no canvas is left out, as is one whose canvas is disabled.
        if (text->IsRunning() && canvas && canvas->IsEnabled()) {
            texts.push_back(text->GetText());
        }
    }
    return texts;
}

bool Shows(std::string_view text) {
    const std::vector<std::string> texts = Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
}

bool ShowsKey(const std::string& key) {
    const std::string text = QuivaneGames::Localization::Get(key);
    // "Hi {0}" is looked for as "Hi ". The search for the brace starts at position 1, since a text
    // that opens with a placeholder would otherwise be cut to nothing, and Shows finds an empty
    // string in any text.
    return Shows(text.substr(0, text.find('{', 1)));
}

Ref<SceneObject> Find(std::string_view rootPath, std::string_view name) {
    const auto root = engine::Scene::Find(rootPath);
    return root ? FindBelow(root, name) : nullptr;
}

std::vector<std::string> Differences(const standin::Table& table) {
    if (!Board()) {
        return {"there is no board"};
    }
    std::vector<std::string> found;
    std::size_t expected = 0;
    for (const standin::Player& player : table.Players()) {
        if (player.IsPlaying()) {
            CompareSeat(table, player, found);
            expected += standin::kTokenCount;
        }
    }
    std::size_t stacked = 0;
    for (const auto& cell : Board()->GetComponentsInChildren<rura::Cell>()) {
        stacked += cell->pRuramen().size();
    }
    const std::size_t visible = Board()->GetComponentsInChildren<rura::Ruraman>().size();
    // The checks per seat look up the tokens that are due and cannot notice one too many. Two
    // playing seats with four tokens each expect 8, so a ninth left on a cell makes `stacked` 9
    // and is reported here.
    if (visible != expected || stacked != expected) {
        found.push_back(
            fmt::format("{} tokens are visible and {} on cells, not {}", visible, stacked, expected));
    }
    return found;
}

}  // namespace test::view
