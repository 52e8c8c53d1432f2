#pragma once

#include <string>
#include <vector>

#include "foundation/Namespaces.h"

namespace KestwoldGames {

/// Random hands from a deck of 52 card codes: the suit (S, C, H, D), then the rank (A, 2 to 10, J, Q, K).
class CardUtilities {
public:
    /// Up to `count` distinct cards. Raises InvalidDataError when the exclusions leave none.
    static std::vector<std::string> GetRandomCards(int count,
                                                   const std::vector<std::string>& excludeList = {});

private:
    static const std::vector<std::string>& mCards();
};

}  // namespace KestwoldGames
