/*
 * Pins down how values become text and how text is cut, parsed, compressed and compared. Most
 * tests are tables: a call sits beside the exact text it must give, and ExpectTexts compares the
 * pairs. Lenient functions report bad input through QzDebug and return a fallback, while strict
 * ones throw. For the lenient ones the tests first check that the log is empty and then count its
 * entries, so a new case must stand on the right side of that check.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "engine/device/Device.h"
#include "foundation/Errors.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/text/NumberExtensions.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

using testing::ElementsAre;

enum class Step { Ready, PlayAgain, IOError };

// An empty text means that the value has no description; EnumExtensions::GetDescription then gives
// the name, as for PlayAgain. It stands in the namespace of Step, where argument-dependent lookup
// can find it.
std::string_view DescriptionOf(Step step) {
    return step == Step::Ready ? "All set, " : "";
}

// EXPECT_EQ lets the remaining pairs run after a failure. The expected texts are views, so they
// must outlive the call, as literals do.
void ExpectTexts(std::initializer_list<std::pair<std::string, std::string_view>> cases) {
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(Format, FillsItemsWithWidthsAndPatterns) {
    // A negative width pads on the right, a positive one on the left, and a width that is too
    // small cuts nothing: "₹" at -4 gets three spaces, although it takes three bytes itself. D2
    // counts digits without the sign, so -5 becomes "-05". An empty optional adds nothing, and an
    // enum value without a name appears as its number.
    ExpectTexts({
        {Format("{1} {0} {1}{{}}", "a", true), "True a True{}"},
        {Format("[{0,-4}|{1,4}|{0,1}]", "₹", 12), "[₹   |  12|₹]"},
        {Format("{0:D2} {1:D2} {2:X2}", 5, -5, 10), "05 -05 0A"},
        {Format("{0:HH:mm} {1}", DateTime(2024, 3, 5, 14, 7), Step::PlayAgain), "14:07 PlayAgain"},
        {Concat(std::optional<int>(), std::optional(3), 'x', static_cast<Step>(9)), "3x9"},
        {ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
    });
    // Only argument 0 exists here, so "{1}" fails like the broken braces do. A huge width is
    // refused too.
    for (const char* malformed : {"{", "}", "{1}", "{x}", "{0,y}", "{-1}", "{0:Q}", "{0,99999999}"}) {
        EXPECT_THROW(Format(malformed, 1), FormatError) << malformed;
    }
}

TEST(Format, RoundsNumbersAsDecimals) {
    // Rounding works on the decimal digits, with halves away from zero. The double 2.675 is stored
    // slightly below that value and still gives "2.68". Without a pattern, a float shows up to 7
    // significant digits and a double up to 15. A result that rounds to zero loses its sign, and
    // the sections of "+0;(0);none" serve positive, negative and zero.
    ExpectTexts({
        {ToText(0.1F), "0.1"},
        {ToText(1.0 / 3), "0.333333333333333"},
        {ToText(12345678.0F), "1.234568E+07"},
        {ToText(0.0001), "0.0001"},
        {ToText(0.00001), "1E-05"},
        {ToText(2.675, "0.00"), "2.68"},
        {ToText(99.995F, "0.##"), "100"},
        {ToText(-0.004, "0.00"), "0.00"},
        {ToText(0.5, "0"), "1"},
        {ToText(0.5, "#.##"), ".5"},
        {ToText(0.256, "0.0%"), "25.6%"},
        {ToText(1234567.891, "'₹'#,##0.0# won"), "₹1,234,567.89 won"},
        {ToText(-3, "+0;(0);none") + ToText(0, "+0;(0);none"), "(3)none"},
        {ToText(-999.5, "n0"), "-1,000"},
        {ToText(std::nanf(""), "0.0"), "NaN"},
    });
}

TEST(Format, NumbersFollowTheDevicesCultureWhereItIsKnown) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"hi-IN", "12,34,567", "₹12,34,567.50"},
        {"en-US", "1,234,567", "$1,234,567.50"},
        {"kn-IN", "1,234,567", "$1,234,567.50"},
        {"", "1,234,567", "$1,234,567.50"},
    };
    // For hi-IN, groups of two follow the last three digits. A culture that is not known, or an
    // empty one, is formatted as en-US.
    for (const auto& [culture, grouped, currency] : cases) {
        engine::Device::Facts().culture = culture;
        EXPECT_EQ(Format("{0:n0}", 1234567), grouped) << culture;
        EXPECT_EQ(ToText(1234567.5, "c"), currency) << culture;
        EXPECT_EQ(Utilities::FormatNumber(123456), "123,456") << "en-US by name, whatever the device";
    }
}

TEST(NumberTexts, ChooseTheirUnitBeforeRounding) {
    // The unit is picked from the unrounded value: 999,999 bytes are below a million, so they stay
    // in KB and then round to 1000 KB. Likewise 99,999 becomes "100.0K", while 100,000 moves on to
    // "1L".
    ExpectTexts({
        {Utilities::FormatBytes(999), "999 bytes"},
        {Utilities::FormatBytes(1050), "1.1 KB"},
        {Utilities::FormatBytes(-2048), "-2 KB"},
        {Utilities::FormatBytes(999'999), "1000 KB"},
        {Utilities::FormatBytes(3'000'000'000), "3 GB"},
        {Utilities::FormatNumber(-1500), "1,500"},
        {Utilities::FormatNumber(1'234'567), "1.234567M"},
        {Utilities::GetNumInUSFormat(-5000), "-5,000"},
        {Utilities::GetNumInUSFormat(99'999), "100.0K"},
        {Utilities::GetNumInUSFormat(100'000), "1L"},
        {Utilities::GetNumInUSFormat(2'500'000), "2.5M"},
        {Utilities::GetNumInUSFormat(25'000'000), "2.5Cr"},
        {Utilities::GetNumInUSFormat(2'000'000'000), "2 B"},
        {Utilities::FormatToIndianCurrency(12345678.5, true), "₹1,23,45,678.50"},
        {Utilities::FormatToIndianCurrency(100000.0F, true), "₹1,00,000"},
        {Utilities::FormatToIndianCurrency(10.0, false), "₹10.00"},
    });
}

TEST(NumberTexts, CuttingNeverRoundsOrLosesAnExponent) {
    // Digits past the limit are dropped: 2.999 gives "2.99", and -2.509 gives "-2.50" and then
    // "-2.5". Truncate cuts the digits before an exponent and keeps the exponent, so 1.567E-07
    // gives "1.5E-07".
    ExpectTexts({
        {FloatExtensions::FormatUptoDecimalPlaces(2.999F), "2.99"},
        {FloatExtensions::FormatUptoDecimalPlaces(1.5F, 0), "1"},
        {DoubleExtensions::FormatUptoDecimalPlaces(-2.509), "-2.5"},
        {DoubleExtensions::FormatUpToTwoDecimalPlacesOnlyIfItHasAValAtDecimalPlace(5.5), "5.50"},
        {Utilities::Truncate(3.14159F, 2), "3.14"},
        {Utilities::Truncate(3.9F, 0), "3"},
        {Utilities::Truncate(1.567E-7F, 1), "1.5E-07"},
        {IntExtensions::ToString(7, 3), "007"},
    });
    EXPECT_TRUE(QzDebug::GetLogs().empty());

    // Both calls fall back to the plain text of the number and log it once: the first leaves an
    // exponent uncut, the second is given a pattern meant for integers.
    EXPECT_EQ(FloatExtensions::FormatUptoDecimalPlaces(1.234E-7F), "1.234E-07");
    EXPECT_EQ(FloatExtensions::FormatRegardingPattern(2.5F, "D"), "2.5");
    EXPECT_EQ(QzDebug::GetLogs().size(), 2U);
}

TEST(StringExtensions, ChangeTextsByWholeCharacters) {
    using S = StringExtensions;
    // The limit counts UTF-16 units, so the die in "a🎲b" takes two and no longer fits a limit of
    // 2. A cut inside a letter moves back before it, unless nothing would remain: the x with three
    // accents exceeds the limit by itself and is cut within.
    ExpectTexts({
        {S::Ellipsis("ರೂರಾ", 4), "ರೂರಾ"},
        {S::Ellipsis("ರೂರಾ", 2), "ರೂ..."},
        {S::Ellipsis("a🎲b", 2), "a..."},
        // Nor is a letter parted from its signs, which would show another: a virama left dangling, a nukta
        // or an accent lost.
        {S::Ellipsis("अरविन्द", 6), "अरवि..."},
        {S::Ellipsis("मुमताज़", 6), "मुमता..."},
        {S::Ellipsis("ಲಕ್ಷ್ಮಿ", 6), "ಲ..."},
        {S::Ellipsis("Nguye\u0302\u0303n", 6), "Nguy..."},
        {S::Ellipsis("Lakshminarayan", 6), "Lakshm..."},
        {S::Ellipsis("x\u0301\u0301\u0301", 2), "x\u0301..."},
        {S::StripDecimalPoints("10.0") + S::StripDecimalPoints("100"), "10100"},
        {S::ToTitleCase("éMILE o'neil-smith"), "Émile O'neil-Smith"},
        {S::FirstCharToUpper("über uns"), "Über uns"},
        {S::RemoveDuplicateCharacters("ääbab"), "äba"},
        {S::FileNameFromURL("https://a/b/c.png?x=1"), "c.png?x=1"},
        {Strings::ToLower("A\xFF\xE2\x82"), "a\uFFFD\uFFFD"},
        {EnumExtensions::Wodify(Step::PlayAgain) + EnumExtensions::Wodify(Step::IOError),
         "Play AgainIO Error"},
        {EnumExtensions::GetDescription(Step::Ready) + EnumExtensions::GetDescription(Step::PlayAgain),
         "All set, PlayAgain"},
        {Utilities::GetAppVersionTrimmed("1.2.3"), "1.2"},
        {Utilities::GetAppVersionTrimmed("7"), "7"},
        {Utilities::GetAppVersionTrimmed(""), "0.0"},
    });
}

TEST(StringExtensions, ACookieValueKeepsItsEqualsSigns) {
    // The name ends at the first equals sign, so "eA==" survives whole. The first "a" wins over
    // the later one, and parts that are empty or lack the sign are skipped.
    EXPECT_EQ(StringExtensions::SplitCookie("a=1; b=2; a=3; c;; session=eA=="),
              (engine::StringMap{{"a", "1"}, {"b", "2"}, {"session", "eA=="}}));
    EXPECT_TRUE(StringExtensions::SplitCookie("").empty());
}

TEST(StringExtensions, RecogniseMailAddresses) {
    for (const char* good : {"a@b.in", "first.last+tag@mail-1.example.info", "x@10.0.0.255"}) {
        EXPECT_TRUE(StringExtensions::IsEmail(good)) << good;
    }
    // The whole text must match, so even a trailing line break is refused. A last label of four
    // letters passes above, but the six of "museum" do not.
    for (const char* bad :
         {"", "a@b", "a..b@c.in", "a@b.museum", "a@b.in\n", "a b@c.in", "a@b@c.in", "a@1.2.3.4567"}) {
        EXPECT_FALSE(StringExtensions::IsEmail(bad)) << bad;
    }
}

TEST(StringExtensions, ParseNumbersAndEnumerations) {
    using S = StringExtensions;
    EXPECT_EQ(S::ExtractNumber("x12y345"), 12);
    EXPECT_THAT(S::ExtractNumbers("x12y345"), ElementsAre(12, 345));
    EXPECT_THAT(*S::ToIntArray("1, -2,+3", ','), ElementsAre(1, -2, 3));
    EXPECT_FALSE(S::ToIntFloat("", ','));
    EXPECT_THROW(S::ToIntArray("1,,2", ','), FormatError);
    EXPECT_EQ(S::ToEnum<Step>("IOError"), Step::IOError);
    EXPECT_EQ(S::ToEnum<Step>("1"), Step::PlayAgain);
    EXPECT_TRUE(QzDebug::GetLogs().empty());

    // Each failure from here on gives the zero value and one log entry: a name in the wrong case,
    // no digits, and a number above the 2,147,483,647 that an int holds.
    EXPECT_EQ(S::ToEnum<Step>("ioerror"), Step::Ready);
    EXPECT_EQ(S::ExtractNumber("none"), 0);
    EXPECT_EQ(S::ExtractNumber("99999999999"), 0);
    EXPECT_EQ(QzDebug::GetLogs().size(), 3U);
}

TEST(StringExtensions, GzipSurvivesTheRoundTripAndRefusesDamage) {
    std::string large;
    for (int line = 0; line < 20'000; ++line) {
        large += std::to_string(line * 7919);
    }
    for (const std::string& text : {std::string(), large}) {
        engine::Bytes zipped = StringExtensions::Zip(text);
        EXPECT_TRUE(engine::AsText(zipped).starts_with("\x1F\x8B"));
        EXPECT_EQ(StringExtensions::Unzip(zipped), text);
        // The last byte belongs to the length in gzip's trailer, after the compressed data. Unzip
        // must therefore check the trailer and not stop once the text is complete.
        zipped.pop_back();
        EXPECT_THROW(StringExtensions::Unzip(zipped), InvalidDataError);
    }
    std::istringstream source(large);
    std::ostringstream target;
    StringExtensions::CopyTo(source, target);
    EXPECT_EQ(target.str(), large);
}

TEST(FuzzyStrings, CountEditsAndNeverMatchBlankText) {
    const auto distance = LevenshteinDistanceExtensions::LevenshteinDistance;
    EXPECT_EQ(distance("flaw", "lawn", false), 2);
    // Swapping two neighbours counts as one edit, not two.
    EXPECT_EQ(distance("abcd", "acbd", false), 1);
    EXPECT_EQ(distance("abc", "ABC", false), 0);
    EXPECT_EQ(distance("abc", "ABC", true), 3);
    EXPECT_EQ(distance(" ", "abc", false), -1);

    EXPECT_TRUE(StringExtensions::FuzzyEqualsLD("abc", "ABC", true, 1, 1));
    // One edit in four letters passes at 0.49 and fails at 0.5, so a larger value is stricter.
    // Blank text fails even at 0.1: its distance of -1 must not pass for a close match.
    EXPECT_TRUE(StringExtensions::FuzzyEqualsLD("dice", "dise", false, 0.49, 1));
    EXPECT_FALSE(StringExtensions::FuzzyEqualsLD("dice", "dise", false, 0.5, 1));
    EXPECT_TRUE(StringExtensions::FuzzyStartsWithLD("tokn", "tokens", false, 0.4, 1));
    EXPECT_FALSE(StringExtensions::FuzzyEqualsLD("", "dice", false, 0.1, 1));
    EXPECT_FALSE(StringExtensions::FuzzyStartsWithLD(" ", "dice", false, 0.1, 2));
}

}  // namespace
}  // namespace QuivaneGames
