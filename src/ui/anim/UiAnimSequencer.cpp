/*
 * Two components that time the plays of `UiAnim` players: one staggers an entry over a list of
 * players, the other plays an entry again after a pause. The first hands each player a growing
 * delay, the second waits for the player's done event, and both use `CallAfter` for their own
 * later step.
 */
#include "ui/anim/UiAnimSequencer.h"

#include "ui/anim/UiAnim.h"

namespace QuivaneGames::UI {

void UiAnimSequencer::Describe(engine::Type<UiAnimSequencer>& type) {
    type.Extends<engine::Component>()
        .Field("_StartDelay", &UiAnimSequencer::_StartDelay)
        .Field("_SequenceDelay", &UiAnimSequencer::_SequenceDelay)
        .Field("_AnimName", &UiAnimSequencer::_AnimName)
        .Field("_EventType", &UiAnimSequencer::_EventType)
        .Field("_Anims", &UiAnimSequencer::_Anims)
        .Field("_OnAnimDone", &UiAnimSequencer::_OnAnimDone)
        .Method("Play", &UiAnimSequencer::Play)
        .Method("StartPlaying", &UiAnimSequencer::StartPlaying)
        .Method("TriggerEvent", &UiAnimSequencer::TriggerEvent);
}

void UiAnimSequencer::Play(EventType inEvent) {
    if (inEvent == _EventType) {
        StartPlaying();
    }
}

// With a start delay of 1, a step of 0.5 and three players, they start at 1, 1.5 and 2, and the
// event follows at 2.5. An empty slot still takes up its step.
void UiAnimSequencer::StartPlaying() {
    float delay = _StartDelay;
    for (const engine::Ref<UiAnim>& player : _Anims) {
        if (player) {
            player->Play(_AnimName, delay);
        }
        delay += _SequenceDelay;
    }
    // The method is named as text, so the compiler will not notice when a rename misses it.
    CallAfter("TriggerEvent", delay);
}

void UiAnimLoopDelay::Describe(engine::Type<UiAnimLoopDelay>& type) {
    type.Extends<engine::Component>()
        .Field("_UiAnim", &UiAnimLoopDelay::_UiAnim)
        .Field("_LoopDelay", &UiAnimLoopDelay::_LoopDelay)
        .Field("_IsInitialDelayRequired", &UiAnimLoopDelay::_IsInitialDelayRequired)
        .Field("_InitialDelay", &UiAnimLoopDelay::_InitialDelay)
        .Field("_AnimName", &UiAnimLoopDelay::_AnimName)
        .Method("PlayAnim", &UiAnimLoopDelay::PlayAnim);
}

void UiAnimLoopDelay::PlayAnim() {
    _UiAnim->Play(_AnimName);
}

void UiAnimLoopDelay::OnAnimationDone(const engine::Ref<UiAnim>& /*anim*/, const std::string& animName) {
    // The player raises this event for all its entries. The comparison is exact although `Play`
    // ignores case, so `_AnimName` needs the entry's own spelling.
    if (animName == _AnimName) {
        CallAfter("PlayAnim", static_cast<float>(_LoopDelay));
    }
}

// The player has to be found first, since the default name is read from it. With no name at all
// nothing is subscribed, and so nothing repeats.
void UiAnimLoopDelay::OnStart() {
    if (!_UiAnim) {
        _UiAnim = GetComponent<UiAnim>();
    }
    if (_AnimName.empty()) {
        _AnimName = _UiAnim->_DefaultAnim;
    }
    if (_IsInitialDelayRequired) {
        CallAfter("PlayAnim", static_cast<float>(_InitialDelay));
    }
    if (!_AnimName.empty()) {
        _UiAnim->_OnAnimationDone.Add({this, &UiAnimLoopDelay::OnAnimationDone});
    }
}

// The player may belong to another object and outlive this one, so the binding has to go along
// with the pending calls.
void UiAnimLoopDelay::OnDestroy() {
    CancelCalls();
    if (_UiAnim) {
        _UiAnim->_OnAnimationDone.Remove({this, &UiAnimLoopDelay::OnAnimationDone});
    }
}

}  // namespace QuivaneGames::UI
