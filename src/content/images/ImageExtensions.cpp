/*
 * Sizes canvas pictures to the largest rectangle that keeps their proportions, using the smaller
 * of the two axis ratios.
 */
#include "content/images/ImageExtensions.h"

#include "engine/scene/Transform.h"

namespace QuivaneGames {
namespace {

using engine::Vec2;

Vec2 Fitted(Vec2 size, Vec2 area) {
    // 200 x 100 in an area of 100 x 100 has the ratios 0.5 and 1 and becomes 100 x 50. A small
    // picture is enlarged in the same way. Neither side of `size` may be 0.
    return size * std::min(area.x / size.x, area.y / size.y);
}

}  // namespace

void ImageExtensions::ScaleToDimension(const engine::Ref<engine::Image>& image, Vec2 target,
                                       bool centerAlign) {
    if (const auto sprite = image->GetSprite()) {
        // The sprite's own size: its texture may be a whole atlas page.
        const Vec2 size = Fitted(sprite->Size(), target);
        image->GetTransform()->SetSizeDelta(size);
        if (centerAlign) {
            image->GetTransform()->SetAnchoredPosition({0, -size.y / 2});
        }
    }
}

void RawImageExtensions::ScaleToDimension(const engine::Ref<engine::RawImage>& image, Vec2 target,
                                          bool centerAlign) {
    if (const auto texture = image->GetTexture()) {
        image->GetTransform()->SetSizeDelta(Fitted(texture->Size(), target));
        if (centerAlign) {
            image->GetTransform()->SetAnchoredPosition(Vec2(0));
        }
    }
}

Vec2 RawImageExtensions::SizeToParent(const engine::Ref<engine::RawImage>& image, float padding) {
    const auto& transform = image->GetTransform();
    // Measured from the present size, so calling again with a padding shrinks the control further.
    Vec2 area = transform->Size() * (1 - padding);
    // Rounding absorbs small errors in the angle; 90 and 270 both leave 90, and the picture's
    // width then runs along the area's height.
    if (std::lrint(transform->WorldRotation().z) % 180 == 90) {
        std::swap(area.x, area.y);
    }
    transform->SetSize(image->GetTexture() ? Fitted(image->GetTexture()->Size(), area) : Vec2(0));
    return transform->SizeDelta();
}

}  // namespace QuivaneGames
