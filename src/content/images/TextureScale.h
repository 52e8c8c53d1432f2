#pragma once

#include "engine/assets/Texture.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Scales a texture in place. The rows are shared out among the processor's cores; the call waits for them.
class TextureScale {
public:
    static void Point(const engine::Ref<engine::Texture>& texture, int newWidth, int newHeight);
    static void Bilinear(const engine::Ref<engine::Texture>& texture, int newWidth, int newHeight);
};

}  // namespace QuivaneGames
