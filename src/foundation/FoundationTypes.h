#pragma once

namespace QuivaneGames {

/// Makes the classes of this layer, and of those below it, known to scene data by name.
void RegisterFoundationTypes();

}  // namespace QuivaneGames
