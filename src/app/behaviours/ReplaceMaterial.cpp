/*
 * Swaps the material of the mesh renderers on its object, and below it when recursive, in one pass
 * that OnStart schedules by the registered name ChangeMaterial.
 */
#include "app/behaviours/ReplaceMaterial.h"

#include "engine/canvas/Material.h"
#include "engine/canvas/MeshRenderer.h"
#include "foundation/QzDebug.h"
#include "foundation/scene/GameObjectExtensions.h"

namespace QuivaneGames {

void ReplaceMaterial::Describe(engine::Type<ReplaceMaterial>& type) {
    type.Extends<Component>()
        .Field("_Delay", &ReplaceMaterial::_Delay)
        .Field("_Material", &ReplaceMaterial::_Material)
        .Field("_Recursive", &ReplaceMaterial::_Recursive)
        .Method("ChangeMaterial", &ReplaceMaterial::ChangeMaterial);
}

void ReplaceMaterial::ChangeMaterial() {
    // Comes first so that the early return below leaves the component disabled too.
    SetEnabled(false);
    if (!_Material) {
        QzDebug::LogWarning("Warning! _Material is null.");
        return;
    }
    // Looks the shader up again by the name the material already has. Once is enough, since the
    // renderers are all given this one material.
    _Material->SetShader(engine::Shader::Find(_Material->ShaderName()));
    const auto renderers =
        Owner()->GetComponents<engine::MeshRenderer>(_Recursive ? engine::Reach::Down : engine::Reach::Self);
    for (const auto& renderer : renderers) {
        renderer->SetSharedMaterial(_Material);
    }
    QzDebug::Log(Format("Updated {0} MeshRenderers under : {1}", renderers.size(),
                        GameObjectExtensions::GetObjectPath(Owner())));
}

}  // namespace QuivaneGames
