#pragma once

#include <vector>

#include "rura/model/GameDataModel.h"
#include "ui/core/UiMenu.h"

namespace KestwoldGames::Rura {

/// A strip of a Numbered game's turn numbers, of the table of the board that carries it. Folded, it shows the
/// current turn and the next seven.
class UiNumberGrid : public UiMenu {
public:
    static void Describe(engine::Type<UiNumberGrid>& type);

    bool CanDisableItem(int index) const;
    /// `index` counts from 0.
    void SetCurrentTurn(int index);
    void OnClickViewMore();
    void OnClickClose();

protected:
    void OnStart() override;

private:
    /// Empty outside the strip.
    engine::Ref<UiItem> TurnWidget(int index) const;

    engine::Color _DefaultTurnColor;
    engine::Color _CurrentTurnColor;
    engine::Color _OldTurnColor;
    engine::Ref<UiItem> _CloseBtn;
    int mCurrentTurn = 0;
    int mMaxElementInRaw = 7;

    std::vector<engine::Ref<UiItem>> mTurnNumbers;
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
