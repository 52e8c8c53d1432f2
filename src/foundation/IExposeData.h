#pragma once

#include <any>

#include "foundation/Namespaces.h"

namespace QuivaneGames {
namespace Testing {

/// Lets test automation look at a component's data.
class IExposeData {
public:
    virtual ~IExposeData() = default;

    virtual std::any ExposeData() const = 0;
};

}  // namespace Testing

using Testing::IExposeData;

}  // namespace QuivaneGames
