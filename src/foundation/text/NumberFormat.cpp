/*
 * Writes integers and reals by turning them into decimal digits first and laying those out as text
 * afterwards. The public overloads lead to WriteInteger or WriteReal, which build a Decimal and
 * ask ParseStandard whether the pattern is a letter with a precision. If so, WriteStandard picks
 * the layout; if not, WritePicture chooses a section and a Picture fills it. Rounding is done on
 * the digits in Decimal, before grouping and padding, so that a carry reaches the whole part in
 * time.
 */
#include "foundation/text/NumberFormat.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/Errors.h"

namespace QuivaneGames {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// Enough for the largest 64-bit value, so the general form does not round an integer.
// WriteStandard also takes this number as the sign that it was given an integer.
constexpr int kIntegerDigits = 20;

/// A number as decimal digits, so that rounding sees 1.05 and not the binary fraction nearest to it.
struct Decimal {
    bool negative = false;
    std::string digits;  // No leading or trailing zeros; empty for zero.
    // May lie outside the digits: 1200 is "12" with point 4, and 0.05 is "5" with point -1.
    // DigitAt supplies the zeros between.
    int point = 0;       // How many of the digits stand left of the decimal point.

    int Count() const { return static_cast<int>(digits.size()); }

    // Gives zero a single form, with no digits, no sign and point 0. A negative number that rounds
    // to nothing thereby loses its minus: -0.001 with two decimals is "0.00".
    void Trim() {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.empty()) {
            negative = false;
            point = 0;
        }
    }

    // Rounds to the first count digits, looking just at the first one dropped. A count of 0 can
    // still round up, as 0.6 does to 1; a negative count means the number is too small to matter
    // and gives zero.
    void KeepDigits(int count) {
        if (count >= Count()) {
            return;
        }
        const bool roundUp = count >= 0 && digits[static_cast<std::size_t>(count)] >= '5';
        digits.resize(static_cast<std::size_t>(std::max(count, 0)));
        if (roundUp) {
            // Nines that carry are erased, since missing digits read as zeros: 1.299 to two
            // decimals goes from "129" to "12" to "13", which is 1.3. If nothing but nines was
            // kept, as in 9.996, the number becomes "1" with the point one place further right,
            // which is 10.
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        Trim();
    }

    void Round(int decimals) { KeepDigits(point + decimals); }

    // Zero has to keep point 0, or Whole would write extra zeros for it.
    void MultiplyByPowerOfTen(int power) { point += digits.empty() ? 0 : power; }

    char DigitAt(int index) const {
        return index >= 0 && index < Count() ? digits[static_cast<std::size_t>(index)] : '0';
    }

    // Starts left of the first digit when padding is needed: 5 with three digits runs from index
    // -2 to 0 and gives "005". With a minimum of 0, a number below 1 gives an empty text.
    std::string Whole(int minimumDigits) const {
        std::string text;
        for (int index = std::min(0, point - minimumDigits); index < point; ++index) {
            text += DigitAt(index);
        }
        return text;
    }

    // Writes whatever digits remain, so the number must be rounded beforehand. For 0.05 it starts
    // at index -1 and gives "05".
    std::string Fraction(int minimumDigits) const {
        std::string text;
        for (int index = point; index < std::max(Count(), point + minimumDigits); ++index) {
            text += DigitAt(index);
        }
        return text;
    }

    std::string Sign() const { return negative ? "-" : ""; }
};

Decimal FromInteger(std::uint64_t magnitude, bool negative) {
    Decimal number{negative, std::to_string(magnitude)};
    // The point is set before Trim shortens the digits; otherwise 1200 would turn into 12.
    number.point = number.Count();
    number.Trim();
    return number;
}

// The value must be finite, because the text is taken apart at its exponent, and at least two
// significant digits are needed for the point that is skipped here.
Decimal FromReal(double value, int significantDigits) {
    // The double nearest to 2.675 lies just below it, but its 15 digits read 2.67500000000000, so
    // a later rounding to two decimals gives 2.68.
    const std::string text = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
    const std::size_t exponentAt = text.find('e');
    Decimal number{value < 0, text[0] + text.substr(2, exponentAt - 2),
                   std::stoi(text.substr(exponentAt + 1)) + 1};
    number.Trim();
    return number;
}

// Takes digits without a sign. The first comma stands three digits from the right and the next
// ones upperGroupSize apart, which must be positive for the loop to end: a size of 2 turns 1234567
// into "12,34,567".
std::string Grouped(std::string digits, const Culture& culture) {
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= culture.upperGroupSize) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

std::string Joined(const std::string& whole, const std::string& fraction) {
    return fraction.empty() ? whole : whole + '.' + fraction;
}

std::string General(Decimal number, int precision) {
    number.KeepDigits(precision);
    // Read after rounding, which can raise it by one. Zero has exponent -1 and so takes the plain
    // form.
    const int exponent = number.point - 1;
    // 0.0001 is still written in full, while 0.00001 becomes "1E-05". With precision 3, 1234567
    // becomes "1.23E+06".
    if (exponent < precision && exponent > -5) {
        return number.Sign() + Joined(number.Whole(1), number.Fraction(0));
    }
    number.point = 1;
    return number.Sign() + Joined(number.Whole(1), number.Fraction(0)) + fmt::format("E{:+03}", exponent);
}

std::string WithGroups(Decimal number, int decimals, std::string_view symbol, const Culture& culture) {
    number.Round(decimals);
    return number.Sign() + std::string(symbol) +
           Joined(Grouped(number.Whole(1), culture), number.Fraction(decimals));
}

/// A letter and an optional precision, such as "N0".
struct StandardPattern {
    char letter = 'G';
    std::optional<int> precision;
};

// No value means that the pattern is a picture. A lone letter counts as standard even if
// WriteStandard does not know it, and then raises FormatError. With two digits at most, the
// precision cannot overflow.
std::optional<StandardPattern> ParseStandard(std::string_view pattern) {
    if (pattern.empty()) {
        return StandardPattern{};
    }
    const std::string_view precision = pattern.substr(1);
    if (std::isalpha(static_cast<unsigned char>(pattern[0])) == 0 || precision.size() > 2 ||
        precision.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return StandardPattern{
        pattern[0], precision.empty() ? std::nullopt : std::optional(std::stoi(std::string(precision)))};
}

std::string WriteStandard(Decimal number, StandardPattern pattern, int naturalDigits,
                          const Culture& culture) {
    const int decimals = pattern.precision.value_or(2);
    switch (std::toupper(pattern.letter)) {
        case 'C':
            return WithGroups(number, decimals, culture.currencySymbol, culture);
        case 'N':
            return WithGroups(number, decimals, "", culture);
        case 'P':
            number.MultiplyByPowerOfTen(2);
            return WithGroups(number, decimals, "", culture) + " %";
        case 'F':
            number.Round(decimals);
            return number.Sign() + Joined(number.Whole(1), number.Fraction(decimals));
        case 'G':
            // A precision of 0 means the same as none: the digits natural to the type.
            return General(number, pattern.precision.value_or(0) > 0 ? decimals : naturalDigits);
        case 'D':
            if (naturalDigits == kIntegerDigits) {
                return number.Sign() + number.Whole(std::max(pattern.precision.value_or(1), 1));
            }
            break;
        default:
            break;
    }
    throw FormatError(fmt::format("The pattern '{}' does not apply to this number.", pattern.letter));
}

/// One section of a picture such as "#,##0.0# coins".
struct Picture {
    std::string prefix;
    std::string suffix;
    bool hasDigits = false;
    bool grouped = false;
    bool inFraction = false;
    // Counts from the first 0 onward, so "#,##0" asks for one digit and "0#" for two.
    int wholeDigits = 0;
    // The place of the last 0 after the point: "0.0#" requires one decimal and allows two.
    int requiredDecimals = 0;
    int decimals = 0;
    int powerOfTen = 0;

    // Quoted or escaped characters go straight to AddLiteral, so a % among them does not scale the
    // number. A quote is closed by its own kind, which lets the other kind stand inside it.
    explicit Picture(std::string_view section) {
        char quote = 0;
        for (std::size_t at = 0; at < section.size(); ++at) {
            const char symbol = section[at];
            if (quote == 0 ? symbol == '\'' || symbol == '"' : symbol == quote) {
                quote = quote == 0 ? symbol : '\0';
            } else if (quote != 0) {
                AddLiteral(symbol);
            } else if (symbol == '\\' && at + 1 < section.size()) {
                AddLiteral(section[++at]);
            } else {
                AddSymbol(symbol);
            }
        }
    }

    void AddLiteral(char symbol) { (hasDigits ? suffix : prefix) += symbol; }

    void AddSymbol(char symbol) {
        if (symbol == '0' || symbol == '#') {
            AddDigit(symbol == '0');
        } else if (symbol == '.') {
            hasDigits = inFraction = true;
        } else if (symbol == ',') {
            // A comma asks for grouping just when it follows a digit and comes before the point;
            // elsewhere it is dropped.
            grouped = grouped || (hasDigits && !inFraction);
        } else {
            powerOfTen += symbol == '%' ? 2 : 0;
            AddLiteral(symbol);
        }
    }

    void AddDigit(bool required) {
        hasDigits = true;
        if (inFraction) {
            ++decimals;
            requiredDecimals = required ? decimals : requiredDecimals;
        } else if (required || wholeDigits > 0) {
            ++wholeDigits;
        }
    }

    std::string Write(Decimal number, const Culture& culture) const {
        // A section without digits is plain text, held wholly in the prefix, and shows neither
        // number nor sign.
        if (!hasDigits) {
            return prefix;
        }
        // Scaling comes before rounding: 0.1256 in "0.0%" becomes 12.56 and then "12.6%".
        number.MultiplyByPowerOfTen(powerOfTen);
        number.Round(decimals);
        const std::string whole = number.Whole(wholeDigits);
        return number.Sign() + prefix +
               Joined(grouped ? Grouped(whole, culture) : whole, number.Fraction(requiredDecimals)) + suffix;
    }
};

std::string WritePicture(Decimal number, std::string_view pattern, const Culture& culture) {
    std::vector<std::string_view> sections;
    for (std::size_t start = 0; start <= pattern.size();) {
        const std::size_t end = std::min(pattern.find(';', start), pattern.size());
        sections.push_back(pattern.substr(start, end - start));
        start = end + 1;
    }
    // Missing sections become empty, which sends their numbers to the first section. Further ones
    // are dropped.
    sections.resize(3);
    if (number.digits.empty() && !sections[2].empty()) {
        return Picture(sections[2]).Write(number, culture);
    }
    if (number.negative && !sections[1].empty()) {
        // The negative section brings its own mark: -5 in "0;(0)" is "(5)", without a minus.
        number.negative = false;
        return Picture(sections[1]).Write(number, culture);
    }
    return Picture(sections[0]).Write(number, culture);
}

std::string WriteInteger(std::uint64_t bits, bool negative, std::string_view pattern,
                         const Culture& culture) {
    // Negating the unsigned bits gives the right magnitude even for the lowest 64-bit value, where
    // signed negation would overflow.
    const Decimal number = FromInteger(negative ? 0 - bits : bits, negative);
    const auto standard = ParseStandard(pattern);
    if (!standard) {
        return WritePicture(number, pattern, culture);
    }
    const int width = standard->precision.value_or(1);
    // Hexadecimal shows the bits and not the magnitude, so -1 is sixteen F's. The letter's case
    // sets that of the digits.
    switch (standard->letter) {
        case 'X':
            return fmt::format("{:0{}X}", bits, width);
        case 'x':
            return fmt::format("{:0{}x}", bits, width);
        default:
            return WriteStandard(number, *standard, kIntegerDigits, culture);
    }
}

std::string WriteReal(double value, int digits, std::string_view pattern, const Culture& culture) {
    // NaN and the infinities have no digits for FromReal to read, so they return here and the
    // pattern is ignored.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const Decimal number = FromReal(value, digits);
    const auto standard = ParseStandard(pattern);
    return standard ? WriteStandard(number, *standard, digits, culture)
                    : WritePicture(number, pattern, culture);
}

}  // namespace

std::string NumberFormat::Write(std::int64_t value, std::string_view pattern, const Culture& culture) {
    return WriteInteger(static_cast<std::uint64_t>(value), value < 0, pattern, culture);
}

std::string NumberFormat::Write(std::uint64_t value, std::string_view pattern, const Culture& culture) {
    return WriteInteger(value, false, pattern, culture);
}

// Widening to double brings out the float's binary error, and seven digits hide it again: 0.1f is
// written as "0.1".
std::string NumberFormat::Write(float value, std::string_view pattern, const Culture& culture) {
    return WriteReal(value, kFloatDigits, pattern, culture);
}

std::string NumberFormat::Write(double value, std::string_view pattern, const Culture& culture) {
    return WriteReal(value, kDoubleDigits, pattern, culture);
}

}  // namespace QuivaneGames
