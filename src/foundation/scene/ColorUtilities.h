#pragma once

#include <optional>
#include <string_view>

#include "engine/canvas/Graphic.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Colours graphics from texts.
class ColorUtilities {
public:
    /// Takes "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; `alpha` replaces that of the text. Anything else
    /// gives false and changes nothing.
    static bool Color(const engine::Ref<engine::Graphic>& graphic, std::string_view hex,
                      std::optional<float> alpha = {}) {
        const std::optional<engine::Color> color = engine::Color::Parse(hex);
        if (color) {
            graphic->SetColor(color->WithAlpha(alpha.value_or(color->a)));
        }
        return color.has_value();
    }
};

}  // namespace QuivaneGames
