/*
 * Shows short pop-ups on the board in answer to game signals. A six and a capture both lead
 * straight to the extra-move pop-up, which also reports an analytics event. A token reaching home
 * shows its own pop-up first and then takes the same extra-move path. Each pop-up is a routine
 * that runs across frames, so the signal handlers return at once.
 */
#include "rura/screens/ToastMessagePopUp.h"

#include "ui/anim/UiAnim.h"

namespace KestwoldGames::Rura {

namespace {

constexpr float kShownSeconds = 1.2F;
constexpr float kClosingSeconds = 0.3F;
constexpr float kSecondsBetweenPopUps = 0.1F;

engine::Routine PopUp(engine::Ref<UiAnim> popUp) {
    popUp->Owner()->SetActive(true);
    popUp->Play(UiAnim::InAnim);
    co_await engine::WaitSeconds(kShownSeconds);
    popUp->Play(UiAnim::OutAnim);
    // The object must stay active while "Out" plays; deactivating it sooner would cut the closing
    // animation short.
    co_await engine::WaitSeconds(kClosingSeconds);
    popUp->Owner()->SetActive(false);
}

}  // namespace

void ToastMessagePopUp::Describe(engine::Type<ToastMessagePopUp>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_ExtraMove", &ToastMessagePopUp::_ExtraMove)
        .Field("_RuramenHomeReach", &ToastMessagePopUp::_RuramenHomeReach);
}

void ToastMessagePopUp::OnCreate() {
    BaseBehaviour::OnCreate();
    mSigShowToastOnDiceSix->AddListener({this, &ToastMessagePopUp::ShowExtraMove});
    mSigRuramenOnKill->AddListener({this, &ToastMessagePopUp::ShowExtraMove});
    mSigRuramenHomeReach->AddListener({this, &ToastMessagePopUp::ShowHomeReached});
}

void ToastMessagePopUp::OnDestroy() {
    mSigShowToastOnDiceSix->RemoveListener({this, &ToastMessagePopUp::ShowExtraMove});
    mSigRuramenOnKill->RemoveListener({this, &ToastMessagePopUp::ShowExtraMove});
    mSigRuramenHomeReach->RemoveListener({this, &ToastMessagePopUp::ShowHomeReached});
    BaseBehaviour::OnDestroy();
}

void ToastMessagePopUp::ShowExtraMove() {
    StartRoutine(PopUp(_ExtraMove));
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent, AnalyticEventName::rura_extra_turn,
                                    mSocketId);
}

void ToastMessagePopUp::ShowHomeReached() {
    StartRoutine(HomeReachedThenExtraMove());
}

engine::Routine ToastMessagePopUp::HomeReachedThenExtraMove() {
    // Waits for the whole first pop-up, so the extra move appears 1.2 + 0.3 + 0.1 = 1.6 seconds
    // after the token gets home, and its analytics event is sent only then.
    co_await PopUp(_RuramenHomeReach);
    co_await engine::WaitSeconds(kSecondsBetweenPopUps);
    ShowExtraMove();
}

}  // namespace KestwoldGames::Rura
