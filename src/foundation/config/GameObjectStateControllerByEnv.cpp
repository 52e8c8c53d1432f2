/*
 * Enables, disables or destroys a configured set of objects when the component is created,
 * depending on the environment.
 */
#include "foundation/config/GameObjectStateControllerByEnv.h"

#include <algorithm>

namespace QuivaneGames {

void GameObjectStateControllerByEnv::EnvData::Describe(engine::Type<EnvData>& type) {
    type.Field("envType", &EnvData::envType).Field("_Objects", &EnvData::_Objects);
}

void GameObjectStateControllerByEnv::Describe(engine::Type<GameObjectStateControllerByEnv>& type) {
    type.Extends<Component>()
        .Field("_EnvData", &GameObjectStateControllerByEnv::_EnvData)
        .Field("_ActionType", &GameObjectStateControllerByEnv::_ActionType);
}

void GameObjectStateControllerByEnv::OnCreate() {
    // Only the first row whose envType passes the test is used; objects in later matching rows
    // stay untouched.
    const auto row = std::ranges::find_if(_EnvData, PlatformUtilities::HasEnvironment, &EnvData::envType);
    if (row == _EnvData.end() || _ActionType == ActionType::None) {
        return;
    }
    for (const auto& object : row->_Objects) {
        if (_ActionType == ActionType::Destroy) {
            engine::Destroy(object);
        } else if (object) {
            // None and Destroy are already handled, so an action other than Enable deactivates the
            // object.
            object->SetActive(_ActionType == ActionType::Enable);
        }
    }
}

}  // namespace QuivaneGames
