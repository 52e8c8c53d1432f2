#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "rura/table/Board.h"
#include "rura/table/Ruraman.h"

namespace standin {
class Table;
}
namespace QuivaneGames::UI {
class UiDialogBox;
}

/// Reads what the player can see.
namespace test::view {

namespace rura = KestwoldGames::Rura;

/// The board that was made last; empty when there is none.
engine::Ref<rura::Board> Board();
/// Empty when the seat does not show that token.
engine::Ref<rura::Ruraman> Token(int seat, int id);
/// The local tokens that bob, waiting to be chosen.
rura::RuramanList OfferedTokens();
bool IsDiceWaiting();
bool IsAnyTokenInFlight();

/// The dialog box on top; empty when none is open.
engine::Ref<QuivaneGames::UiDialogBox> Dialog();
bool ShowsResults();
/// The texts on the screen, or those at and below `root`.
std::vector<std::string> Texts(const engine::Ref<engine::SceneObject>& root = nullptr);
/// Whether one of those contains `text`.
bool Shows(std::string_view text);
/// The same for the localised text of `key`, up to its first placeholder.
bool ShowsKey(const std::string& key);
/// The active object called `name` at any depth below the one at `rootPath`; empty when there is none.
engine::Ref<engine::SceneObject> Find(std::string_view rootPath, std::string_view name);

/// One line for each way in which the tokens, the scores and the turn on screen differ from the server's.
std::vector<std::string> Differences(const standin::Table& table);

}  // namespace test::view
