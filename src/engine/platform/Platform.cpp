/*
 * Divides the queue of posted events into frames. TakeEvents first lets the platform add what it
 * has collected, then takes from the front until a finger, button or key would change a second
 * time; the rest waits, in order, for the next call.
 */
#include "engine/platform/Platform.h"

#include <set>

namespace engine {

namespace {

/// Identifies the finger, button or key that the event presses or releases.
std::optional<std::pair<std::size_t, int>> SwitchOf(const PlatformEvent& event) {
    // Null for a SystemEvent, and get_if on null gives null again, so such an event ends at
    // nullopt.
    const auto* input = std::get_if<InputReport>(&event);
    if (const auto* finger = std::get_if<report::Finger>(input);
        finger && finger->phase != TouchPhase::Moved) {
        // The variant's index keeps finger 0 apart from a button or key numbered 0.
        return {{input->index(), finger->id}};
    }
    if (const auto* button = std::get_if<report::Button>(input)) {
        return {{input->index(), static_cast<int>(button->button)}};
    }
    if (const auto* key = std::get_if<report::Key>(input)) {
        return {{input->index(), static_cast<int>(key->key)}};
    }
    return std::nullopt;
}

}  // namespace

void Platform::PostTap(Vec2 point) {
    Post(report::Finger{0, TouchPhase::Began, point});
    Post(report::Finger{0, TouchPhase::Ended, point});
}

std::vector<PlatformEvent> Platform::TakeEvents() {
    CollectEvents();
    std::vector<PlatformEvent> taken;
    std::set<std::pair<std::size_t, int>> switched;
    while (!mEvents.empty()) {
        const auto changed = SwitchOf(mEvents.front());
        // For a tap, Began enters the finger and Ended finds it there, so Ended stays queued.
        // Stopping, rather than skipping it, keeps later events from overtaking.
        if (changed && !switched.insert(*changed).second) {
            break;
        }
        taken.push_back(mEvents.front());
        mEvents.pop_front();
    }
    return taken;
}

}  // namespace engine
