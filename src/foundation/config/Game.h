#pragma once

#include "foundation/Namespaces.h"

namespace KestwoldGames {

/// The firm's titles, as far as this module knows them.
enum class Game { None, Rura };

}  // namespace KestwoldGames
