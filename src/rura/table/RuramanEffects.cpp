/*
 * Turns three signals into sounds and particles: a sound request picks one of four audio entries,
 * a kill moves one shared particle effect to the token and plays it, and a departure plays a clone
 * of another effect. OnCreate adds the listeners and OnDestroy takes the same ones off, so the
 * object answers signals only between the two.
 */
#include "rura/table/RuramanEffects.h"

#include "engine/canvas/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "foundation/QzDebug.h"

namespace KestwoldGames::Rura {
namespace {

std::optional<engine::Color32> LeaveColor(HomeBaseType homeBaseType) {
    switch (homeBaseType) {
        case HomeBaseType::Yellow:
            return {{255, 255, 0, 255}};
        case HomeBaseType::Green:
            return {{0, 255, 0, 255}};
        case HomeBaseType::Blue:
            return {{0, 188, 255, 255}};
        case HomeBaseType::Red:
            return {{255, 0, 0, 255}};
        default:
            // The caller then sets no colour, and the clone keeps the one it was made with.
            return std::nullopt;
    }
}

}  // namespace

void RuramanEffects::Describe(engine::Type<RuramanEffects>& type) {
    type.Extends<BaseBehaviour>()
        .Field("uiPariticleRuramanKill", &RuramanEffects::uiPariticleRuramanKill)
        .Field("mMove", &RuramanEffects::mMove)
        .Field("mSafeBox", &RuramanEffects::mSafeBox)
        .Field("mOpponentCapture", &RuramanEffects::mOpponentCapture)
        .Field("mReachHome", &RuramanEffects::mReachHome)
        .Field("uiPariticleRuramanLeft", &RuramanEffects::uiPariticleRuramanLeft);
}

void RuramanEffects::OnCreate() {
    BaseBehaviour::OnCreate();
    mSigPlayRuramanSound->AddListener({this, &RuramanEffects::OnPlayRuramanSound});
    mSigPlayRuramanKillPratical->AddListener({this, &RuramanEffects::OnPlayKillEffect});
    mSigPlayerLeft->AddListener({this, &RuramanEffects::OnPlayerLeftEffect});
}

// Each removal repeats the object and method pair that OnCreate added; a listener added there
// needs its removal here.
void RuramanEffects::OnDestroy() {
    mSigPlayRuramanSound->RemoveListener({this, &RuramanEffects::OnPlayRuramanSound});
    mSigPlayRuramanKillPratical->RemoveListener({this, &RuramanEffects::OnPlayKillEffect});
    mSigPlayerLeft->RemoveListener({this, &RuramanEffects::OnPlayerLeftEffect});
    BaseBehaviour::OnDestroy();
}

void RuramanEffects::OnPlayRuramanSound(RuramanSFXType ruramanSoundsType) {
    switch (ruramanSoundsType) {
        case RuramanSFXType::Move:
            mMove.Play();
            break;
        case RuramanSFXType::SafeBox:
            mSafeBox.Play();
            break;
        case RuramanSFXType::OpponentCapture:
            mOpponentCapture.Play();
            break;
        case RuramanSFXType::ReachedHome:
            mReachHome.Play();
            break;
        default:
            QzDebug::LogException("Sound Type not implemented!");
    }
}

void RuramanEffects::OnPlayKillEffect(const engine::Ref<engine::Transform>& rectTransform) {
    // The effect is moved before it plays; a second kill moves and plays the same object again.
    uiPariticleRuramanKill->GetTransform()->SetWorldPosition(rectTransform->WorldPosition());
    uiPariticleRuramanKill->Play();
}

void RuramanEffects::OnPlayerLeftEffect(const engine::Ref<engine::Transform>& rectTransform,
                                        HomeBaseType homeBaseType) {
    // Several tokens can vanish together, since UiPlayer::PlayerLeft tells them in one loop, so
    // each gets a clone of its own.
    const auto effect =
        engine::Clone(uiPariticleRuramanLeft, uiPariticleRuramanLeft->GetTransform()->Parent());
    effect->Owner()->SetActive(true);
    effect->GetTransform()->SetWorldPosition(rectTransform->WorldPosition());
    if (const auto color = LeaveColor(homeBaseType)) {
        effect->SetColor(*color);
    }
    effect->Play();
    // A duration of 2 gives a delay of 3: the clone outlasts its effect by a margin and then goes,
    // so departures leave no objects behind.
    engine::Destroy(effect->Owner(), effect->duration + 1);
}

}  // namespace KestwoldGames::Rura
