#include "rura/flow/TableCursor.h"

#include "support/UiTest.h"
#include "ui/overlays/UiLoadingCursor.h"

namespace KestwoldGames::Rura {
namespace {

using TableCursorTest = test::UiTest;

/// A wait that begins twice holds one count; a cursor made since, as by the next module, holds none of the
/// table's, so the next wait shows it.
TEST_F(TableCursorTest, HoldsOneCountOnTheCursorThatTookIt) {
    Start();
    TableCursor::Show(true);
    TableCursor::Show(true);
    UiLoadingCursor::Show(true);
    TableCursor::Show(false);
    EXPECT_TRUE(UiLoadingCursor::IsActive()) << "another user's count is kept";
    UiLoadingCursor::Show(false);
    EXPECT_FALSE(UiLoadingCursor::IsActive());

    TableCursor::Show(true);
    UiLoadingCursor::Destroy();
    RunFrames();
    TableCursor::Show(true);
    EXPECT_TRUE(UiLoadingCursor::IsActive()) << "the wait shows on the new cursor";
    TableCursor::Show(false);
    EXPECT_FALSE(UiLoadingCursor::IsActive());
}

}  // namespace
}  // namespace KestwoldGames::Rura
