#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"
#include "foundation/Namespaces.h"
#include "foundation/text/Culture.h"
#include "foundation/text/EnumText.h"
#include "foundation/time/DateTime.h"

namespace QuivaneGames {

/// One value of a composite format: a number or date, to which a pattern can apply, or anything else as text.
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value) {  // NOLINT(google-explicit-constructor)
        Assign(value);
    }

    std::string Write(std::string_view pattern = {}, const Culture& culture = Culture::Current()) const;

private:
    template <class T>
    void Assign(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            mValue = std::string(value ? "True" : "False");
        } else if constexpr (std::is_same_v<T, char>) {
            mValue = std::string(1, value);
        } else if constexpr (std::is_integral_v<T>) {
            mValue = static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(value);
        } else if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, DateTime>) {
            mValue = value;
        } else if constexpr (std::is_enum_v<T>) {
            mValue = EnumText::Write(value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            mValue = std::string(std::string_view(value));
        } else if constexpr (std::is_base_of_v<std::exception, T>) {
            mValue = std::string(value.what());
        } else if constexpr (requires { value.ToString(); }) {
            mValue = std::string(value.ToString());
        } else if constexpr (requires { value ? void(*value) : void(); }) {
            if (value) {
                Assign(*value);
            }
        } else {
            mValue = TextOf(value);
        }
    }

    static std::string TextOf(const engine::Vec2& vector);
    static std::string TextOf(const engine::Vec3& vector);
    static std::string TextOf(const engine::Vec4& vector);
    static std::string TextOf(const engine::Color& color);
    static std::string TextOf(const engine::Rect& rect);

    std::variant<std::string, std::int64_t, std::uint64_t, float, double, DateTime> mValue;
};

/// The text form of a value: "True" and "False", a number's general form, an enumeration's member name,
/// a class's own `ToString()`, and the empty text for an absent optional or reference.
std::string ToText(const FormatArgument& value);

/// A number (see NumberFormat) or a date (see DateTime) in a pattern: `ToText(2.5f, "0.##")`.
std::string ToText(const FormatArgument& value, std::string_view pattern,
                   const Culture& culture = Culture::Current());

/// `Format` for a number of values that is known only at run time.
std::string FormatList(std::string_view format, std::span<const FormatArgument> values);

/// Fills a composite format. An item is {index[,width][:pattern]}, where a negative width pads on the right;
/// {{ and }} stand for braces. A malformed item, or an index without a value, raises FormatError.
///
///     Format("{0,-10}{1:D2}:{2:0.##}", name, minutes, seconds)
template <class... Values>
std::string Format(std::string_view format, const Values&... values) {
    const std::array<FormatArgument, sizeof...(Values)> arguments{FormatArgument(values)...};
    return FormatList(format, arguments);
}

/// The text forms of the values, one after the other.
template <class... Values>
std::string Concat(const Values&... values) {
    std::string text;
    (text.append(ToText(values)), ...);
    return text;
}

}  // namespace QuivaneGames
