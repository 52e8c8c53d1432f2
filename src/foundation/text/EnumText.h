#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Enum.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// An enumeration whose members are bits. It says so by declaring `void IsFlagsEnum(E)` beside itself.
template <class E>
concept FlagsEnum = std::is_enum_v<E> && requires {
    IsFlagsEnum(E{});
};

template <FlagsEnum E>
constexpr E operator|(E first, E second) {
    return static_cast<E>(static_cast<long long>(first) | static_cast<long long>(second));
}

/// True when the two have a bit in common.
template <FlagsEnum E>
constexpr bool SharesFlag(E first, E second) {
    return (static_cast<long long>(first) & static_cast<long long>(second)) != 0;
}

/// Between enumeration values and texts.
class EnumText {
public:
    /// The member's name; for flags, the names joined by ", "; otherwise the number.
    template <class E>
    static std::string Write(E value) {
        return Write(engine::EnumEntries<E>(), static_cast<long long>(value), FlagsEnum<E>);
    }

    /// Reads a decimal number, or member names separated by commas. Blanks around them do not count.
    template <class E>
    static std::optional<E> TryParse(std::string_view text, bool ignoreCase = false) {
        const std::optional<int> value = TryParse(engine::EnumEntries<E>(), text, ignoreCase);
        return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
    }

    /// As TryParse, but raises FormatError.
    template <class E>
    static E Parse(std::string_view text, bool ignoreCase = false) {
        if (const std::optional<E> value = TryParse<E>(text, ignoreCase)) {
            return *value;
        }
        RaiseNotFound(text);
    }

private:
    using Entries = std::span<const engine::EnumEntry>;

    static std::string Write(Entries entries, long long value, bool isFlags);
    static std::optional<int> TryParse(Entries entries, std::string_view text, bool ignoreCase);
    [[noreturn]] static void RaiseNotFound(std::string_view text);
};

/// Display texts of enumeration members.
class EnumExtensions {
public:
    /// What `std::string_view DescriptionOf(E)` beside the enumeration says; without it, the text form.
    template <class E>
    static std::string GetDescription(E value) {
        if constexpr (requires { DescriptionOf(value); }) {
            if (const std::string_view description = DescriptionOf(value); !description.empty()) {
                return std::string(description);
            }
        }
        return EnumText::Write(value);
    }

    /// The name split into words: PlayAgain gives "Play Again" and IOError "IO Error".
    template <class E>
    static std::string Wodify(E value) {
        return SplitIntoWords(EnumText::Write(value));
    }

private:
    static std::string SplitIntoWords(std::string_view name);
};

}  // namespace QuivaneGames
