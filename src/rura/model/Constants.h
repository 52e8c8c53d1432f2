#pragma once

#include "engine/core/Math.h"
#include "foundation/Namespaces.h"

namespace KestwoldGames::Rura {

constexpr int kSeatCount = 4;
constexpr int kDiceFaces = 6;
/// A screen makes one widget for each turn that may be missed, but no more than this, whatever the server
/// says.
constexpr int kMostMissedTurnMarks = 20;

/// The size of a token's picture, by how many tokens share its cell.
struct Constants {
    static constexpr engine::Vec2 SingleRuramanImageSize{60, 120};
    static constexpr engine::Vec2 TwoRuramanImageSize{37, 77};
    static constexpr engine::Vec2 ThreeRuramanImageSize{42, 77};
    static constexpr engine::Vec2 FourRuramanImageSize{37, 77};
    static constexpr engine::Vec2 FiveRuramanImageSize{37, 77};
    static constexpr engine::Vec2 SixRuramanImageSize{37, 77};
    /// For seven tokens or more.
    static constexpr engine::Vec2 MoreThanFourRuramanImageSize{70.5F, 141};
};

}  // namespace KestwoldGames::Rura
