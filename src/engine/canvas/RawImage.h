#pragma once

#include "engine/canvas/Graphic.h"

namespace engine {

/// Shows a texture, or without one a plain rectangle. Scene data: texture, uvRect.
class RawImage : public Graphic {
public:
    static void Describe(Type<RawImage>& type);

    Ref<Texture> GetTexture() const { return mTexture; }
    void SetTexture(Ref<Texture> texture);

    /// The part of the texture that is shown; beyond 0 to 1 the texture repeats.
    Rect UvRect() const { return mUvRect; }
    void SetUvRect(Rect uvRect);

    /// Gives the rectangle one unit per pixel shown.
    void SetNativeSize();

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    Ref<Texture> mTexture;
    Rect mUvRect{0, 0, 1, 1};
};

}  // namespace engine
