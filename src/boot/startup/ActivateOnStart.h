#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Activates an object in the first frame, once the components that woke earlier have started. The host
/// bridge and the timer service hear their signals only from then on, so start-up is held back with this.
class ActivateOnStart : public engine::Component {
public:
    static void Describe(engine::Type<ActivateOnStart>& type) {
        type.Extends<Component>().Field("_Object", &ActivateOnStart::_Object);
    }

    engine::Ref<engine::SceneObject> _Object;

protected:
    void OnStart() override { _Object->SetActive(true); }
};

}  // namespace QuivaneGames
