#pragma once

#include <string>
#include <string_view>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Texts of a float. A failure is logged and gives the number's general form.
class FloatExtensions {
public:
    /// Cuts, not rounds, and drops trailing zeros. Fails for a number whose general form has an exponent.
    static std::string FormatUptoDecimalPlaces(float num, int decimalPlaces = 2);
    /// Rounds, and drops trailing zeros.
    static std::string FormatUptoTwoDecimalPlaces(float num);
    static std::string FormatRegardingPattern(float num, std::string_view pattern);
    /// Not clamped.
    static float Lerp(float from, float to, float time) { return (to - from) * time + from; }
};

/// Texts of a double.
class DoubleExtensions {
public:
    /// Always two decimals.
    static std::string FormatUpToTwoDecimalPlaces(double num);
    static std::string FormatCommasInThousandsPlace(double num);
    static std::string FormatUpToTwoDecimalPlacesOnlyIfItHasAValAtDecimalPlace(double num);
    /// As that of FloatExtensions.
    static std::string FormatUptoDecimalPlaces(double num, int decimalPlaces = 2);
};

/// Texts and a range test of an integer.
class IntExtensions {
public:
    /// Both bounds are included.
    static bool IsInRange(int num, int min, int max) { return num >= min && num <= max; }
    /// Pads with zeros, after any minus sign, to that many characters.
    static std::string ToString(int number, int digitToPad);
    /// "1,234,567".
    static std::string ToUSNumber(int num);
};

}  // namespace QuivaneGames
