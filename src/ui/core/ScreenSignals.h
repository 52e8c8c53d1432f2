#pragma once

#include "ioc/Signal.h"

namespace QuivaneGames {

// The framework binds these for whichever game it carries.

struct SigShowSettings : Signal<> {};
struct SigSettingsHidden : Signal<> {};
struct SigCloseGameTable : Signal<> {};

}  // namespace QuivaneGames
