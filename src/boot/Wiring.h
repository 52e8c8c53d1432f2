#pragma once

namespace QuivaneGames {

/// Fills in the few calls that go from a lower layer to a higher one.
void WireLayers();

}  // namespace QuivaneGames
