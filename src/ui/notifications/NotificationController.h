#pragma once

#include <deque>
#include <memory>

#include "app/BaseBehaviour.h"
#include "ioc/Subscriptions.h"
#include "ui/notifications/Notification.h"

namespace QuivaneGames::UI {

class UiNotification;

/// Shows notifications one at a time: by priority, and in the order they came among equals.
class NotificationController : public BaseBehaviour {
public:
    void SendNotification(const Notification& notification) { OnSendNotification(notification); }
    void OnSendNotification(const Notification& notification);
    /// False for the message that is on screen. That banner then takes the new ID, so that its sender can
    /// hide it.
    bool CanSendNotification(const Notification& notification);

    /// Ends the banner on screen if it has that ID, and shows the next.
    void HideNotification(const std::string& id) { HideNotificationUI(id); }
    void HideNotificationUI(const std::string& id);
    /// Empties the queue and ends the banner on screen.
    void ClearNotificationList();
    void Reset() { ClearNotificationList(); }
    /// For each text, drops the first queued notification whose ID *contains* it; ends the banner whose ID is
    /// one.
    void ClearNotificationListByID(const std::vector<std::string>& IDList);

protected:
    void OnStart() override;
    void OnDestroy() override;

    /// Sets `mCurrentUiNotification`, unless the template is missing.
    virtual void CreateNotification();

    engine::Ref<UiNotification> mCurrentUiNotification;

private:
    void Enqueue(Notification notification);
    void ShowNotificationUI();

    InjectSignal<SigOnGetNotification> mSigOnGetNotification{this};
    InjectSignal<SigClearAllNotfiication> mSigClearAllNotfiication{this};
    Subscriptions mSubscriptions;
    std::deque<Notification> mNotificationList;
    std::shared_ptr<Notification> mCurrentNotification;
};

}  // namespace QuivaneGames::UI
