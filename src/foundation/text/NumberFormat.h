#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/Culture.h"

namespace QuivaneGames {

/// Writes a number in a pattern. Midpoints round away from zero.
///
/// A pattern is empty (the general form: 7 significant digits for a float, 15 for a double), a letter
/// with an optional precision (C, D, F, G, N, P, X), or a picture made of 0 # . , % and literal text,
/// with up to three sections (positive;negative;zero). A bad pattern raises FormatError.
class NumberFormat {
public:
    static std::string Write(std::int64_t value, std::string_view pattern, const Culture& culture);
    static std::string Write(std::uint64_t value, std::string_view pattern, const Culture& culture);
    static std::string Write(float value, std::string_view pattern, const Culture& culture);
    static std::string Write(double value, std::string_view pattern, const Culture& culture);
};

}  // namespace QuivaneGames
