#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Lets an animation event or a button destroy the object.
class DestroyGameObject : public engine::Component {
public:
    static void Describe(engine::Type<DestroyGameObject>& type) {
        type.Extends<Component>().Method("DestroyMe", &DestroyGameObject::DestroyMe);
    }

    void DestroyMe() { engine::Destroy(Owner()); }
};

}  // namespace QuivaneGames
