/*
 * Builds a number grid for a match of 20 turns and reads the first and last number it shows while
 * folded, unfolded and folded again. The turn count is bound before the grid is built, and two
 * frames run before the first reading.
 */
#include "rura/table/UiNumberGrid.h"

#include "rura/RuraTypes.h"
#include "support/UiTest.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {
namespace {

using NumberGrid = test::UiTest;

TEST_F(NumberGrid, ShowsEightTurnsUntilItIsUnfolded) {
    RegisterRuraTypes();
    Start([](test::TestBindings& bindings) {
        bindings.BindModel<GameDataModel>()->gameStartData = {.totalTurn = 20};
    });
    const auto grid =
        Build(
            R"({"components": {"UiNumberGrid": {"_Template": "Turn", "_Grid": "Grid", "_CloseBtn": "Close"}},
        "children": [{"name": "Turn", "components": {"UiItem": {}, "Text": {}}}, {"name": "Grid"},
                     {"name": "Close", "components": {"UiItem": {}}}]})",
            MakeCanvas())
            ->GetComponent<UiNumberGrid>();
    const auto shown = [&] {
        const auto turns = grid->GetChildren<UiItem>(false);
        return turns.front()->GetText() + "-" + turns.back()->GetText();
    };
    RunFrames(2);
    EXPECT_EQ(shown(), "1-8");
    // The window of eight starts one past the given value, so 1 shows 2 to 9.
    grid->SetCurrentTurn(1);
    EXPECT_EQ(shown(), "2-9");
    grid->OnClickViewMore();
    EXPECT_EQ(shown(), "1-20");
    // Closing folds back to the window of the current turn, not to the first eight.
    grid->OnClickClose();
    EXPECT_EQ(shown(), "2-9");
}

}  // namespace
}  // namespace KestwoldGames::Rura
