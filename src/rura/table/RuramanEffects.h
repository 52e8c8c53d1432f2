/*
 * A scene component that listens to three token signals and answers them with audio or particles.
 * Describe registers its audio entries and its two particle effects as fields, and the injected
 * signals are connected from OnCreate to OnDestroy.
 */
#pragma once

#include "app/BaseBehaviour.h"
#include "content/audio/AudioVars.h"
#include "rura/flow/GameSignals.h"

namespace engine {
class ParticleEffect;
}

namespace KestwoldGames::Rura {

/// Plays the tokens' sounds and particles. The game scene has one.
class RuramanEffects : public BaseBehaviour {
public:
    static void Describe(engine::Type<RuramanEffects>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPlayRuramanSound(RuramanSFXType ruramanSoundsType);
    void OnPlayKillEffect(const engine::Ref<engine::Transform>& rectTransform);
    void OnPlayerLeftEffect(const engine::Ref<engine::Transform>& rectTransform, HomeBaseType homeBaseType);

    // Used in place, not cloned: one object serves every kill and is moved to the token first.
    engine::Ref<engine::ParticleEffect> uiPariticleRuramanKill;
    AudioVars mMove;
    AudioVars mSafeBox;
    AudioVars mOpponentCapture;
    AudioVars mReachHome;
    /// Cloned for each token that vanishes.
    engine::Ref<engine::ParticleEffect> uiPariticleRuramanLeft;

    InjectSignal<SigPlayRuramanSFX> mSigPlayRuramanSound{this};
    InjectSignal<SigPlayRuramanKillPratical> mSigPlayRuramanKillPratical{this};
    InjectSignal<SigPlayerLeft> mSigPlayerLeft{this};
};

}  // namespace KestwoldGames::Rura
