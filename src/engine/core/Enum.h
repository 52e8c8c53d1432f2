#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

struct EnumEntry {
    std::string_view name;
    long long value = 0;
};

namespace detail {

inline constexpr int kLowestEnumValue = -1;
inline constexpr int kEnumValueCount = 42;

/// The compiler spells out the template argument: "... Value = Colour::Red]", or "(Colour)7]" for a
/// value that has no name.
template <auto Value>
constexpr const char* Signature() {
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view NameInSignature(std::string_view signature) {
    signature.remove_suffix(1);
    const std::string_view name = signature.substr(signature.find_last_of(": )") + 1);
    return name[0] == '-' || (name[0] >= '0' && name[0] <= '9') ? std::string_view() : name;
}

struct EnumTable {
    std::array<EnumEntry, kEnumValueCount> entries;
    std::size_t count = 0;
};

EnumTable ReadEnumTable(const std::array<const char*, kEnumValueCount>& signatures);

template <class E, int... Index>
EnumTable ReflectEnum(std::integer_sequence<int, Index...> /*indices*/) {
    return ReadEnumTable({Signature<static_cast<E>(Index + kLowestEnumValue)>()...});
}

}  // namespace detail

/// The members of a scoped enumeration. Values from -1 to 40 are found by themselves; an enumeration
/// with others declares `std::span<const engine::EnumEntry> DescribeEnum(E)` beside itself.
template <class E>
std::span<const EnumEntry> EnumEntries() {
    if constexpr (requires { DescribeEnum(E{}); }) {
        return DescribeEnum(E{});
    } else {
        static const auto table =
            detail::ReflectEnum<E>(std::make_integer_sequence<int, detail::kEnumValueCount>());
        return {table.entries.data(), table.count};
    }
}

/// The member's name; empty for a value that has none.
template <class E>
std::string_view EnumName(E value) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (entry.value == static_cast<long long>(value)) {
            return entry.name;
        }
    }
    return {};
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (entry.name == name) {
            return static_cast<E>(entry.value);
        }
    }
    return std::nullopt;
}

}  // namespace engine
