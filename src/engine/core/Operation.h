#pragma once

namespace engine {

/// Work that ends in a later frame, such as a request or a load. A routine waits for one with
/// `co_await`, given the operation itself or any pointer to it.
class Operation {
public:
    virtual ~Operation() = default;

    virtual bool IsDone() const = 0;
};

}  // namespace engine
