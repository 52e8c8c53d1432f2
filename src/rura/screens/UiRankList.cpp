/*
 * Sizes a list panel to its rows. The view's height at creation is kept as that of a long list,
 * and a fit deferred to the end of the frame either restores it or shrinks the view to its grid.
 */
#include "rura/screens/UiRankList.h"

#include "engine/canvas/layout/Layout.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Scrollbar.h"

namespace KestwoldGames::Rura {

void UiRankList::Describe(engine::Type<UiRankList>& type) {
    type.Extends<UiMenu>().Field("_ScrollView", &UiRankList::_ScrollView);
}

void UiRankList::OnCreate() {
    UiMenu::OnCreate();
    mFullHeight = _ScrollView->Size().y;
}

void UiRankList::FitList(std::size_t rowCount) {
    StartRoutine(FitAtEndOfFrame(rowCount));
}

engine::Routine UiRankList::FitAtEndOfFrame(std::size_t rowCount) {
    constexpr std::size_t kRowsThatFit = 4;
    // By then the old rows are gone and the new ones laid out.
    co_await engine::EndOfFrame();
    // Four rows still count as short, so the view takes the grid's height with scrolling off; a
    // fifth brings back the full height and the scrollbar.
    const bool scrolls = rowCount > kRowsThatFit;
    _ScrollView->SetSize({_ScrollView->Size().x, scrolls ? mFullHeight : _Grid->Size().y});
    _Grid->SetAnchoredPosition({0, 0});

    const auto view = _ScrollView->GetComponent<engine::ScrollView>();
    view->SetEnabled(scrolls);
    if (const auto bar = view->GetScrollbar(engine::kVertical)) {
        bar->Owner()->SetActive(scrolls);
    }
    engine::Layout::RebuildNow(*_Panel);
}

}  // namespace KestwoldGames::Rura
