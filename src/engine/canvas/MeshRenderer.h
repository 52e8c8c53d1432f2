#pragma once

#include "engine/canvas/Graphic.h"

namespace engine {

/// A flat body in the world that shows its first material's texture on its rectangle. Like every graphic it
/// is drawn by a canvas above it. Scene data: materials.
class MeshRenderer : public Graphic {
public:
    static void Describe(Type<MeshRenderer>& type);

    std::size_t MaterialCount() const { return mMaterials.size(); }
    /// This renderer's own copy of a material; null for an index without one.
    Material* MaterialAt(int index);

    /// The first material, which other renderers may share.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);

    /// Whether any of it is on the screen.
    bool IsVisible() const;

protected:
    void BuildMesh(Mesh& mesh) override;
    void OnCreate() override;

private:
    std::vector<Ref<Material>> mMaterials;
    std::map<int, Owned<Material>> mCopies;
};

}  // namespace engine
