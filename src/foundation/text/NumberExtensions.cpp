/*
 * Gives numbers their display texts, mostly by handing a pattern to ToText. The two
 * FormatUptoDecimalPlaces share CutAfterDecimals, which cuts the number's text and not its value.
 * Where a FormatError is caught, it is logged and the general form is returned, so the caller
 * still has something to show.
 */
#include "foundation/text/NumberExtensions.h"

#include <fmt/core.h>

#include <cmath>

#include "foundation/Errors.h"
#include "foundation/QzDebug.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

template <class Real>
std::string CutAfterDecimals(Real num, int decimalPlaces, std::string_view owner) {
    const std::string text = ToText(num);
    // Whole numbers leave before the exponent test, so 1E+20 is returned as it is and not logged
    // as a failure.
    if (std::trunc(num) == num) {
        return text;
    }
    try {
        if (Strings::Contains(text, "E")) {
            throw FormatError("A number with an exponent cannot be cut.");
        }
        // The extra 1 keeps the point: 2.509 cut to 2 places is "2.50", and parsing that drops the
        // zero. 1234567.5f has a fraction but the text "1234568", without a point, so the text's
        // length is used.
        const auto point = static_cast<int>(std::min(text.find('.'), text.size()));
        return ToText(Strings::Parse<Real>(Strings::Left(text, point + decimalPlaces + 1)));
    } catch (const FormatError& error) {
        QzDebug::LogException(Concat(
            owner, Format("::FormatUptoDecimalPlaces:Failed to parse, {0}:{1}, {2}:{3}, {4}:{5}\n{6}\n{7}",
                          "num", num, "value", text, "decimalPlaces", decimalPlaces, error,
                          engine::StackTrace::Capture().Text())));
        return text;
    }
}

}  // namespace

std::string FloatExtensions::FormatUptoDecimalPlaces(float num, int decimalPlaces) {
    return CutAfterDecimals(num, decimalPlaces, "FloatExtensions");
}

std::string FloatExtensions::FormatUptoTwoDecimalPlaces(float num) {
    return ToText(num, "0.##");
}

std::string FloatExtensions::FormatRegardingPattern(float num, std::string_view pattern) {
    try {
        return ToText(num, pattern);
    } catch (const FormatError& error) {
        QzDebug::LogException(
            Format("FloatExtensions::FormatUptoDecimalPlaces:Failed to parse, {0}:{1}, {2}:{3}\n{4}\n{5}",
                   "num", num, "pattern", pattern, error, engine::StackTrace::Capture().Text()));
        return ToText(num);
    }
}

std::string DoubleExtensions::FormatUpToTwoDecimalPlaces(double num) {
    return ToText(num, "0.00");
}

std::string DoubleExtensions::FormatCommasInThousandsPlace(double num) {
    return ToText(num, "n0");
}

// The unrounded value is tested: 3 gives "3", but 2.999 gives "3.00".
std::string DoubleExtensions::FormatUpToTwoDecimalPlacesOnlyIfItHasAValAtDecimalPlace(double num) {
    return std::trunc(num) == num ? ToText(num) : FormatUpToTwoDecimalPlaces(num);
}

std::string DoubleExtensions::FormatUptoDecimalPlaces(double num, int decimalPlaces) {
    return CutAfterDecimals(num, decimalPlaces, "DoubleExtensions");
}

// fmt refuses a negative width, hence the lower bound. The sign takes up width: -5 padded to 3 is
// "-05".
std::string IntExtensions::ToString(int number, int digitToPad) {
    return fmt::format("{:0{}}", number, std::max(digitToPad, 1));
}

std::string IntExtensions::ToUSNumber(int num) {
    return ToText(num, "N0", Culture::EnglishUS());
}

}  // namespace QuivaneGames
