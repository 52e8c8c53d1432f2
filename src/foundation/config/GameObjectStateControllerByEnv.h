#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {

/// When it wakes, enables, disables or destroys the objects of the first row that names the build's
/// environment.
class GameObjectStateControllerByEnv : public engine::Component {
public:
    enum class ActionType { None, Enable, Disable, Destroy };

    struct EnvData {
        static void Describe(engine::Type<EnvData>& type);

        PlatformUtilities::EnvironmentMask envType = PlatformUtilities::EnvironmentMask::None;
        std::vector<engine::Ref<engine::SceneObject>> _Objects;
    };

    static void Describe(engine::Type<GameObjectStateControllerByEnv>& type);

protected:
    void OnCreate() override;

private:
    std::vector<EnvData> _EnvData;
    ActionType _ActionType = ActionType::None;
};

}  // namespace QuivaneGames
