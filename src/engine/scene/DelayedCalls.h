#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Callback.h"

namespace engine {

/// The schedule behind Component::CallAfter. A call ends with its owner.
class DelayedCalls {
public:
    /// `name` must outlive the call. An `interval` of 0 or less means once.
    static void Add(const Ref<Object>& owner, std::string_view name, Callback<> call, float delay,
                    float interval);
    /// Cancels the owner's calls of that name, or all of them.
    static void Cancel(const Object& owner, std::optional<std::string_view> name);
    static bool IsPending(const Object& owner, std::string_view name);

    /// Makes the calls that are due, earliest first and each at most once.
    static void RunDue();
};

}  // namespace engine
