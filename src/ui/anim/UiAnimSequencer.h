#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

class UiAnim;

/// Starts the same entry on several players, one after another.
class UiAnimSequencer : public engine::Component {
public:
    /// When the sequence starts; a Custom one starts only when it is asked to.
    enum class EventType { Created, FirstFrame, Enabled, Custom };

    static void Describe(engine::Type<UiAnimSequencer>& type);

    /// Starts the sequence if that is its event.
    void Play(EventType inEvent);
    void StartPlaying();
    void TriggerEvent() { _OnAnimDone.Invoke(); }

    float _StartDelay = 0;
    float _SequenceDelay = 0.5F;
    std::string _AnimName;
    EventType _EventType = EventType::Created;
    std::vector<engine::Ref<UiAnim>> _Anims;
    /// Raised `_SequenceDelay` after the last player has started.
    engine::Event<> _OnAnimDone;

protected:
    void OnCreate() override { Play(EventType::Created); }
    void OnEnable() override { Play(EventType::Enabled); }
    void OnStart() override { Play(EventType::FirstFrame); }
};

/// Plays an entry again each time it has ended, after a pause.
class UiAnimLoopDelay : public engine::Component {
public:
    static void Describe(engine::Type<UiAnimLoopDelay>& type);

    void PlayAnim();
    void OnAnimationDone(const engine::Ref<UiAnim>& anim, const std::string& animName);

    /// By default the object's own.
    engine::Ref<UiAnim> _UiAnim;
    int _LoopDelay = 0;
    /// Without it, something else has to start the first run.
    bool _IsInitialDelayRequired = false;
    int _InitialDelay = 0;
    /// By default the player's default entry.
    std::string _AnimName;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace QuivaneGames::UI
