#pragma once

#include "engine/canvas/Image.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// An image drawn as a parallelogram. It shows the sprite's whole texture, so keep the sprite out of atlases;
/// slicing and filling do not apply.
class SkewedImage : public engine::Image {
public:
    static void Describe(engine::Type<SkewedImage>& type);

    /// The top edge moves right by `x` and the bottom edge left; the right edge moves up by `y` and the left
    /// down.
    void SetSkew(float x, float y);

protected:
    void BuildMesh(engine::Mesh& mesh) override;

private:
    float skewX = 0;
    float skewY = 0;
};

}  // namespace QuivaneGames::UI
