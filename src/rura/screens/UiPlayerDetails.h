#pragma once

#include <memory>

#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/core/UiBase.h"

namespace engine {
class Image;
}

namespace KestwoldGames::Rura {

class UiPlayer;
class UiSkipTurnHandler;

/// The card beside a seat: avatar, name and missed turns. It stays hidden while nobody sits there.
class UiPlayerDetails : public UiBase {
public:
    static void Describe(engine::Type<UiPlayerDetails>& type);

    /// Runs at every seat layout, and undoes the look of a player who has gone.
    void Init(SocketId socketId, const engine::Ref<UiPlayer>& ownerPlayer);
    /// Shows that the seat's player has gone.
    void OnGameEnd();
    void OnSkipTurnInformationClick();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowName();
    void ShowMissedTurns();
    void OnPlayerTimedOut(const SM_PlayerTimedOut& timedOut);
    void OnPlayerKicked(const SM_PlayerKicked& kicked);
    void OnPlayerLeft(const SM_PlayerLeftGameTable& left);
    void OnPlayerGone(const SM_PlayerPacket& packet);

    engine::Ref<UiItem> _PlayerProfile;
    engine::Ref<UiItem> _TurnLabel;
    engine::Ref<UiItem> _PlayerName;
    engine::Ref<engine::Image> _PlayerLeftProfileOverly;
    engine::Ref<UiItem> _SkipTurnInfoButton;
    engine::Ref<UiSkipTurnHandler> _SkipTurnHandler;

    SocketId mSocketId = 0;
    /// The details rather than the seat player, which is destroyed when its player leaves.
    std::shared_ptr<PlayerDetails> mOwnerPlayer = std::make_shared<PlayerDetails>();

    InjectModel<GameDataModel> mGameDataModel{this};
    InjectSignal<SigTurnSkipped> mSigTurnSkipped{this};
    InjectSignal<SigSetPlayerAvatar> mSigSetPlayerAvatar{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectSignal<SigPlayerTimedOutBroadcast> mSigPlayerTimedOutBroadcast{this};
    InjectSignal<SigPlayerKickedBroadcast> mSigPlayerKickedBroadcast{this};
    InjectSignal<SigPlayerLeftBroadcast> mSigPlayerLeftBroadcast{this};
};

}  // namespace KestwoldGames::Rura
