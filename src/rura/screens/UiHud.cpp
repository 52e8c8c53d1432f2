#include "rura/screens/UiHud.h"

#include "foundation/text/Format.h"
#include "foundation/text/Strings.h"
#include "rura/model/GameUtilities.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {

void UiHud::Describe(engine::Type<UiHud>& type) {
    type.Extends<UiBase>()
        .Field("_Prize", &UiHud::_Prize)
        .Field("_PrizeCaption", &UiHud::_PrizeCaption)
        .Field("_GameMode", &UiHud::_GameMode)
        .Field("_NumOfPlayer", &UiHud::_NumOfPlayer)
        .Field("_GameId", &UiHud::_GameId);
}

void UiHud::SetValues() {
    const auto table = mGameDataModel->serverGameData.GetGameData(mSocketId);
    if (!table) {
        return;
    }
    const GameStartData& start = mGameDataModel->pStartData(mSocketId);
    if (start.isPracticeGame) {
        _Prize->SetLocaleText("practice");
    } else {
        _Prize->SetTextIfNotNull(
            GameUtilities::GetEntryFeeOrPrizeText(table->newVirtualPrizePool, table->newCashPrizePool));
    }
    if (_PrizeCaption) {
        _PrizeCaption->SetActive(!start.isPracticeGame);
    }
    _GameMode->SetLocaleText(Strings::ToLower(ToText(start.gameType)));
    _NumOfPlayer->SetText(static_cast<int>(table->players.size()), false);
    _GameId->TextFormat("match_id", {table->gameId, "#E4F1FF"});
}

}  // namespace KestwoldGames::Rura
