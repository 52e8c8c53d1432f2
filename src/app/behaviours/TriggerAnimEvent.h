#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Passes the events of the animator on its object on to other objects, as messages.
class TriggerAnimEvent : public engine::Component {
public:
    enum class Mode {
        UseEvent,
        /// Acts as at the animation's end after `_WaitTime`, once each time it is enabled.
        TimeBased
    };

    struct AnimEvent {
        static void Describe(engine::Type<AnimEvent>& type);

        void Send(const std::string& animId) const;
        void Send() const { Send(_AnimId); }

        engine::Ref<engine::SceneObject> _Listener;
        std::string _MethodName;
        std::string _AnimId;
    };

    static void Describe(engine::Type<TriggerAnimEvent>& type);

    /// Every listener gets this text.
    void OnAnimEvent(const std::string& animId);
    /// Every listener gets its own text.
    void OnAnimEndEvent();

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void SwitchOffAsConfigured();

    std::vector<AnimEvent> _EventListeners;
    bool _DisableAnimator = true;
    bool _DisableGameObject = false;
    bool _EnableAnimatorOnDisable = false;
    Mode _Mode = Mode::UseEvent;
    float _WaitTime = 1;
    float mElapsedTime = 0;
};

}  // namespace QuivaneGames
