#pragma once

#include <concepts>
#include <optional>

#include "engine/controls/InputField.h"
#include "foundation/text/Format.h"
#include "ui/widgets/UiInputItem.h"

namespace QuivaneGames::UI {

template <class T>
concept TextInput = std::derived_from<T, UiInputItem> || std::derived_from<T, engine::InputField>;

/// Writes a number into an input widget or an input field; without a number the text stays as it is.
class InputExtensions {
public:
    static void SetText(TextInput auto& input, int number) { input.SetText(ToText(number)); }

    template <class Number>
    static void SetText(TextInput auto& input, std::optional<Number> number) {
        if (number) {
            input.SetText(ToText(*number));
        }
    }
};

}  // namespace QuivaneGames::UI
