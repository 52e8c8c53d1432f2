#pragma once

#include "rura/flow/GameSignals.h"
#include "ui/core/UiItem.h"

namespace KestwoldGames::Rura {

/// The bubble over a token that says how far it has come. Bind the end of its "Out" entry to
/// `DisableGameObject`.
class UiScoreBox : public UiItem {
public:
    static void Describe(engine::Type<UiScoreBox>& type);

    void Init(SocketId socketId) { mSocketId = socketId; }
    /// Shows the number for two seconds, or until the next touch or roll.
    void SetDetails(int score);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnRollDiceResponse(const SM_RollDice& reply);
    void PlayUnlessPlaying(const std::string& entry);
    void Dismiss();

    /// Has the entries "In" and "Out".
    engine::Ref<UiItem> _ScoreBox;

    SocketId mSocketId = 0;
    /// The touch that brought the box up must not also dismiss it.
    std::int64_t mShownInFrame = -1;

    InjectSignal<SigRollDiceResponse> mSigRollDiceResponse{this};
};

}  // namespace KestwoldGames::Rura
