/*
 * Cuts, joins, measures, re-cases and parses UTF-8 texts, keeping no state between calls. Changes
 * of case decode the bytes to code points, map them one by one and encode them again. Cutting and
 * trimming stay on bytes, which works because an ASCII byte never occurs inside a longer UTF-8
 * character. Lengths in UTF-16 units are counted from the first byte of each character, without
 * decoding.
 */
#include "foundation/text/Strings.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "foundation/Errors.h"

namespace QuivaneGames {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

/// A run of capitals whose small letters lie a fixed distance further on.
struct CaseRange {
    char32_t first;
    char32_t last;
    char32_t distance;
};

// The gaps are deliberate: × (U+00D7) and the unassigned U+03A2 lie outside the ranges, so ÷ and
// the final ς, 32 further on, are not taken for small letters. Both cases of each pair take
// equally many UTF-8 bytes, which EqualsIgnoreCase relies on.
constexpr std::array<CaseRange, 7> kCaseRanges{{{U'A', U'Z', 32},
                                                {U'À', U'Ö', 32},
                                                {U'Ø', U'Þ', 32},
                                                {U'Α', U'Ρ', 32},
                                                {U'Σ', U'Ϋ', 32},
                                                {U'Ѐ', U'Џ', 80},
                                                {U'А', U'Я', 32}}};

char32_t Lower(char32_t letter) {
    for (const CaseRange& range : kCaseRanges) {
        if (letter >= range.first && letter <= range.last) {
            return letter + range.distance;
        }
    }
    return letter;
}

char32_t Upper(char32_t letter) {
    for (const CaseRange& range : kCaseRanges) {
        if (letter >= range.first + range.distance && letter <= range.last + range.distance) {
            return letter - range.distance;
        }
    }
    return letter;
}

// Invalid bytes come back as U+FFFD, so even a text without letters can change here.
std::string MapLetters(std::string_view text, char32_t (*map)(char32_t)) {
    std::u32string codePoints = Strings::ToCodePoints(text);
    std::transform(codePoints.begin(), codePoints.end(), codePoints.begin(), map);
    return Strings::FromCodePoints(codePoints);
}

/// How many UTF-16 units the character that starts with this byte has; 0 for a byte inside a character.
int UnitsStartedBy(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    // Bytes of the form 10xxxxxx continue a character. From 0xF0 on, a byte starts a code point
    // above U+FFFF, which UTF-16 writes as a surrogate pair.
    if ((value & 0xC0U) == 0x80U) {
        return 0;
    }
    return value >= 0xF0U ? 2 : 1;
}

}  // namespace

std::vector<std::string> Strings::Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // With <= a separator at the very end still yields a last empty piece: "a," gives "a", then
    // start is 2, equal to the size, and "" follows.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Strings::Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) {
            text += separator;
        }
        text += piece;
    }
    return text;
}

std::string Strings::Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` is found at 0 without end, hence the guard. The search goes on behind the
    // match, so a `to` that contains `from` is not replaced again.
    for (std::size_t at = text.find(from); !from.empty() && at != std::string_view::npos;
         at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string Strings::Trim(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    // For a blank text the search gives npos, and npos + 1 wraps to 0, which leaves the empty
    // text.
    return std::string(text.substr(0, text.find_last_not_of(kWhiteSpace) + 1));
}

bool Strings::IsBlank(std::string_view text) {
    return text.find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

bool Strings::Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Strings::ToLower(std::string_view text) {
    return MapLetters(text, Lower);
}

std::string Strings::ToUpper(std::string_view text) {
    return MapLetters(text, Upper);
}

bool Strings::EqualsIgnoreCase(std::string_view first, std::string_view second) {
    // Mapping case keeps the byte count of valid text, so different sizes settle the answer
    // without decoding.
    return first.size() == second.size() && ToUpper(first) == ToUpper(second);
}

int Strings::Length(std::string_view text) {
    int units = 0;
    for (const char byte : text) {
        units += UnitsStartedBy(byte);
    }
    return units;
}

std::string Strings::Left(std::string_view text, int units) {
    std::size_t end = 0;
    // Continuation bytes cost 0 units, so a character that was begun is finished even when no
    // units are left. One of two units does not fit into a remaining 1 and ends the loop.
    while (end < text.size() && UnitsStartedBy(text[end]) <= units) {
        units -= UnitsStartedBy(text[end++]);
    }
    return std::string(text.substr(0, end));
}

std::u32string Strings::ToCodePoints(std::string_view text) {
    // The blank ends a character that was cut short, which the library would otherwise raise an error for.
    const std::string terminated = std::string(text) + ' ';
    std::string valid;
    utf8::replace_invalid(terminated.begin(), terminated.end(), std::back_inserter(valid));
    std::u32string codePoints;
    utf8::utf8to32(valid.begin(), valid.end() - 1, std::back_inserter(codePoints));
    return codePoints;
}

std::string Strings::FromCodePoints(std::u32string_view codePoints) {
    std::string text;
    utf8::utf32to8(codePoints.begin(), codePoints.end(), std::back_inserter(text));
    return text;
}

std::string Strings::ToAscii(std::string_view text) {
    std::string ascii;
    for (const char byte : text) {
        const bool isAscii = static_cast<unsigned char>(byte) < 0x80U;
        ascii.append(static_cast<std::size_t>(UnitsStartedBy(byte)), isAscii ? byte : '?');
    }
    return ascii;
}

template <class T>
std::optional<T> Strings::TryParse(std::string_view text) {
    const std::string trimmed = Trim(text);
    if constexpr (std::is_same_v<T, bool>) {
        const bool isTrue = EqualsIgnoreCase(trimmed, "true");
        return isTrue || EqualsIgnoreCase(trimmed, "false") ? std::optional(isTrue) : std::nullopt;
    } else {
        // std::from_chars takes no leading plus, so it is skipped. "+-5" keeps its plus and fails
        // instead of being read as -5.
        const bool hasPlus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
        const char* end = trimmed.data() + trimmed.size();
        T value{};
        const auto [stop, error] = std::from_chars(trimmed.data() + (hasPlus ? 1 : 0), end, value);
        // Requiring stop == end refuses "12a", and std::isfinite refuses "inf" and "nan", which
        // std::from_chars accepts.
        const bool parsed = error == std::errc() && stop == end && std::isfinite(value);
        return parsed ? std::optional(value) : std::nullopt;
    }
}

// The template's body is known only in this source file, so a further type needs its own line
// here, or its callers will not link.
template std::optional<bool> Strings::TryParse(std::string_view);
template std::optional<std::uint8_t> Strings::TryParse(std::string_view);
template std::optional<int> Strings::TryParse(std::string_view);
template std::optional<std::int64_t> Strings::TryParse(std::string_view);
template std::optional<std::uint64_t> Strings::TryParse(std::string_view);
template std::optional<float> Strings::TryParse(std::string_view);
template std::optional<double> Strings::TryParse(std::string_view);

void Strings::RaiseNotParsed(std::string_view text) {
    throw FormatError("The text '" + std::string(text) + "' is not a value of the wanted kind.");
}

}  // namespace QuivaneGames
