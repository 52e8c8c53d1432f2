/*
 * Queues notification requests and keeps at most one banner on screen. A request that passes
 * CanSendNotification goes through Enqueue, and ShowNotificationUI takes the front one and hands
 * it to a new banner. When that banner ends it calls HideNotificationUI with its ID, which
 * destroys it and shows the next. mCurrentNotification is shared with the banner, so a change of
 * ID here is seen there.
 */
#include "ui/notifications/NotificationController.h"

#include "content/ResourceManager.h"
#include "foundation/QzDebug.h"
#include "foundation/text/Strings.h"
#include "ui/notifications/UiNotification.h"

namespace QuivaneGames::UI {

void NotificationController::OnSendNotification(const Notification& notification) {
    if (!CanSendNotification(notification)) {
        return;
    }
    if (notification.CanClearOtherNotifications) {
        // Must come before Enqueue, or the new notification would be cleared with the rest.
        ClearNotificationList();
    }
    // Queued first: cutting a banner short may show the next one on the spot.
    Enqueue(notification);
    if (!mCurrentUiNotification) {
        ShowNotificationUI();
    } else if (notification.ShowImmediately) {
        mCurrentUiNotification->HideImmediately();
    }
}

bool NotificationController::CanSendNotification(const Notification& notification) {
    if (!mCurrentUiNotification) {
        QzDebug::Log("no notification currently been shown on screen", QzDebug::Mask::Game);
        return true;
    }
    // Only the banner on screen is compared; an equal message that is still queued does not count.
    if (notification.Message != mCurrentNotification->Message) {
        QzDebug::Log("not same table msg", QzDebug::Mask::Game);
        return true;
    }
    mCurrentNotification->ID = notification.ID;
    QzDebug::Log("same table msg req", QzDebug::Mask::Game);
    return false;
}

void NotificationController::HideNotificationUI(const std::string& id) {
    if (mCurrentUiNotification && mCurrentNotification->ID == id) {
        // The field is emptied first, so that it is null if no other banner follows. The id may
        // refer to mCurrentNotification's own string, which ShowNotificationUI replaces, so it
        // must not be read after this point.
        engine::Destroy(std::exchange(mCurrentUiNotification, nullptr)->Owner());
        ShowNotificationUI();
    }
}

void NotificationController::ClearNotificationList() {
    // Emptied before the banner is hidden, because hiding shows whatever is next in the queue.
    mNotificationList.clear();
    if (mCurrentUiNotification) {
        HideNotificationUI(mCurrentNotification->ID);
    }
}

void NotificationController::ClearNotificationListByID(const std::vector<std::string>& IDList) {
    for (const std::string& id : IDList) {
        const auto found = std::ranges::find_if(
            mNotificationList, [&](const Notification& queued) { return Strings::Contains(queued.ID, id); });
        if (found != mNotificationList.end()) {
            mNotificationList.erase(found);
        }
    }
    // Done after the queue is thinned out, so that the banner shown next is not one that was just
    // dropped.
    if (mCurrentUiNotification && std::ranges::count(IDList, mCurrentNotification->ID) > 0) {
        HideNotificationUI(mCurrentNotification->ID);
    }
}

void NotificationController::OnStart() {
    mSubscriptions.Add(mSigOnGetNotification, {this, &NotificationController::OnSendNotification});
    mSubscriptions.Add(mSigClearAllNotfiication, {this, &NotificationController::Reset});
}

void NotificationController::OnDestroy() {
    mSubscriptions.Clear();
    BaseBehaviour::OnDestroy();
}

void NotificationController::CreateNotification() {
    const std::string name = "PfUiNotification";
    if (const auto original = ResourceManager::LoadFromResources<engine::SceneObject>(name)) {
        mCurrentUiNotification = engine::Clone(original)->GetComponent<UiNotification>();
    } else {
        engine::Log::Error("Could not find : " + name + " under resources.");
    }
}

void NotificationController::Enqueue(Notification notification) {
    if (notification.ShowImmediately) {
        notification.Priority = 0;
        // Immediate notifications thus always stand ahead of the others, the latest first.
        mNotificationList.push_front(std::move(notification));
        return;
    }
    // Finds the first ordinary entry with a larger value. With 0, 2 and 5 queued, a new 2 goes in
    // before the 5 and so behind the equal 2; even a -1 stays behind the immediate ones.
    const auto place = std::ranges::find_if(mNotificationList, [&](const Notification& queued) {
        return !queued.ShowImmediately && queued.Priority > notification.Priority;
    });
    mNotificationList.insert(place, std::move(notification));
}

void NotificationController::ShowNotificationUI() {
    if (mNotificationList.empty()) {
        return;
    }
    mCurrentNotification = std::make_shared<Notification>(std::move(mNotificationList.front()));
    mNotificationList.pop_front();
    CreateNotification();
    // Held in a local because ShowUI may end the banner at once, which changes
    // mCurrentUiNotification during the call.
    if (const engine::Ref<UiNotification> banner = mCurrentUiNotification) {
        banner->GetTransform()->SetParent(mCurrentNotification->Parent, false);
        // Activated before ShowUI, because the banner's OnEnable clears the notification and
        // callback that ShowUI sets.
        banner->Owner()->SetActive(true);
        banner->ShowUI(mCurrentNotification, {this, &NotificationController::HideNotificationUI});
    }
}

}  // namespace QuivaneGames::UI
