#pragma once

#include <optional>

#include "engine/text/Text.h"
#include "foundation/text/Format.h"

namespace QuivaneGames::UI {

/// Writes a number into a label; without a number the label stays as it is.
class RLBExtensions {
public:
    static void SetText(engine::Text& label, std::optional<int> number) { Write(label, number); }
    static void SetText(engine::Text& label, std::optional<float> number) { Write(label, number); }

private:
    template <class Number>
    static void Write(engine::Text& label, std::optional<Number> number) {
        if (number) {
            label.SetText(ToText(*number));
        }
    }
};

}  // namespace QuivaneGames::UI
