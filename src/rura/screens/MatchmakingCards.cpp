/*
 * Fills the cards of a matchmaking screen. The base card applies a seat's colours and asks for the
 * avatar through a signal that is handed the item to fill. The local player's card adds a styling
 * routine for its searching text, which runs until the card is disabled or set again; a joined
 * player's card can also glide to a new place.
 */
#include "rura/screens/MatchmakingCards.h"

#include "engine/core/Time.h"
#include "rura/screens/UiMatchMaking.h"
#include "rura/table/ColorData.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {

void MatchmakingCard::Describe(engine::Type<MatchmakingCard>& type) {
    type.Extends<UiBase>()
        .Field("_PlayerColorChoiceOuter", &MatchmakingCard::_PlayerColorChoiceOuter)
        .Field("_PlayerColorChoiceInner", &MatchmakingCard::_PlayerColorChoiceInner)
        .Field("_PlayerName", &MatchmakingCard::_PlayerName)
        .Field("_PlayerAvatar", &MatchmakingCard::_PlayerAvatar);
}

void MatchmakingCard::SetColor(const ColorData& colorData) {
    _PlayerColorChoiceInner->SetColor(colorData.original);
    _PlayerColorChoiceOuter->SetColor(colorData.light);
    _PlayerName->SetColor(colorData.original, colorData.dark);
}

void MatchmakingCard::SetAvatar(int avatarId) {
    mSigSetPlayerAvatar->Dispatch(avatarId, _PlayerAvatar, nullptr);
}

void UiMatchmakingLocalPlayerDetails::Describe(engine::Type<UiMatchmakingLocalPlayerDetails>& type) {
    type.Extends<MatchmakingCard>().Field("_SearchingForOpponentText",
                                          &UiMatchmakingLocalPlayerDetails::_SearchingForOpponentText);
}

void UiMatchmakingLocalPlayerDetails::SetLocalPlayerDetails(const ColorData& colorData) {
    Show();
    SetColor(colorData);
    SetAvatar(mGameDataModel->pHostsLastStart().avatarId);
    // Setting the card again would otherwise leave two styling routines working on the same text.
    StopAllRoutines();
    StartRoutine(SearchingForOpponentTextStyling(_SearchingForOpponentText));
}

void UiMatchmakingLocalPlayerDetails::OnDisable() {
    MatchmakingCard::OnDisable();
    StopAllRoutines();
}

void UiMatchmakingPlayerDetails::SetPlayerDetails(const PlayerDetails& player, const ColorData& colorData) {
    Show();
    SetColor(colorData);
    if (mGameDataModel->IsLocalPlayer(player.id)) {
        _PlayerName->SetLocaleText("you");
    } else {
        _PlayerName->SetText(player.name);
    }
    SetAvatar(player.avatarId);
}

void UiMatchmakingPlayerDetails::MoveAvatar(engine::Vec3 target) {
    StartRoutine(Approach(target));
}

// Each step covers a growing share of the distance that is left, not of the whole way. With frames
// of 0.1 s the shares are 0.4, 0.8 and 1.2, so 60% of the way remains after the first step and 12%
// after the second.
engine::Routine UiMatchmakingPlayerDetails::Approach(engine::Vec3 target) {
    constexpr float kMovesPerSecond = 4;
    const engine::Ref<engine::Transform> card = GetTransform();
    for (float share = 0; share < 1;) {
        share += kMovesPerSecond * engine::Time::Delta();
        card->SetWorldPosition(engine::Lerp(card->WorldPosition(), target, share));
        co_await engine::NextFrame();
    }
    // The last share can pass 1, so the card is finally set on the target itself.
    card->SetWorldPosition(target);
}

}  // namespace KestwoldGames::Rura
