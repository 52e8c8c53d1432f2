#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "ioc/Signal.h"

namespace engine {
class Transform;
}

namespace QuivaneGames::UI {

enum class NotificationPosition {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
    /// `CustomPosition` away from the middle.
    Custom,
    /// Where the template has it.
    Default
};

/// What ends a banner: its time, its sender (by its ID) or its button.
enum class NotificationHideAction { Timer, Callback, ButtonClick };

/// The request for one banner.
struct Notification {
    static inline std::int64_t IDCounter = 0;

    std::string ID = std::to_string(++IDCounter);
    float ShowTime = 3;
    /// The index of the variant in the banner template.
    int Type = 0;
    NotificationPosition Position = NotificationPosition::UpperLeft;
    NotificationHideAction ActionType = NotificationHideAction::Timer;
    engine::Vec2 CustomPosition{0};
    /// A localisation key or a plain text.
    std::string Message;
    /// Smaller values are shown first.
    int Priority = 0;
    bool CanClearOtherNotifications = false;
    /// Cuts the banner on screen short and is shown next.
    bool ShowImmediately = false;
    bool ShowLoader = false;
    engine::Callback<> ButtonCallback;
    /// Draws the button as an underlined text.
    bool IsLinkButton = false;
    bool ShowBlockPanel = false;
    /// "OK" when absent.
    std::optional<std::string> ButtonText;
    engine::Ref<engine::Transform> Parent;
    bool CanChangeSortOrder = false;
    int SortOrder = 0;
    bool CanvasEnabled = true;
    /// Into the template's palette; a negative one keeps the label's colour.
    int ButtonTextColorIndex = -1;
};

// A game that wants these two has to bind them.

struct SigOnGetNotification : Signal<Notification> {};
struct SigClearAllNotfiication : Signal<> {};

}  // namespace QuivaneGames::UI
