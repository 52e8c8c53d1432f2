/*
 * Applies lists of objects to activate or deactivate, chosen by whether the component was just
 * enabled or disabled.
 */
#include "app/behaviours/GameObjectStateController.h"

#include <algorithm>

namespace QuivaneGames {

void GameObjectStateController::StateData::Describe(engine::Type<StateData>& type) {
    type.Field("stateType", &StateData::stateType).Field("_Objects", &StateData::_Objects);
}

void GameObjectStateController::Describe(engine::Type<GameObjectStateController>& type) {
    type.Extends<Component>().Field("_StateData", &GameObjectStateController::_StateData);
}

void GameObjectStateController::OnEnable() {
    Apply(StateType::EnableOnEnable, true);
    // Runs after the activation, so an object in both lists ends up inactive.
    Apply(StateType::DisableOnEnable, false);
}

void GameObjectStateController::OnDisable() {
    Apply(StateType::EnableOnDisable, true);
    Apply(StateType::DisableOnDisable, false);
}

void GameObjectStateController::Apply(StateType stateType, bool active) {
    // A type without an entry changes nothing.
    const auto entry = std::ranges::find(_StateData, stateType, &StateData::stateType);
    if (entry == _StateData.end()) {
        return;
    }
    for (const auto& object : entry->_Objects) {
        // An empty reference in the list is passed over, and the rest still switch.
        if (object) {
            object->SetActive(active);
        }
    }
}

}  // namespace QuivaneGames
