/*
 * Fills one row of the results from a score card: rank, avatar, name, prize, and either the score
 * or a text that says why there is none. HasPrize is a free function shared with the results
 * screen, so the row and the choice of winner follow the same test.
 */
#include "rura/screens/UiResultItem.h"

#include "foundation/text/Format.h"
#include "rura/model/GameUtilities.h"
#include "ui/localization/Localization.h"

namespace KestwoldGames::Rura {

namespace {

const char* ReasonKey(GameEndReason reason) {
    switch (reason) {
        case GameEndReason::PlayerLeft:
            return "game_end_reason_player_left";
        case GameEndReason::TimedOut:
            return "game_end_reason_timed_out";
        case GameEndReason::Lost:
            return "game_end_reason_lost";
        // Also covers None, which gets here when the player's result is still Running.
        default:
            return "game_end_reason_running";
    }
}

}  // namespace

bool HasPrize(const PlayerScoreCardData& card) {
    return card.winReal > 0 || card.winVirtual > 0;
}

void UiResultItem::Describe(engine::Type<UiResultItem>& type) {
    type.Extends<UiItem>()
        .Field("_Rank", &UiResultItem::_Rank)
        .Field("_Name", &UiResultItem::_Name)
        .Field("_Score", &UiResultItem::_Score)
        .Field("_PrizeValue", &UiResultItem::_PrizeValue)
        .Field("_LostText", &UiResultItem::_LostText)
        .Field("_Avatar", &UiResultItem::_Avatar);
}

void UiResultItem::Init(const PlayerScoreCardData& playerScoreCard,
                        const engine::Ref<engine::Sprite>& ribbionSprite) {
    const PlayerScoreCardData& card = playerScoreCard;
    _Rank->SetSprite(ribbionSprite);
    // A rank of 0 means no place yet to show, so the ribbon gets a dash.
    _Rank->SetText(card.rank == 0 ? "-" : ToText(card.rank));
    mSigSetPlayerAvatar->Dispatch(card.avatarId, _Avatar, nullptr);
    _Name->SetText(mGameDataModel->IsLocalPlayer(card.playerId) ? Localization::Get("you") : card.playerName);

    // Both conditions are needed: a player who left has a reason and shows that, while one still
    // playing has no reason but is Running. Exactly one of score and text is visible.
    const bool finished =
        card.gameEndReason == GameEndReason::None && card.playerResult != PlayerResult::Running;
    _Score->SetVisibility(finished);
    _Score->TextFormat("score_x", {card.score});
    _LostText->SetVisibility(!finished);
    _LostText->SetText(finished ? std::string() : Localization::Get(ReasonKey(card.gameEndReason)));

    _PrizeValue->SetVisibility(true);
    _PrizeValue->SetText(HasPrize(card) ? GameUtilities::GetEntryFeeOrPrizeText(card.winVirtual, card.winReal)
                                        : "-");
}

}  // namespace KestwoldGames::Rura
