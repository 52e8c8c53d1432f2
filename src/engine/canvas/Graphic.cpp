/*
 * Builds a graphic's mesh on demand and keeps it until something it was built for changes.
 * CurrentMesh compares a key of rectangle, pixel scale and material revision, and RebuildMesh then
 * runs BuildMesh, applies the material and measures the texture density. Setters that affect the
 * mesh go through InvalidateMesh, which drops the key.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/render/Pixels.h"
#include "engine/canvas/render/Polygon.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

float MostTexelsPerUnit(const Mesh& mesh, const Mesh::Part& part) {
    if (!part.texture || part.halving == Halving::Never) {
        return 0;
    }
    // Slivers, such as a fill's first, have too few significant digits to judge by.
    constexpr float kSmallestArea = 0.5F;
    float most = 0;
    for (std::size_t index = 0; index < part.indexCount; index += 3) {
        const auto [first, second, third] = mesh.TriangleAt(part.firstIndex + index);
        const float area = std::abs(Cross(second.position - first.position, third.position - first.position));
        if (area > kSmallestArea) {
            // Both cross products are twice a triangle's area, so their ratio is texture area per
            // unit area. A 200 by 200 texture across 100 by 100 units gives 1 / 10000 * 40000 = 4,
            // whose root is 2 texels per unit.
            most = std::max(most, std::abs(Cross(second.uv - first.uv, third.uv - first.uv)) / area);
        }
    }
    return std::sqrt(most * part.texture->Size().x * part.texture->Size().y);
}

void Paint(Mesh& mesh, const Material& material) {
    const Color32 color = Color32::From(material.GetColor());
    for (Vertex& vertex : mesh.Vertices()) {
        vertex.color = Modulated(vertex.color, color);
    }
    if (const Vec2 offset = material.TextureOffset(); offset != Vec2(0)) {
        mesh.Repeat(mesh.UvBounds(), offset);
    }
}

}  // namespace

void Graphic::Describe(Type<Graphic>& type) {
    type.Extends<Component>()
        .Field("color", &Graphic::mColor)
        .Field("raycastTarget", &Graphic::mRaycastTarget)
        .Field("material", &Graphic::mMaterial)
        .Method("SetColor", &Graphic::SetColor)
        .Method("SetAlpha", &Graphic::SetAlpha);
}

void Graphic::SetColor(Color color) {
    if (std::exchange(mColor, color) != color) {
        InvalidateMesh();
    }
}

void Graphic::SetAlpha(float alpha) {
    SetColor(mColor.WithAlpha(alpha));
}

void Graphic::SetTint(Color tint) {
    if (std::exchange(mTint, tint) != tint) {
        // The tint is not part of the built mesh, so a new picture is enough and no rebuild is
        // needed.
        Scene::MarkChanged();
    }
}

void Graphic::SetMaterial(Ref<Material> material) {
    mMaterial = std::move(material);
    InvalidateMesh();
}

Material& Graphic::OwnMaterial() {
    // The first test is needed because two empty references would compare as equal and leave
    // nothing to return.
    if (!mMaterial || mMaterial.Get() != mOwnMaterial.Get()) {
        mOwnMaterial = Owned<Material>(mMaterial ? mMaterial->Copy() : Create<Material>());
        SetMaterial(mOwnMaterial.AsRef());
    }
    return *mMaterial;
}

float Graphic::PixelsPerUnit() const {
    const Canvas* root = Canvas::RootOf(*GetTransform());
    return root != nullptr ? root->ScaleFactor() : Screen::GetView().pixelsPerUnit;
}

void Graphic::InvalidateMesh() {
    mMeshKey.reset();
    if (IsRunning()) {
        Scene::MarkChanged();
    }
}

const Mesh& Graphic::CurrentMesh(float pixelsPerUnit) {
    const MeshKey key{GetTransform()->LocalRect(), pixelsPerUnit, mMaterial ? mMaterial->Revision() : 0};
    if (mMeshKey != key || IsMeshStale()) {
        // Stored before the build, so that an InvalidateMesh call made during it still forces
        // another rebuild.
        mMeshKey = key;
        RebuildMesh();
    }
    return mMesh;
}

void Graphic::BuildMesh(Mesh& mesh) {
    const Rect rect = GetTransform()->LocalRect();
    mesh.AddQuad(rect.Min(), rect.Max(), Color32::From(mColor));
}

void Graphic::RebuildMesh() {
    mMesh.Clear();
    Guarded([this] { BuildMesh(mMesh); });
    if (mMaterial) {
        Paint(mMesh, *mMaterial);
    }
    mTexelsPerUnit.clear();
    for (const Mesh::Part& part : mMesh.Parts()) {
        // Pushed in the order of the parts, because TexelsPerUnit looks them up by part index.
        mTexelsPerUnit.push_back(MostTexelsPerUnit(mMesh, part));
    }
    // Mask::Outline compares this number to learn that its outline is out of date.
    ++mMeshRevision;
}

}  // namespace engine
