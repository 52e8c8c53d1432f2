#pragma once

#include <string_view>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// The conventions that number texts follow. Day and month names are English in every culture.
struct Culture {
    std::string_view currencySymbol;
    /// Digits in each group left of the last three: 3 gives 1,234,567 and 2 gives 12,34,567.
    int upperGroupSize = 3;

    static constexpr Culture EnglishUS() { return {"$", 3}; }
    static constexpr Culture HindiIndia() { return {"₹", 2}; }

    /// The culture of texts that name none: the device's where it is one of the above, else en-US.
    static Culture Current();
};

}  // namespace QuivaneGames
