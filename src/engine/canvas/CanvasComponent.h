#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A component that has a say in what is drawn, so that switching it on or off calls for a new picture.
class CanvasComponent : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
