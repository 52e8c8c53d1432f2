#pragma once

#include "app/TimerSignals.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "ui/core/UiBase.h"

namespace engine {
class Sprite;
}

namespace KestwoldGames::Rura {

/// Counts a fresh game in: shows its sprites from the last to the first, one for each run of an animation.
class UiGameStartCountDown : public UiBase {
public:
    static void Describe(engine::Type<UiGameStartCountDown>& type);

    /// Bind this to the end of the "In" entry of `_CountDownAnim`.
    void OnCountdownAnimDone();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

private:
    void OnPlayGameStartAnim();
    bool IsFreshStart() const;

    AudioVars _GameStartCountDownSfx;
    engine::Ref<UiItem> _CountDownAnim;
    std::vector<engine::Ref<engine::Sprite>> _CountDownAnimContents;

    std::size_t index = 0;

    InjectSignal<SigPlayGameStartAnim> mSigPlayGameStartAnim{this};
    InjectSignal<SigTimerRegister> mSigTimerRegister{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
