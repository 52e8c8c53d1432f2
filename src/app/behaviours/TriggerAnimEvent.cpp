/*
 * Relays animation events to listeners by sending each a named method with a text. An event
 * arrives through OnAnimEvent or OnAnimEndEvent, or OnUpdate raises the end event itself when the
 * wait is over in TimeBased mode. Either way the animator and the object are first switched off as
 * the fields ask, and then the listeners are told.
 */
#include "app/behaviours/TriggerAnimEvent.h"

#include "engine/core/Time.h"
#include "foundation/ExtensionMethods.h"

namespace QuivaneGames {

void TriggerAnimEvent::AnimEvent::Describe(engine::Type<AnimEvent>& type) {
    type.Field("_Listener", &AnimEvent::_Listener)
        .Field("_MethodName", &AnimEvent::_MethodName)
        .Field("_AnimId", &AnimEvent::_AnimId);
}

void TriggerAnimEvent::AnimEvent::Send(const std::string& animId) const {
    if (_Listener) {
        _Listener->Send(_MethodName, animId);
    }
}

void TriggerAnimEvent::Describe(engine::Type<TriggerAnimEvent>& type) {
    type.Extends<Component>()
        .Field("_EventListeners", &TriggerAnimEvent::_EventListeners)
        .Field("_DisableAnimator", &TriggerAnimEvent::_DisableAnimator)
        .Field("_DisableGameObject", &TriggerAnimEvent::_DisableGameObject)
        .Field("_EnableAnimatorOnDisable", &TriggerAnimEvent::_EnableAnimatorOnDisable)
        .Field("_Mode", &TriggerAnimEvent::_Mode)
        .Field("_WaitTime", &TriggerAnimEvent::_WaitTime)
        .Method("OnAnimEvent", &TriggerAnimEvent::OnAnimEvent)
        .Method("OnAnimEndEvent", &TriggerAnimEvent::OnAnimEndEvent);
}

void TriggerAnimEvent::OnAnimEvent(const std::string& animId) {
    // Before the sends, so that a listener which switches the object on again has the last word.
    SwitchOffAsConfigured();
    for (const AnimEvent& listener : _EventListeners) {
        listener.Send(animId);
    }
}

void TriggerAnimEvent::OnAnimEndEvent() {
    SwitchOffAsConfigured();
    for (const AnimEvent& listener : _EventListeners) {
        listener.Send();
    }
}

void TriggerAnimEvent::OnUpdate() {
    if (_Mode != Mode::TimeBased) {
        return;
    }
    mElapsedTime += engine::Time::Delta();
    // With a wait of 1 and frames of 0.4 s the third frame fires, at 1.2. The count is cleared for
    // the next enabling.
    if (mElapsedTime >= _WaitTime) {
        mElapsedTime = 0;
        OnAnimEndEvent();
        SetEnabled(false);
    }
}

void TriggerAnimEvent::OnDisable() {
    if (_EnableAnimatorOnDisable) {
        ExtensionMethods::EnableAnimator(Owner(), true, false, true);
    }
}

void TriggerAnimEvent::SwitchOffAsConfigured() {
    // Animator first: deactivating the object can run OnDisable, which may switch the animator on
    // again, and the other order could undo that.
    if (_DisableAnimator) {
        ExtensionMethods::EnableAnimator(Owner(), false, false, true);
    }
    if (_DisableGameObject) {
        Owner()->SetActive(false);
    }
}

}  // namespace QuivaneGames
