#pragma once

#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

class ImageExtensions {
public:
    /// Gives the control the largest size within `target` that has its sprite's proportions. With
    /// `centerAlign` it hangs from its anchor.
    static void ScaleToDimension(const engine::Ref<engine::Image>& image, engine::Vec2 target,
                                 bool centerAlign);
    static void SetAlpha(const engine::Ref<engine::Image>& image, float alpha) { image->SetAlpha(alpha); }
};

class RawImageExtensions {
public:
    /// The same for a texture. With `centerAlign` the control sits on its anchor.
    static void ScaleToDimension(const engine::Ref<engine::RawImage>& image, engine::Vec2 target,
                                 bool centerAlign);
    /// Fits the picture into the control's own present rectangle, less the fraction `padding`, allowing for a
    /// quarter turn. Returns the new size delta.
    static engine::Vec2 SizeToParent(const engine::Ref<engine::RawImage>& image, float padding = 0);
};

}  // namespace QuivaneGames
