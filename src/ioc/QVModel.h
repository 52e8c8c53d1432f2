#pragma once

#include "ioc/QVBase.h"

namespace QuivaneGames::IOC {

/// The base of the data models. A model sees only the bindings made before its own.
class QVModel : public QVBase {};

}  // namespace QuivaneGames::IOC
