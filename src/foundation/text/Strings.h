#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// The basic operations on UTF-8 texts that the standard library lacks.
class Strings {
public:
    /// Cuts at every separator; empty pieces are kept, so the empty text gives one empty piece.
    static std::vector<std::string> Split(std::string_view text, char separator);
    static std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
    /// Replaces every occurrence.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);
    static std::string Trim(std::string_view text);
    /// True for the empty text and for one of white space only.
    static bool IsBlank(std::string_view text);
    static bool Contains(std::string_view text, std::string_view part);

    /// Case is known for Latin-1, Greek and Cyrillic letters; the Indian scripts have none.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view first, std::string_view second);

    /// The length in UTF-16 units, in which character limits are counted.
    static int Length(std::string_view text);
    /// The longest start of the text that has at most that many UTF-16 units; never half a character.
    static std::string Left(std::string_view text, int units);

    /// Invalid sequences become U+FFFD.
    static std::u32string ToCodePoints(std::string_view text);
    static std::string FromCodePoints(std::u32string_view codePoints);

    /// Every UTF-16 unit outside ASCII becomes '?'.
    static std::string ToAscii(std::string_view text);

    /// The whole text, apart from white space around it, as a bool, std::uint8_t, int, std::int64_t,
    /// std::uint64_t or a finite float or double; none when it is not one or does not fit.
    template <class T>
    static std::optional<T> TryParse(std::string_view text);

    /// As TryParse, but raises FormatError.
    template <class T>
    static T Parse(std::string_view text) {
        if (const std::optional<T> value = TryParse<T>(text)) {
            return *value;
        }
        RaiseNotParsed(text);
    }

    /// Parses every piece between the separators.
    template <class T>
    static std::vector<T> ParseList(std::string_view text, char separator) {
        std::vector<T> values;
        for (const std::string& piece : Split(text, separator)) {
            values.push_back(Parse<T>(piece));
        }
        return values;
    }

private:
    [[noreturn]] static void RaiseNotParsed(std::string_view text);
};

}  // namespace QuivaneGames
