#include "foundation/text/Format.h"

#include <algorithm>

#include "foundation/Errors.h"
#include "foundation/text/NumberFormat.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

constexpr int kWidestItem = 1000;

[[noreturn]] void RaiseBadFormat(std::string_view format) {
    throw FormatError("The format is not valid for its values: " + std::string(format));
}

/// Removes the separator and what follows it from the text, and returns what followed.
std::optional<std::string_view> CutTail(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tail = text.substr(at + 1);
    text = text.substr(0, at);
    return tail;
}

/// The item is what stands between the braces; none when it is malformed.
std::optional<std::string> WriteItem(std::string_view item, std::span<const FormatArgument> values) {
    const std::string_view pattern = CutTail(item, ':').value_or("");
    const auto width = Strings::TryParse<int>(CutTail(item, ',').value_or("0"));
    const auto index = Strings::TryParse<std::uint64_t>(item);
    if (!index || *index >= values.size() || !width || *width < -kWidestItem || *width > kWidestItem) {
        return std::nullopt;
    }
    const std::string text = values[*index].Write(pattern);
    const std::string padding(static_cast<std::size_t>(std::max(0, std::abs(*width) - Strings::Length(text))),
                              ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArgument::Write(std::string_view pattern, const Culture& culture) const {
    return std::visit(
        [&]<class T>(const T& value) {
            if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return value.ToString(pattern);
            } else {
                return NumberFormat::Write(value, pattern, culture);
            }
        },
        mValue);
}

std::string FormatArgument::TextOf(const engine::Vec2& vector) {
    return Format("({0:F2}, {1:F2})", vector.x, vector.y);
}

std::string FormatArgument::TextOf(const engine::Vec3& vector) {
    return Format("({0:F2}, {1:F2}, {2:F2})", vector.x, vector.y, vector.z);
}

std::string FormatArgument::TextOf(const engine::Vec4& vector) {
    return Format("({0:F2}, {1:F2}, {2:F2}, {3:F2})", vector.x, vector.y, vector.z, vector.w);
}

std::string FormatArgument::TextOf(const engine::Color& color) {
    return Format("({0:F3}, {1:F3}, {2:F3}, {3:F3})", color.r, color.g, color.b, color.a);
}

std::string FormatArgument::TextOf(const engine::Rect& rect) {
    return Format("{0:F2} x {1:F2} at {2}", rect.width, rect.height, rect.Min());
}

std::string ToText(const FormatArgument& value) {
    return value.Write();
}

std::string ToText(const FormatArgument& value, std::string_view pattern, const Culture& culture) {
    return value.Write(pattern, culture);
}

std::string FormatList(std::string_view format, std::span<const FormatArgument> values) {
    std::string text;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char symbol = format[at];
        if (symbol != '{' && symbol != '}') {
            text += symbol;
        } else if (at + 1 < format.size() && format[at + 1] == symbol) {
            text += format[++at];
        } else {
            const std::size_t end = format.find('}', at + 1);
            const bool closed = symbol == '{' && end != std::string_view::npos;
            const auto item = closed ? WriteItem(format.substr(at + 1, end - at - 1), values) : std::nullopt;
            if (!item) {
                RaiseBadFormat(format);
            }
            text += *item;
            at = end;
        }
    }
    return text;
}

}  // namespace QuivaneGames
