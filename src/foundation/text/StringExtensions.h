#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/OrderedMap.h"
#include "foundation/text/EnumText.h"

namespace QuivaneGames {

/// Tests and conversions of texts.
class StringExtensions {
public:
    /// Takes a text or an optional one. Blanks count as content.
    template <class T>
    static bool IsNullOrEmpty(const T& text) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            return std::string_view(text).empty();
        } else {
            return !text || text->empty();
        }
    }

    /// Case-sensitive. A text that is no member is logged and gives the zero value.
    template <class E>
    static E ToEnum(std::string_view text) {
        const std::optional<E> value = EnumText::TryParse<E>(text);
        if (!value) {
            ReportNotAMember(text, typeid(E));
        }
        return value.value_or(E{});
    }

    static bool IsEmail(std::string_view text);
    /// Digits only; true for the empty text.
    static bool IsNumber(std::string_view text);
    static bool IsIn(std::string_view text, const std::vector<std::string>& candidates);

    /// The first run of digits; 0, with a logged exception, when there is none or it is too large.
    static int ExtractNumber(std::string_view text);
    /// Every run of digits. Raises FormatError for one that is too large.
    static std::vector<std::int64_t> ExtractNumbers(std::string_view text);
    /// None for the empty text. Raises FormatError for a piece that is not a number.
    static std::optional<std::vector<int>> ToIntArray(std::string_view text, char separator);
    static std::optional<std::vector<float>> ToIntFloat(std::string_view text, char separator);

    /// "2.50" gives "2.5" and "3.0" gives "3"; "100" stays.
    static std::string StripDecimalPoints(std::string_view text);
    /// A longer text is cut to `maxChars` UTF-16 units and gets "...".
    static std::string Ellipsis(std::string_view text, int maxChars);
    static std::string ToTitleCase(std::string_view text);
    /// Raises std::invalid_argument for the empty text.
    static std::string FirstCharToUpper(std::string_view text);
    static std::string Shuffle(std::string_view text);
    static std::string RemoveDuplicateCharacters(std::string_view text);
    static bool ContainsDuplicateCharacters(std::string_view text);
    /// What follows the last '/', a query included.
    static std::string FileNameFromURL(std::string_view url);

    /// The cookies of a header such as "a=1; b=2". A value may hold '='; of two equal names the first counts.
    static engine::StringMap SplitCookie(std::string_view header);

    /// As a gzip stream.
    static engine::Bytes Zip(std::string_view text);
    /// Raises InvalidDataError for anything but a whole gzip stream.
    static std::string Unzip(std::span<const std::uint8_t> bytes);
    static void CopyTo(std::istream& source, std::ostream& target);

    /// True for texts that are equal apart from case, and when 1 / (edit distance + coefficient) exceeds
    /// the required score. A blank text is near no other text.
    static bool FuzzyEqualsLD(std::string_view a, std::string_view b, bool caseSensitive,
                              double requiredProbabilityScore, float coefficient);
    /// True when `a` starts with `b` apart from case, or is that near to the start of `b`.
    static bool FuzzyStartsWithLD(std::string_view a, std::string_view b, bool caseSensitive,
                                  double requiredProbabilityScore, float coefficient);

private:
    static void ReportNotAMember(std::string_view text, const std::type_info& type);
};

namespace FuzzyStrings {

/// The edit distance behind the fuzzy comparisons.
class LevenshteinDistanceExtensions {
public:
    /// Counts insertions, deletions, substitutions and swaps of neighbours; -1 when a text is blank.
    static int LevenshteinDistance(std::string_view input, std::string_view comparedTo,
                                   bool caseSensitive = false);
    /// The largest int when there are no values.
    static int FindMinimum(std::initializer_list<int> values);
};

}  // namespace FuzzyStrings
}  // namespace QuivaneGames
