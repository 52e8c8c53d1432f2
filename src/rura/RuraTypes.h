#pragma once

namespace KestwoldGames::Rura {

/// Makes the classes of this layer, and of those below it, known to scene data by name.
void RegisterRuraTypes();

}  // namespace KestwoldGames::Rura
