/*
 * Draws a texture section on the object's rectangle as one quad, cut into tiles where the section
 * reaches beyond the texture.
 */
#include "engine/canvas/RawImage.h"

namespace engine {

void RawImage::Describe(Type<RawImage>& type) {
    type.Extends<Graphic>().Field("texture", &RawImage::mTexture).Field("uvRect", &RawImage::mUvRect);
}

void RawImage::SetTexture(Ref<Texture> texture) {
    mTexture = std::move(texture);
    InvalidateMesh();
}

void RawImage::SetUvRect(Rect uvRect) {
    mUvRect = uvRect;
    InvalidateMesh();
}

void RawImage::SetNativeSize() {
    if (mTexture) {
        // A negative size in the section mirrors the picture, so its absolute value counts: a 256
        // by 128 texture with a section of -1 by 0.5 gives 256 by 64.
        GetTransform()->SetSize(mTexture->Size() * glm::abs(mUvRect.Size()));
    }
}

void RawImage::BuildMesh(Mesh& mesh) {
    const Rect rect = GetTransform()->LocalRect();
    mesh.SetTexture(mTexture, Halving::Freely);
    mesh.AddQuad(rect.Min(), rect.Max(), Color32::From(GetColor()), mUvRect.Min(), mUvRect.Max());
    // Coordinates within 0 to 1 need no cutting and keep the single quad.
    if (const Bounds uv = mesh.UvBounds(); uv.min.x < 0 || uv.min.y < 0 || uv.max.x > 1 || uv.max.y > 1) {
        mesh.Repeat({Vec2(0), Vec2(1)}, Vec2(0));
    }
}

}  // namespace engine
