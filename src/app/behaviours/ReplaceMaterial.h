#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace engine {
class Material;
}

namespace QuivaneGames {

/// After a delay, gives mesh renderers a material and links that to its shader anew. Then it disables itself.
class ReplaceMaterial : public engine::Component {
public:
    static void Describe(engine::Type<ReplaceMaterial>& type);

    void ChangeMaterial();

protected:
    void OnStart() override { CallAfter("ChangeMaterial", _Delay); }

private:
    float _Delay = 1;
    engine::Ref<engine::Material> _Material;
    /// Also reaches the active descendants.
    bool _Recursive = true;
};

}  // namespace QuivaneGames
