#include "ui/effects/SkewedImage.h"

namespace QuivaneGames::UI {

using engine::Vec2;

void SkewedImage::Describe(engine::Type<SkewedImage>& type) {
    type.Extends<Image>().Field("skewX", &SkewedImage::skewX).Field("skewY", &SkewedImage::skewY);
}

void SkewedImage::SetSkew(float x, float y) {
    skewX = x;
    skewY = y;
    InvalidateMesh();
}

void SkewedImage::BuildMesh(engine::Mesh& mesh) {
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::lrint(engine::Clamp01(channel) * 255));
    };
    const engine::Color color = GetColor();
    const engine::Rect rect = GetTransform()->LocalRect();
    auto corners =
        engine::QuadCorners({rect.Min(), rect.Max()},
                            {byte(color.r), byte(color.g), byte(color.b), byte(color.a)}, {Vec2(0), Vec2(1)});
    for (engine::Vertex& corner : corners) {
        const Vec2 side = corner.uv * 2.0F - 1.0F;
        corner.position += Vec2(skewX * side.y, skewY * side.x);
    }
    if (GetSprite()) {
        mesh.SetTextureOf(*GetSprite());
    }
    mesh.AddPolygon(corners);
}

}  // namespace QuivaneGames::UI
