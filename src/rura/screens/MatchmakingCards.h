#pragma once

#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/core/UiBase.h"

namespace KestwoldGames::Rura {

struct ColorData;

/// A player's avatar and name in their seat colour, for a matchmaking screen that shows who has joined.
class MatchmakingCard : public UiBase {
public:
    static void Describe(engine::Type<MatchmakingCard>& type);

    void SetColor(const ColorData& colorData);

protected:
    void SetAvatar(int avatarId);

    engine::Ref<UiItem> _PlayerName;
    InjectModel<GameDataModel> mGameDataModel{this};

private:
    engine::Ref<UiItem> _PlayerColorChoiceOuter;
    engine::Ref<UiItem> _PlayerColorChoiceInner;
    engine::Ref<UiItem> _PlayerAvatar;

    InjectSignal<SigSetPlayerAvatar> mSigSetPlayerAvatar{this};
};

/// The local player's card, with a searching line of its own.
class UiMatchmakingLocalPlayerDetails : public MatchmakingCard {
public:
    static void Describe(engine::Type<UiMatchmakingLocalPlayerDetails>& type);

    void SetLocalPlayerDetails(const ColorData& colorData);

protected:
    void OnDisable() override;

private:
    engine::Ref<UiItem> _SearchingForOpponentText;
};

/// The card of a player who has joined.
class UiMatchmakingPlayerDetails : public MatchmakingCard {
public:
    void SetPlayerDetails(const PlayerDetails& player, const ColorData& colorData);
    /// Eases the card to a world position in about a quarter of a second.
    void MoveAvatar(engine::Vec3 target);

private:
    engine::Routine Approach(engine::Vec3 target);
};

}  // namespace KestwoldGames::Rura
