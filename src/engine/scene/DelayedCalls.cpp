/*
 * Keeps delayed calls in one process-wide list and makes those whose time has come. Adding stores
 * an absolute due time; cancelling just clears the owner, and RunDue erases the emptied entries
 * after its pass, so that positions in the list hold while calls add or cancel others.
 */
#include "engine/scene/DelayedCalls.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct DelayedCall {
    /// Empty once the call is over or cancelled.
    Ref<Object> owner;
    std::string_view name;
    Callback<> call;
    double due;
    float interval;
};

std::vector<DelayedCall>& Calls() {
    static auto* calls = new std::vector<DelayedCall>;
    return *calls;
}

}  // namespace

void DelayedCalls::Add(const Ref<Object>& owner, std::string_view name, Callback<> call, float delay,
                       float interval) {
    Calls().push_back({owner, name, std::move(call), Time::Seconds() + delay, interval});
}

void DelayedCalls::Cancel(const Object& owner, std::optional<std::string_view> name) {
    for (DelayedCall& call : Calls()) {
        if (call.owner.Get() == &owner && (!name || call.name == *name)) {
            call.owner = nullptr;
        }
    }
}

bool DelayedCalls::IsPending(const Object& owner, std::string_view name) {
    return std::any_of(Calls().begin(), Calls().end(), [&](const DelayedCall& call) {
        return call.owner.Get() == &owner && call.name == name;
    });
}

void DelayedCalls::RunDue() {
    // By index, because a call may add others.
    std::vector<DelayedCall>& calls = Calls();
    // Holds positions of calls present now; one added during the pass waits for the next RunDue.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].due <= Time::Seconds() + Time::kTolerance) {
            due.push_back(i);
        }
    }
    std::stable_sort(due.begin(), due.end(), [&](auto a, auto b) { return calls[a].due < calls[b].due; });
    for (const std::size_t i : due) {
        // An earlier call of this pass may have cancelled this one.
        if (!calls[i].owner) {
            continue;
        }
        if (calls[i].interval > 0) {
            // Counts from the due time, not from now, so lateness does not add up: due at 1.0 with
            // interval 0.5, it is next due at 1.5 even if made at 1.2.
            calls[i].due += calls[i].interval;
        } else {
            // Cleared before the call, which therefore no longer counts as pending while it runs.
            calls[i].owner = nullptr;
        }
        Guarded(calls[i].call);
    }
    std::erase_if(calls, [](const DelayedCall& call) { return !call.owner; });
}

}  // namespace engine
