#include "foundation/text/EnumText.h"

#include <algorithm>
#include <cctype>

#include "foundation/Errors.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {

std::string EnumText::Write(Entries entries, long long value, bool isFlags) {
    std::vector<std::string> flagNames;
    long long unnamed = value;
    for (const engine::EnumEntry& entry : entries) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
        if (isFlags && entry.value != 0 && (unnamed & entry.value) == entry.value) {
            flagNames.emplace_back(entry.name);
            unnamed &= ~entry.value;
        }
    }
    return unnamed == 0 && !flagNames.empty() ? Strings::Join(flagNames, ", ") : std::to_string(value);
}

std::optional<int> EnumText::TryParse(Entries entries, std::string_view text, bool ignoreCase) {
    if (const auto number = Strings::TryParse<int>(text)) {
        return number;
    }
    int value = 0;
    for (const std::string& piece : Strings::Split(text, ',')) {
        const std::string name = Strings::Trim(piece);
        auto found = std::ranges::find(entries, name, &engine::EnumEntry::name);
        if (found == entries.end() && ignoreCase) {
            found = std::ranges::find_if(entries, [&](const engine::EnumEntry& entry) {
                return Strings::EqualsIgnoreCase(entry.name, name);
            });
        }
        if (found == entries.end()) {
            return std::nullopt;
        }
        value |= static_cast<int>(found->value);
    }
    return value;
}

void EnumText::RaiseNotFound(std::string_view text) {
    throw FormatError("No member is named '" + std::string(text) + "'.");
}

std::string EnumExtensions::SplitIntoWords(std::string_view name) {
    const auto isLower = [name](std::size_t at) {
        return at < name.size() && std::islower(static_cast<unsigned char>(name[at])) != 0;
    };
    std::string words;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const bool isUpper = std::isupper(static_cast<unsigned char>(name[at])) != 0;
        if (at > 0 && isUpper && (isLower(at - 1) || isLower(at + 1))) {
            words += ' ';
        }
        words += name[at];
    }
    return words;
}

}  // namespace QuivaneGames
