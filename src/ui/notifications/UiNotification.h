#pragma once

#include <memory>

#include "ui/core/UiBase.h"
#include "ui/notifications/Notification.h"

namespace QuivaneGames::UI {

/// The parts of one variant of the banner; only the container, which also shows the text, is required.
struct NotificationUI {
    static void Describe(engine::Type<NotificationUI>& type);

    engine::Ref<UiItem> mNotificationtypeContainer;
    engine::Ref<UiItem> mButton;
    engine::Ref<UiItem> mImage;
    engine::Ref<UiItem> mLoader;
};

/// The banner of one notification.
class UiNotification : public UiBase {
public:
    static void Describe(engine::Type<UiNotification>& type);

    /// The callback gets the ID that the notification has when the banner ends. A variant that the template
    /// lacks is logged and ends it at once.
    void ShowUI(std::shared_ptr<const Notification> notification, engine::Callback<std::string> callback);
    void HideUI();
    /// A timed banner ends on its next frame, any other now.
    void HideImmediately();
    void SetPosition(NotificationPosition position, engine::Vec2 customPos);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ShowVariant(const NotificationUI& variant);
    void ShowButton(UiItem& button);
    void OnClick(const engine::Ref<UiItem>& button);
    bool IsTimed() const {
        return mNotification && mNotification->ActionType == NotificationHideAction::Timer;
    }

    float mHoldTime = 3;
    std::vector<NotificationUI> mNotificationUI;
    engine::Ref<UiItem> BlockPanel;
    std::vector<engine::Color> mColorPallete;

    engine::Ref<engine::Transform> mCurrentRectTransform;
    float mElapsedTime = 0;
    engine::Callback<std::string> mDoneCallback;
    std::shared_ptr<const Notification> mNotification;
};

}  // namespace QuivaneGames::UI
