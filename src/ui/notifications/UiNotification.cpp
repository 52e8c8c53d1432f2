/*
 * Displays a single notification in one of the template's variants and reports its ID through a
 * callback when it ends. ShowUI resets the parts, and ShowVariant fills and places the chosen one.
 * A timed banner is ended by OnUpdate and a button banner by OnClick, both through HideUI, which
 * runs the callback. A banner of the Callback kind stays until its sender has the controller hide
 * it.
 */
#include "ui/notifications/UiNotification.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "foundation/QzDebug.h"
#include "ui/core/UiItem.h"
#include "ui/layout/RectTransformExtensions.h"
#include "ui/localization/Localization.h"

namespace QuivaneGames::UI {
namespace {

// Accepts a missing part, since a variant need only have its container.
void SetShown(const engine::Ref<UiItem>& item, bool shown) {
    if (item) {
        item->SetVisibility(shown);
    }
}

}  // namespace

void NotificationUI::Describe(engine::Type<NotificationUI>& type) {
    type.Field("mNotificationtypeContainer", &NotificationUI::mNotificationtypeContainer)
        .Field("mButton", &NotificationUI::mButton)
        .Field("mImage", &NotificationUI::mImage)
        .Field("mLoader", &NotificationUI::mLoader);
}

void UiNotification::Describe(engine::Type<UiNotification>& type) {
    type.Extends<UiBase>()
        .Field("mHoldTime", &UiNotification::mHoldTime)
        .Field("mNotificationUI", &UiNotification::mNotificationUI)
        .Field("BlockPanel", &UiNotification::BlockPanel)
        .Field("mColorPallete", &UiNotification::mColorPallete)
        .Method("HideUI", &UiNotification::HideUI);
}

void UiNotification::ShowUI(std::shared_ptr<const Notification> notification,
                            engine::Callback<std::string> callback) {
    mNotification = std::move(notification);
    mDoneCallback = std::move(callback);
    // Checked after the callback is stored, so that HideUI can report the end and the controller
    // can move on to its next notification.
    if (mNotification->Type < 0 || mNotification->Type >= std::ssize(mNotificationUI)) {
        engine::Log::Error(Format("{0} has no variant {1}", Name(), mNotification->Type));
        HideUI();
        return;
    }
    const auto canvas = GetComponent<engine::Canvas>();
    canvas->SetEnabled(mNotification->CanvasEnabled);
    if (mNotification->CanChangeSortOrder) {
        canvas->SetSortingOrder(mNotification->SortOrder);
    }
    SetShown(BlockPanel, mNotification->ShowBlockPanel);
    mHoldTime = mNotification->ShowTime;
    mElapsedTime = 0;
    // All variants are hidden first, so no part that the template left visible shows beside the
    // chosen one.
    for (const NotificationUI& variant : mNotificationUI) {
        for (const auto& part :
             {variant.mNotificationtypeContainer, variant.mButton, variant.mImage, variant.mLoader}) {
            SetShown(part, false);
        }
    }
    ShowVariant(mNotificationUI[mNotification->Type]);
    Show();
    engine::Canvas::ForceUpdate();
}

void UiNotification::ShowVariant(const NotificationUI& variant) {
    UiItem& container = *variant.mNotificationtypeContainer;
    container.SetVisibility(true);
    SetShown(variant.mImage, true);
    SetShown(variant.mLoader, mNotification->ShowLoader);
    // SetPosition works on this transform, so it has to be set first.
    mCurrentRectTransform = container.GetTransform();
    SetPosition(mNotification->Position, mNotification->CustomPosition);
    container.SetText(Localization::Get(mNotification->Message));
    if (mNotification->ActionType == NotificationHideAction::ButtonClick) {
        container.SetInteractive(true);
        if (variant.mButton) {
            ShowButton(*variant.mButton);
        }
    }
}

void UiNotification::ShowButton(UiItem& button) {
    button.SetVisibility(true);
    button._OnClick.Add({this, &UiNotification::OnClick});
    // A given ButtonText is shown as it stands; unlike Message, it is not looked up as a key.
    button.SetText(mNotification->ButtonText.value_or(Localization::Get("btn_Name_OK")));
    button._Image->SetEnabled(!mNotification->IsLinkButton);
    button._TextItem->SetStyle({.underline = mNotification->IsLinkButton});
    // An index outside the palette, negative or too large, leaves the colour alone.
    if (const int color = mNotification->ButtonTextColorIndex;
        color >= 0 && color < std::ssize(mColorPallete)) {
        button._TextItem->SetColor(mColorPallete[color]);
    }
}

void UiNotification::HideUI() {
    Hide();
    if (mNotification) {
        // The ID is read only now, because the controller may have given the notification a new
        // one since ShowUI. It is passed as a copy, since the controller can replace its
        // notification during the call.
        mDoneCallback(std::string(mNotification->ID));
    }
}

void UiNotification::HideImmediately() {
    if (IsTimed()) {
        // Puts the time past its end, so that the next OnUpdate hides the banner: with a hold time
        // of 3 the elapsed time becomes 4.
        mElapsedTime = mHoldTime + 1;
    } else {
        HideUI();
    }
}

void UiNotification::SetPosition(NotificationPosition position, engine::Vec2 customPos) {
    if (position == NotificationPosition::Custom) {
        RectTransformExtensions::SetAnchor(mCurrentRectTransform, AnchorPresets::MiddleCenter,
                                           static_cast<int>(customPos.x), static_cast<int>(customPos.y));
    } else if (position != NotificationPosition::Default) {
        // The nine places are numbered like the first nine presets: row by row, from the top left.
        const int place = static_cast<int>(position);
        // Half the size moves the banner inwards from its anchor. For a size of 300 by 100,
        // UpperRight (2) gives (1 - 2) * 150 = -150 and (0 - 1) * 50 = -50, LowerLeft (6) gives
        // 150 and 50, and MiddleCenter (4) gives 0 and 0.
        const glm::ivec2 half = glm::ivec2(mCurrentRectTransform->SizeDelta()) / 2;
        RectTransformExtensions::SetAnchor(mCurrentRectTransform, static_cast<AnchorPresets>(place),
                                           (1 - place % 3) * half.x, (place / 3 - 1) * half.y);
    }
}

void UiNotification::OnEnable() {
    UiBase::OnEnable();
    // Drops what an earlier showing left behind; until ShowUI runs again, IsTimed is false and
    // HideUI reports nothing.
    mDoneCallback = nullptr;
    mNotification = nullptr;
    mCurrentRectTransform = nullptr;
    mElapsedTime = 0;
}

void UiNotification::OnUpdate() {
    UiBase::OnUpdate();
    if (IsTimed()) {
        mElapsedTime += engine::Time::Delta();
        if (mElapsedTime >= mHoldTime) {
            HideUI();
        }
    }
}

void UiNotification::OnClick(const engine::Ref<UiItem>& button) {
    // Removed before the callback runs, so that a further click does not run it again. The object
    // and method must be the pair that ShowButton added.
    button->_OnClick.Remove({this, &UiNotification::OnClick});
    if (!mNotification->ButtonCallback.IsSet()) {
        QzDebug::Log("ButtonCallback is NULL", QzDebug::Mask::Game);
    }
    engine::Guarded(mNotification->ButtonCallback);
    // ShowButton is reached only for the ButtonClick kind, which is not timed, so this hides the
    // banner at once.
    HideImmediately();
}

}  // namespace QuivaneGames::UI
