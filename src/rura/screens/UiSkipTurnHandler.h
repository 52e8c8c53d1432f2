#pragma once

#include "rura/model/GameDataModel.h"
#include "ui/core/UiMenu.h"

namespace KestwoldGames::Rura {

/// A seat card's row of dots, one for each turn that its player may miss.
class UiSkipTurnHandler : public UiMenu {
public:
    static void Describe(engine::Type<UiSkipTurnHandler>& type);

    /// Adds the dots that are still lacking.
    void Init(SocketId socketId);
    /// Turns the first `skippedTurns` dots red; none ever turns green again.
    void OnSkippedTurn(int skippedTurns, PlayerId id);

private:
    int MaxMissedTurnCount() const;

    engine::Color _GreenColor;
    engine::Color _RedColor;

    std::vector<engine::Ref<UiItem>> mMissedTurnDots;
    SocketId mSocketId = -1;

    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
