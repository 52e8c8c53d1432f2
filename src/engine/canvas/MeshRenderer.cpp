/*
 * Draws a rectangle with the texture of its first material and hands out private copies of
 * materials on request. The first entry of the list is also passed to the Graphic base, and
 * BuildMesh reads it back from there, so code that replaces that entry has to call SetMaterial as
 * well.
 */
#include "engine/canvas/MeshRenderer.h"

#include "engine/canvas/Screen.h"

namespace engine {

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Extends<Graphic>().Field("materials", &MeshRenderer::mMaterials);
}

Material* MeshRenderer::MaterialAt(int index) {
    if (index < 0 || index >= std::ssize(mMaterials) || !mMaterials[index]) {
        return nullptr;
    }
    Owned<Material>& copy = mCopies[index];
    // True on the first request and again after SetSharedMaterial has put another material into
    // the slot. Afterwards the slot holds the copy itself, so further calls return the same one.
    if (copy.Get() != mMaterials[index].Get()) {
        copy = Owned<Material>(mMaterials[index]->Copy());
        mMaterials[index] = copy.AsRef();
        SetMaterial(SharedMaterial());
    }
    return copy.Get();
}

Ref<Material> MeshRenderer::SharedMaterial() const {
    return mMaterials.empty() ? nullptr : mMaterials.front();
}

void MeshRenderer::SetSharedMaterial(Ref<Material> material) {
    mMaterials.resize(std::max<std::size_t>(mMaterials.size(), 1));
    mMaterials.front() = material;
    SetMaterial(std::move(material));
}

bool MeshRenderer::IsVisible() const {
    return IsRunning() &&
           Screen::BoundsOf(*GetTransform()).Overlaps(Rect::FromMinMax(Vec2(0), Screen::Size()));
}

void MeshRenderer::BuildMesh(Mesh& mesh) {
    if (const Ref<Material> material = GetMaterial()) {
        // Has to come before the base adds its triangles, since a texture applies to later ones
        // only.
        mesh.SetTexture(material->GetTexture(), Halving::Freely);
    }
    Graphic::BuildMesh(mesh);
}

void MeshRenderer::OnCreate() {
    SetMaterial(SharedMaterial());
}

}  // namespace engine
