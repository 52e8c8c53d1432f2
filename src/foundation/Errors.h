#pragma once

#include <stdexcept>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// A text does not have the form that a number, a date, a pattern or Base64 needs.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bytes or a collection cannot be used for what was asked of them.
class InvalidDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The cipher refused its key, its vector or its input.
class CryptographicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The operation is declared but has no behaviour.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace QuivaneGames
