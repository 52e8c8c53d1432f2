/*
 * Checks, converts, compresses and compares texts, keeping no state between calls. The format
 * checks and digit searches look at bytes, while the functions that cut, reorder or compare
 * characters go through code points, so that a multi-byte character stays whole. Zip and Unzip
 * differ in how they prepare a zlib stream and share Pump to run it. The fuzzy comparisons try a
 * cheap match that ignores case first and then let IsNear turn the edit distance into a score.
 */
#include "foundation/text/StringExtensions.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <cctype>
#include <istream>
#include <limits>
#include <numeric>

#include "engine/text/Utf.h"
#include "foundation/QzDebug.h"
#include "foundation/collections/ListExtensionMethods.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::size_t kBufferSize = 4096;
/// The largest window, with the flag that asks for the gzip frame.
constexpr int kGzipWindowBits = MAX_WBITS + 16;

/// Whatever lies beyond ASCII counts as a letter.
bool IsWordCharacter(char32_t character) {
    // The ASCII test comes first and keeps the argument of isalnum within the range it accepts.
    return character > 0x7F || character == U'_' || std::isalnum(static_cast<int>(character)) != 0;
}

/// True when each piece is a run of word characters and the given symbols.
bool AreWords(const std::vector<std::string>& pieces, std::string_view symbols) {
    // Works on bytes: those of a multi-byte UTF-8 character lie above 0x7F and so pass as letters.
    // An empty piece fails.
    return std::ranges::all_of(pieces, [symbols](const std::string& piece) {
        return !piece.empty() && std::ranges::all_of(piece, [symbols](char byte) {
            return IsWordCharacter(static_cast<unsigned char>(byte)) ||
                   symbols.find(byte) != std::string_view::npos;
        });
    });
}

// Needs at least one label, since the last is read before the count is tested. A name has two
// labels or more and ends in two to four ASCII letters.
bool IsHostName(const std::vector<std::string>& labels) {
    const std::string& last = labels.back();
    return labels.size() > 1 && AreWords(labels, "-") && last.size() >= 2 && last.size() <= 4 &&
           std::ranges::all_of(last,
                               [](unsigned char byte) { return byte < 0x80 && std::isalpha(byte) != 0; });
}

bool IsNumericHost(const std::vector<std::string>& groups) {
    return groups.size() == 4 && std::ranges::all_of(groups, [](const std::string& group) {
               // The test for an empty group is needed because IsNumber accepts an empty text.
               return !group.empty() && group.size() <= 3 && StringExtensions::IsNumber(group);
           });
}

// The runs are views into the text and must not outlive it. Signs and points separate runs: "-1.5"
// gives "1" and "5".
std::vector<std::string_view> DigitRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    for (std::size_t start = text.find_first_of(kDigits); start != std::string_view::npos;) {
        // For a run that ends the text this is npos: substr then stops at the end, and the next
        // search finds nothing, which ends the loop.
        const std::size_t end = text.find_first_not_of(kDigits, start);
        runs.push_back(text.substr(start, end - start));
        start = text.find_first_of(kDigits, end);
    }
    return runs;
}

template <class Number>
std::optional<std::vector<Number>> ParseUnlessEmpty(std::string_view text, char separator) {
    return text.empty() ? std::nullopt : std::optional(Strings::ParseList<Number>(text, separator));
}

/// Runs the whole input through a prepared stream, then ends the stream.
std::string Pump(z_stream& stream, std::span<const std::uint8_t> input, int (*step)(z_streamp, int),
                 int (*end)(z_streamp)) {
    // Ends the stream on every way out, including the exception below. The caller must have
    // initialized it and must not end it again.
    const std::unique_ptr<z_stream, int (*)(z_streamp)> ending(&stream, end);
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<std::uint8_t, kBufferSize> buffer{};
    // Each turn offers an empty buffer and asks zlib to finish: 10,000 bytes of output take three
    // turns, of 4096, 4096 and 1808 bytes.
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = buffer.data();
        stream.avail_out = kBufferSize;
        status = step(&stream, Z_FINISH);
        // A full buffer means that there may be more to come. If zlib stops with room left and
        // without reaching the end, as for input that is cut short, another turn would not help,
        // so the data is rejected.
        const bool outputIsFull = stream.avail_out == 0 && (status == Z_OK || status == Z_BUF_ERROR);
        if (status != Z_STREAM_END && !outputIsFull) {
            throw InvalidDataError("The data is not a whole gzip stream.");
        }
        output += engine::AsText(std::span(buffer).first(kBufferSize - stream.avail_out));
    }
    return output;
}

bool IsNear(std::string_view a, std::string_view b, bool caseSensitive, double requiredScore,
            float coefficient) {
    const int distance = LevenshteinDistanceExtensions::LevenshteinDistance(a, b, caseSensitive);
    // A distance of -1 marks a blank text, which is near to nothing. With a coefficient of 1,
    // distances 0, 1 and 3 score 1, 0.5 and 0.25, and the score must exceed the required one, not
    // just equal it.
    return distance >= 0 && 1.0 / (static_cast<float>(distance) + coefficient) > requiredScore;
}

}  // namespace

void StringExtensions::ReportNotAMember(std::string_view text, const std::type_info& type) {
    QzDebug::LogError(Format("Failed to parse {0} to type {1}", text, engine::FullTypeName(type)));
}

bool StringExtensions::IsEmail(std::string_view text) {
    const std::vector<std::string> sides = Strings::Split(text, '@');
    if (sides.size() != 2 || !AreWords(Strings::Split(sides[0], '.'), "!#$%&'*+-/=?^_`{|}~")) {
        return false;
    }
    const std::vector<std::string> host = Strings::Split(sides[1], '.');
    return IsHostName(host) || IsNumericHost(host);
}

// True for an empty text as well; a sign or a point makes it false.
bool StringExtensions::IsNumber(std::string_view text) {
    return text.find_first_not_of(kDigits) == std::string_view::npos;
}

bool StringExtensions::IsIn(std::string_view text, const std::vector<std::string>& candidates) {
    return ListExtensionMethods::ContainsItem(candidates, text);
}

// Reads the first run of digits: "Level 12 of 30" gives 12. A 0 can mean a real zero or a logged
// failure, so a caller that must tell them apart needs its own check.
int StringExtensions::ExtractNumber(std::string_view text) {
    try {
        const auto runs = DigitRuns(text);
        if (runs.empty()) {
            // Caught just below, so that a text without digits is logged in the same way as a
            // number that fails to parse.
            throw FormatError(Concat("Failed to extract number from string : ", text));
        }
        return Strings::Parse<int>(runs.front());
    } catch (const FormatError& error) {
        QzDebug::LogException(error);
        return 0;
    }
}

// Unlike ExtractNumber, this catches nothing, so an error from parsing a run reaches the caller. A
// text without digits gives an empty list.
std::vector<std::int64_t> StringExtensions::ExtractNumbers(std::string_view text) {
    std::vector<std::int64_t> numbers;
    for (const std::string_view run : DigitRuns(text)) {
        numbers.push_back(Strings::Parse<std::int64_t>(run));
    }
    return numbers;
}

// An empty text gives no value instead of an empty list.
std::optional<std::vector<int>> StringExtensions::ToIntArray(std::string_view text, char separator) {
    return ParseUnlessEmpty<int>(text, separator);
}

std::optional<std::vector<float>> StringExtensions::ToIntFloat(std::string_view text, char separator) {
    return ParseUnlessEmpty<float>(text, separator);
}

std::string StringExtensions::StripDecimalPoints(std::string_view text) {
    // Without this test "100" would lose its zeros. The zeros go before the point does: "3.00"
    // becomes "3." and then "3", while "2.500" stops at "2.5".
    if (Strings::Contains(text, ".")) {
        text = text.substr(0, text.find_last_not_of('0') + 1);
        text = text.substr(0, text.find_last_not_of('.') + 1);
    }
    return std::string(text);
}

// The limit applies to the text kept, and the three dots come on top of it.
std::string StringExtensions::Ellipsis(std::string_view text, int maxChars) {
    if (Strings::Length(text) <= maxChars) {
        return std::string(text);
    }
    const std::string kept = Strings::Left(text, maxChars);
    // A letter cut from its signs shows as another, as a virama left dangling does: the cut moves back to
    // where the letter starts, unless that leaves nothing.
    // Up to the first character left out, which takes at most four bytes.
    const std::u32string characters = Strings::ToCodePoints(text.substr(0, kept.size() + 4));
    // Index of the first character left out, which is where the cut falls.
    std::size_t end = std::min(Strings::ToCodePoints(kept).size(), characters.size());
    // Relies on StartsLetter being true at 0, since end is unsigned and would wrap around below
    // it.
    while (!engine::StartsLetter(characters, end)) {
        --end;
    }
    return (end == 0 ? kept : Strings::FromCodePoints(characters.substr(0, end))) + "...";
}

std::string StringExtensions::ToTitleCase(std::string_view text) {
    std::string title;
    bool inWord = false;
    // The text is lowered first, so capitals inside a word are lost: "hELLO" becomes "Hello".
    for (const char32_t character : Strings::ToCodePoints(Strings::ToLower(text))) {
        const std::string letter = Strings::FromCodePoints({&character, 1});
        title += inWord ? letter : Strings::ToUpper(letter);
        // An apostrophe continues a word but does not start one, so "don't" becomes "Don't". An
        // underscore ends a word, so "snake_case" becomes "Snake_Case".
        inWord = (IsWordCharacter(character) && character != U'_') || (inWord && character == U'\'');
    }
    return title;
}

// An empty text is an error of the caller and throws, where most functions here return a plain
// result.
std::string StringExtensions::FirstCharToUpper(std::string_view text) {
    if (text.empty()) {
        throw std::invalid_argument("input cannot be empty");
    }
    const std::string first = Strings::Left(text, 1);
    // The size is in bytes, so the rest starts after the whole first character even if that takes
    // several.
    return Concat(Strings::ToUpper(first), text.substr(first.size()));
}

std::string StringExtensions::Shuffle(std::string_view text) {
    std::u32string characters = Strings::ToCodePoints(text);
    ListExtensionMethods::Shuffle(characters);
    return Strings::FromCodePoints(characters);
}

std::string StringExtensions::RemoveDuplicateCharacters(std::string_view text) {
    std::u32string distinct;
    for (const char32_t character : Strings::ToCodePoints(text)) {
        ListExtensionMethods::AddItemOnce(distinct, character);
    }
    return Strings::FromCodePoints(distinct);
}

bool StringExtensions::ContainsDuplicateCharacters(std::string_view text) {
    // Comparing byte sizes is enough, because dropping a repeated character shortens the UTF-8
    // text.
    return RemoveDuplicateCharacters(text).size() < text.size();
}

std::string StringExtensions::FileNameFromURL(std::string_view url) {
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole text is
    // returned. A slash at the end gives an empty name.
    return std::string(url.substr(url.rfind('/') + 1));
}

engine::StringMap StringExtensions::SplitCookie(std::string_view header) {
    engine::StringMap cookies;
    for (const std::string& piece : Strings::Split(header, ';')) {
        const std::string cookie = Strings::Trim(piece);
        // The first equals sign divides name from value, so "a=b=c" gives the value "b=c". A piece
        // without one is skipped.
        if (const std::size_t at = cookie.find('='); at != std::string::npos) {
            cookies.emplace(cookie.substr(0, at), cookie.substr(at + 1));
        }
    }
    return cookies;
}

engine::Bytes StringExtensions::Zip(std::string_view text) {
    constexpr int kMemoryLevel = 8;
    // Zeroed allocator fields make zlib use its own allocation functions; they must be set before
    // the stream is initialized.
    z_stream stream{};
    // The longer form of the call is needed to pass the window bits, as plain deflateInit would
    // write a zlib frame and not a gzip one.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                 Z_DEFAULT_STRATEGY);
    return engine::ToBytes(Pump(stream, engine::ToBytes(text), deflate, deflateEnd));
}

// The window bits accept just the gzip frame, so raw or zlib data raises InvalidDataError, as does
// empty input.
std::string StringExtensions::Unzip(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    inflateInit2(&stream, kGzipWindowBits);
    return Pump(stream, bytes, inflate, inflateEnd);
}

void StringExtensions::CopyTo(std::istream& source, std::ostream& target) {
    std::array<char, kBufferSize> buffer{};
    // The last read usually comes up short and fails, yet gcount still tells how much arrived, so
    // the tail is written. The read after that gets nothing and ends the loop. The source is left
    // in a failed state.
    while (source.read(buffer.data(), buffer.size()).gcount() > 0) {
        target.write(buffer.data(), source.gcount());
    }
}

bool StringExtensions::FuzzyEqualsLD(std::string_view a, std::string_view b, bool caseSensitive,
                                     double requiredProbabilityScore, float coefficient) {
    // Texts that differ just in case match here whatever caseSensitive says; the flag matters for
    // the distance alone.
    return Strings::EqualsIgnoreCase(a, b) ||
           IsNear(a, b, caseSensitive, requiredProbabilityScore, coefficient);
}

bool StringExtensions::FuzzyStartsWithLD(std::string_view a, std::string_view b, bool caseSensitive,
                                         double requiredProbabilityScore, float coefficient) {
    return Strings::ToUpper(a).starts_with(Strings::ToUpper(b)) ||
           IsNear(a, Strings::Left(b, Strings::Length(a)), caseSensitive, requiredProbabilityScore,
                  coefficient);
}

// Counts the insertions, deletions, replacements and swaps of neighbours that turn one text into
// the other, by code points. A blank text on either side gives -1, which callers must test before
// using the result as a distance.
int LevenshteinDistanceExtensions::LevenshteinDistance(std::string_view input, std::string_view comparedTo,
                                                       bool caseSensitive) {
    if (Strings::IsBlank(input) || Strings::IsBlank(comparedTo)) {
        return -1;
    }
    // The lowered text is a temporary that lasts until the end of this statement, so its code
    // points have to be copied out here.
    const std::u32string a = Strings::ToCodePoints(caseSensitive ? input : Strings::ToLower(input));
    const std::u32string b = Strings::ToCodePoints(caseSensitive ? comparedTo : Strings::ToLower(comparedTo));
    const auto cost = [&](std::size_t i, std::size_t j) { return a[i] == b[j] ? 0 : 1; };

    // Three rows of the table are enough: a swap looks two rows back.
    std::vector<int> row(b.size() + 1);
    // The first row is the cost of building the start of b from nothing: 0, 1, 2 and so on.
    std::iota(row.begin(), row.end(), 0);
    std::vector<int> above;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Moves the rows up by one. In the first turn twoAbove is empty, which is why the swap
        // below waits for i > 1.
        const std::vector<int> twoAbove = std::exchange(above, row);
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // In order: drop a character of a, insert one of b, or replace one, which is free if
            // they are equal. The cell to the left already belongs to the current row, so the
            // columns must run from left to right.
            row[j] = FindMinimum({above[j] + 1, row[j - 1] + 1, above[j - 1] + cost(i - 1, j - 1)});
            if (i > 1 && j > 1) {
                // A true swap adds 1 and no mismatch: "ab" and "ba" are 1 apart, where two
                // replacements would make 2.
                row[j] = std::min(row[j], twoAbove[j - 2] + 1 + cost(i - 2, j - 1) + cost(i - 1, j - 2));
            }
        }
    }
    return row.back();
}

int LevenshteinDistanceExtensions::FindMinimum(std::initializer_list<int> values) {
    // std::min must not be given an empty list, so that case yields the largest int, which cannot
    // win a later minimum.
    return std::empty(values) ? std::numeric_limits<int>::max() : std::min(values);
}

}  // namespace QuivaneGames
