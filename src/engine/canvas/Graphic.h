#pragma once

#include "engine/canvas/Material.h"
#include "engine/canvas/Mesh.h"
#include "engine/scene/Transform.h"

namespace engine {

/// Something that a canvas draws inside its object's rectangle; at most one per object. Parents are drawn
/// before their children, siblings in order. Scene data: color, raycastTarget, material.
class Graphic : public Component {
public:
    static void Describe(Type<Graphic>& type);

    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    void SetAlpha(float alpha);

    /// Multiplied onto the finished mesh, so that a control can show its state without touching the colour.
    Color Tint() const { return mTint; }
    void SetTint(Color tint);

    /// Whether a pointer on the rectangle hits this graphic, and so nothing behind it.
    bool IsRaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool isTarget) { mRaycastTarget = isTarget; }
    /// Enlarges the rectangle that takes hits, so that a control that shrinks stays under the finger.
    float HitScale() const { return mHitScale; }
    void SetHitScale(float scale) { mHitScale = scale; }

    /// The material in use, which others may share; empty for plain painting.
    Ref<Material> GetMaterial() const { return mMaterial; }
    void SetMaterial(Ref<Material> material);
    /// The material in use, first replaced with a copy that only this graphic has.
    Material& OwnMaterial();

    /// Screen pixels per canvas unit, whatever the object's own scale. The mesh is rebuilt when it changes.
    float PixelsPerUnit() const;

    /// Has the mesh rebuilt before it is next drawn. A change of the rectangle does so by itself.
    void InvalidateMesh();
    /// The mesh, rebuilt first if it is out of date.
    const Mesh& CurrentMesh() { return CurrentMesh(PixelsPerUnit()); }
    /// The same for a caller who knows `PixelsPerUnit`.
    const Mesh& CurrentMesh(float pixelsPerUnit);
    /// The mesh as it was last built, without rebuilding it: empty before the first drawing.
    const Mesh& BuiltMesh() const { return mMesh; }
    /// Grows with every rebuild.
    std::uint32_t MeshRevision() const { return mMeshRevision; }
    /// The most texture pixels that any triangle of the mesh's part puts on one unit.
    float TexelsPerUnit(std::size_t part) const { return mTexelsPerUnit[part]; }

    /// Whether the local origin is moved to the nearest whole pixel, which keeps small print sharp.
    virtual bool SnapsToPixels() const { return false; }

protected:
    /// Adds the graphic's triangles, in its colour, to an empty mesh. By default: the plain rectangle.
    virtual void BuildMesh(Mesh& mesh);
    /// Asked before each drawing, for a mesh that depends on something which does not announce its changes.
    virtual bool IsMeshStale() const { return false; }

private:
    /// What the mesh was built for.
    struct MeshKey {
        Rect rect;
        float pixelsPerUnit = 0;
        std::uint32_t materialRevision = 0;

        bool operator==(const MeshKey&) const = default;
    };

    void RebuildMesh();

    Color mColor{1, 1, 1, 1};
    Color mTint{1, 1, 1, 1};
    bool mRaycastTarget = true;
    float mHitScale = 1;
    Ref<Material> mMaterial;
    Owned<Material> mOwnMaterial;

    Mesh mMesh;
    std::optional<MeshKey> mMeshKey;
    std::uint32_t mMeshRevision = 0;
    std::vector<float> mTexelsPerUnit;
};

}  // namespace engine
