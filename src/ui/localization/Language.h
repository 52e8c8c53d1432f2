#pragma once

#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// The numbers are stored in the preferences.
enum class Language { None, English, Hindi, Kannada, Telugu, End };

}  // namespace QuivaneGames::UI
