#pragma once

#include <string>

#include "ioc/Signal.h"

namespace QuivaneGames::UI {

enum class ToastLength { Short, Medium, Long };

/// The message, whether it is a localisation key, and how long it stays.
struct SigShowToast : Signal<std::string, bool, ToastLength> {};
struct SigHideToast : Signal<> {};

}  // namespace QuivaneGames::UI
