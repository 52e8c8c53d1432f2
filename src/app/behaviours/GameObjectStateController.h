#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Switches other objects on and off when it is itself enabled or disabled.
class GameObjectStateController : public engine::Component {
public:
    enum class StateType { None, EnableOnEnable, DisableOnEnable, EnableOnDisable, DisableOnDisable };

    struct StateData {
        static void Describe(engine::Type<StateData>& type);

        StateType stateType = StateType::None;
        std::vector<engine::Ref<engine::SceneObject>> _Objects;
    };

    static void Describe(engine::Type<GameObjectStateController>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(StateType stateType, bool active);

    /// Only the first entry of each type counts.
    std::vector<StateData> _StateData;
};

}  // namespace QuivaneGames
