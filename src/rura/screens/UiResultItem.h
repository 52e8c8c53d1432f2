#pragma once

#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {

/// Whether the player won anything, in either currency.
bool HasPrize(const PlayerScoreCardData& card);

/// One player's row of the results.
class UiResultItem : public UiItem {
public:
    static void Describe(engine::Type<UiResultItem>& type);

    void Init(const PlayerScoreCardData& playerScoreCard, const engine::Ref<engine::Sprite>& ribbionSprite);

private:
    engine::Ref<UiItem> _Rank;
    engine::Ref<UiItem> _Name;
    engine::Ref<UiItem> _Score;
    engine::Ref<UiItem> _PrizeValue;
    /// Stands in for the score of a player who did not finish, or has not yet.
    engine::Ref<UiItem> _LostText;
    engine::Ref<UiItem> _Avatar;

    InjectSignal<SigSetPlayerAvatar> mSigSetPlayerAvatar{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
