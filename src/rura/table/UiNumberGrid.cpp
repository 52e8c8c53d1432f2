/*
 * Builds one numbered widget for each turn and keeps a sliding window of them visible. OnStart
 * creates the widgets from the table's turn count, SetCurrentTurn moves the window along, and the
 * two click handlers unfold and fold the strip by switching widgets on and off. CanDisableItem
 * decides what lies outside the window, which is measured from mCurrentTurn.
 */
#include "rura/table/UiNumberGrid.h"

#include "engine/canvas/Image.h"
#include "rura/table/Board.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {

void UiNumberGrid::Describe(engine::Type<UiNumberGrid>& type) {
    type.Extends<UiMenu>()
        .Field("_DefaultTurnColor", &UiNumberGrid::_DefaultTurnColor)
        .Field("_CurrentTurnColor", &UiNumberGrid::_CurrentTurnColor)
        .Field("_OldTurnColor", &UiNumberGrid::_OldTurnColor)
        .Field("_CloseBtn", &UiNumberGrid::_CloseBtn)
        .Field("mCurrentTurn", &UiNumberGrid::mCurrentTurn)
        .Field("mMaxElementInRaw", &UiNumberGrid::mMaxElementInRaw)
        .Method("OnClickViewMore", &UiNumberGrid::OnClickViewMore)
        .Method("OnClickClose", &UiNumberGrid::OnClickClose);
}

void UiNumberGrid::OnStart() {
    UiMenu::OnStart();
    _CloseBtn->Owner()->SetActive(false);
    mTurnNumbers.clear();
    // The turns of the board's own table: the host may since have started another.
    const auto board = GetComponentInParents<Board>();
    const int turns = mGameDataModel->pStartData(board ? board->pSocketId() : 0).totalTurn;
    for (int index = 0; index < turns; ++index) {
        const engine::Ref<UiItem> widget = AddWidget(std::to_string(index + 1));
        mTurnNumbers.push_back(widget);
        widget->SetColor(index < mCurrentTurn ? _OldTurnColor : _DefaultTurnColor);
        widget->Owner()->SetActive(!CanDisableItem(index));
    }
    if (const auto current = TurnWidget(mCurrentTurn)) {
        current->SetColor(_CurrentTurnColor);
    }
    AddWidgets(mTurnNumbers);
}

bool UiNumberGrid::CanDisableItem(int index) const {
    // Both ends belong to the window: with the current turn at 2 and a width of 7, indexes 2 to 9
    // stay, while 1 and 10 can go.
    return index < mCurrentTurn || index > mCurrentTurn + mMaxElementInRaw;
}

// May be called before OnStart: the strip is then empty, each lookup gives nothing, and the stored
// index is used when the widgets are made.
void UiNumberGrid::SetCurrentTurn(int index) {
    if (const auto old = TurnWidget(mCurrentTurn)) {
        old->Owner()->SetActive(false);
        old->SetColor(_OldTurnColor);
    }
    mCurrentTurn = index;
    if (const auto current = TurnWidget(index)) {
        current->SetColor(_CurrentTurnColor);
    }
    // The window moves by one: from 2 to 3, index 2 was hidden above and index 10 comes in here.
    // Near the end there is no such widget and the folded strip gets shorter.
    if (const auto last = TurnWidget(index + mMaxElementInRaw)) {
        last->Owner()->SetActive(true);
    }
}

void UiNumberGrid::OnClickViewMore() {
    for (const auto& widget : mTurnNumbers) {
        widget->Owner()->SetActive(true);
    }
    _CloseBtn->Owner()->SetActive(true);
}

void UiNumberGrid::OnClickClose() {
    for (int index = 0; index < std::ssize(mTurnNumbers); ++index) {
        if (CanDisableItem(index)) {
            mTurnNumbers[index]->Owner()->SetActive(false);
        }
    }
    _CloseBtn->Owner()->SetActive(false);
}

engine::Ref<UiItem> UiNumberGrid::TurnWidget(int index) const {
    return index >= 0 && index < std::ssize(mTurnNumbers) ? mTurnNumbers[index] : nullptr;
}

}  // namespace KestwoldGames::Rura
