#pragma once

#include "app/BaseBehaviour.h"
#include "rura/flow/GameSignals.h"

namespace QuivaneGames::UI {
class UiAnim;
}

namespace KestwoldGames::Rura {

/// The board's pop-ups for an extra move and for a token that has reached home.
class ToastMessagePopUp : public BaseBehaviour {
public:
    static void Describe(engine::Type<ToastMessagePopUp>& type);

    void Init(SocketId socketId) { mSocketId = socketId; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowExtraMove();
    void ShowHomeReached();
    engine::Routine HomeReachedThenExtraMove();

    /// Each on a pop-up of its own, with the entries "In" and "Out".
    engine::Ref<UiAnim> _ExtraMove;
    engine::Ref<UiAnim> _RuramenHomeReach;

    SocketId mSocketId = 0;

    InjectSignal<SigShowToastOnDiceSix> mSigShowToastOnDiceSix{this};
    InjectSignal<SigRuramenHomeReach> mSigRuramenHomeReach{this};
    InjectSignal<SigRuramenOnKill> mSigRuramenOnKill{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
};

}  // namespace KestwoldGames::Rura
