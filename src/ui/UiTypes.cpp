/*
 * Makes the UI component classes known to the engine, with one engine::RegisterType call for each.
 * RegisterUiTypes is the way in: it registers the content types and then runs ten helpers, one for
 * each family of components. The helpers sit in an unnamed namespace, so other sources cannot call
 * them. What a class exposes is written in the class itself, as in UiAnim::Describe, so a new
 * class needs a line here but a new field does not.
 */
#include "ui/UiTypes.h"

#include "content/ContentTypes.h"
#include "ui/anim/SetAnimatorParams.h"
#include "ui/anim/UiAnim.h"
#include "ui/anim/UiAnimSequencer.h"
#include "ui/anim/UiSpriteAnim.h"
#include "ui/components/AuthoringAids.h"
#include "ui/components/InputEvents.h"
#include "ui/components/LoadingIndicators.h"
#include "ui/components/UiRotate.h"
#include "ui/containers/PinchableScrollRect.h"
#include "ui/containers/TabGroup.h"
#include "ui/containers/UiExpand.h"
#include "ui/containers/UiPagedMenu.h"
#include "ui/containers/UiRadialMenu.h"
#include "ui/containers/UiScrollList.h"
#include "ui/containers/UiScrollSnap.h"
#include "ui/containers/UiSlidingController.h"
#include "ui/core/GuiManager.h"
#include "ui/core/UiMenu.h"
#include "ui/datetime/DateTimePicker.h"
#include "ui/effects/DragHelpers.h"
#include "ui/effects/SkewedImage.h"
#include "ui/effects/TextureScrollers.h"
#include "ui/effects/UiShinyEffect.h"
#include "ui/effects/UiTextScroller.h"
#include "ui/effects/VisibilityNotifiers.h"
#include "ui/keyboard/QzKeyboard.h"
#include "ui/keyboard/QzKeyboardInputField.h"
#include "ui/keyboard/YKInputField.h"
#include "ui/keyboard/YKKeyboard.h"
#include "ui/keyboard/YKKeys.h"
#include "ui/keyboard/YKModeKeys.h"
#include "ui/layout/LayoutHelpers.h"
#include "ui/layout/NotchController.h"
#include "ui/layout/UiNotchHandler.h"
#include "ui/localization/FontManager.h"
#include "ui/localization/Localization.h"
#include "ui/localization/UILocalize.h"
#include "ui/localization/UiSkin.h"
#include "ui/notifications/NotificationController.h"
#include "ui/notifications/UiNotification.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiInputBlocker.h"
#include "ui/overlays/UiLoadingCursor.h"
#include "ui/overlays/UiLoadingScreen.h"
#include "ui/overlays/UiToast.h"
#include "ui/rewards/SlotMachine.h"
#include "ui/rewards/SpinWheel.h"
#include "ui/tutorials/TutorialManager.h"
#include "ui/viewers/UiAudioPlayer.h"
#include "ui/viewers/UiZoomAndPan.h"
#include "ui/widgets/UiAssetBundleDownloader.h"
#include "ui/widgets/UiCounter.h"
#include "ui/widgets/UiDropDown.h"
#include "ui/widgets/UiInputItem.h"
#include "ui/widgets/UiProgressBar.h"
#include "ui/widgets/UiSliderItem.h"
#include "ui/widgets/UiTimer.h"
#include "ui/widgets/UiToggleItem.h"

namespace QuivaneGames {

namespace {

// The template argument names the class directly: a renamed or removed class stops the build here,
// but one left out compiles without complaint and is not registered by this helper. Names run
// alphabetically, case ignored, here and in the helpers below, so a gap or a duplicate is easy to
// spot.
void RegisterLayoutHelpers() {
    engine::RegisterType<AvoidNotch>();
    engine::RegisterType<NotchController>();
    engine::RegisterType<ResizePanel>();
    engine::RegisterType<UiAttachCamera>();
    engine::RegisterType<UiCanvasCamera>();
    engine::RegisterType<UiFollow>();
    engine::RegisterType<UiForceRebuildLayout>();
    engine::RegisterType<UiNotchHandler>();
    engine::RegisterType<UiOrientationMock>();
}

// The parts of a container have lines of their own, such as TabGroupItem beside TabGroup, because
// each call names exactly one class.
void RegisterContainers() {
    engine::RegisterType<PinchableScrollRect>();
    engine::RegisterType<TabGroup>();
    engine::RegisterType<TabGroupItem>();
    engine::RegisterType<UiExpand>();
    engine::RegisterType<UiExpandItem>();
    engine::RegisterType<UiPagedMenu>();
    engine::RegisterType<UiPageMarker>();
    engine::RegisterType<UiRadialMenu>();
    engine::RegisterType<UiRadialMenu2>();
    engine::RegisterType<UiScrollListTemplate>();
    engine::RegisterType<UiScrollSnap>();
    engine::RegisterType<UiSlidingController>();
}

// Serves two header folders, ui/effects and ui/viewers, and sorts their classes into one list.
// UiAudioPlayer and UiZoomAndPan are the viewers.
void RegisterEffectsAndViewers() {
    engine::RegisterType<DragThresholdUtil>();
    engine::RegisterType<ScrollingUVs>();
    engine::RegisterType<SkewedImage>();
    engine::RegisterType<UiAudioPlayer>();
    engine::RegisterType<UiDragEvents>();
    engine::RegisterType<UiScrollUV>();
    engine::RegisterType<UiShinyEffect>();
    engine::RegisterType<UiTextScroller>();
    engine::RegisterType<UiVisibilityChangeNotify>();
    engine::RegisterType<UiVisibilityChangeNotifyMasked>();
    engine::RegisterType<UiZoomAndPan>();
}

// The slot machine and the spin wheel are each made of several classes, and a new piece of either
// needs its own line here.
void RegisterRewards() {
    engine::RegisterType<AddTorqueOnTrigger>();
    engine::RegisterType<SpinWheelBehaviour>();
    engine::RegisterType<Spoke>();
    engine::RegisterType<UiReelBehaviour>();
    engine::RegisterType<UiSlotBehaviour>();
    engine::RegisterType<UiSlotMachine>();
}

// UiAnim is registered here with the base classes, overlays and tutorials, not in
// RegisterAnimations. Look in both helpers before adding an animation class, or it may be
// registered twice.
void RegisterScreens() {
    engine::RegisterType<GuiManager>();
    engine::RegisterType<TutorialData>();
    engine::RegisterType<TutorialManager>();
    engine::RegisterType<UiAnim>();
    engine::RegisterType<UiBase>();
    engine::RegisterType<UiContainer>();
    engine::RegisterType<UiDialogBox>();
    engine::RegisterType<UiInputBlocker>();
    engine::RegisterType<UiItem>();
    engine::RegisterType<UiLoadingCursor>();
    engine::RegisterType<UiLoadingScreen>();
    engine::RegisterType<UiMenu>();
    engine::RegisterType<UiToast>();
}

// The prefix is spelled UI in the localize classes and Ui in the skin classes, and C++ tells the
// two apart.
void RegisterLocalization() {
    engine::RegisterType<FontManager>();
    engine::RegisterType<Localization>();
    engine::RegisterType<UILocalize>();
    engine::RegisterType<UILocalizeRLB>();
    engine::RegisterType<UiSkinData>();
    engine::RegisterType<UiSkinHandler>();
}

// SetAnimatorBoolValue and SetAnimatorTrigger are the concrete forms of SetAnimatorParamsBase,
// which has no line here because its own SetValue only plays a sound. A further subclass has to be
// added by name.
void RegisterAnimations() {
    engine::RegisterType<SetAnimatorBoolValue>();
    engine::RegisterType<SetAnimatorTrigger>();
    engine::RegisterType<UiAnimLoopDelay>();
    engine::RegisterType<UiAnimSequencer>();
    engine::RegisterType<UiSpriteAnim>();
    engine::RegisterType<UiSpriteSwitcher>();
}

// Variants of a widget are registered one by one: the int, float and decimal counters each have a
// line, and UiProgressBarBase stands beside UiProgressBar.
void RegisterWidgets() {
    engine::RegisterType<UiAssetBundleDownloader>();
    engine::RegisterType<UiDecimalCounter>();
    engine::RegisterType<UiDropDown>();
    engine::RegisterType<UiDropDownMenu>();
    engine::RegisterType<UiFloatCounter>();
    engine::RegisterType<UiInputItem>();
    engine::RegisterType<UiIntCounter>();
    engine::RegisterType<UiProgressBar>();
    engine::RegisterType<UiProgressBarBase>();
    engine::RegisterType<UiSliderItem>();
    engine::RegisterType<UiTimer>();
    engine::RegisterType<UiToggleEventInvoker>();
    engine::RegisterType<UiToggleItem>();
}

// Takes the components that fit none of the other families, from loaders and date pickers to
// notifications and input events.
void RegisterSmallComponents() {
    engine::RegisterType<CircularLoader>();
    engine::RegisterType<DateTimePicker>();
    engine::RegisterType<DateTimePickerItem>();
    engine::RegisterType<DoubleClickEvent>();
    engine::RegisterType<EnterKeyEvent>();
    engine::RegisterType<LoadingTextAnim>();
    engine::RegisterType<LoadingTextAnimComponent>();
    engine::RegisterType<NotificationController>();
    engine::RegisterType<PinchZoom>();
    engine::RegisterType<PlayerPrefsHelper>();
    engine::RegisterType<UiFirebaseTest>();
    engine::RegisterType<UiNotification>();
    engine::RegisterType<UiRotate>();
    engine::RegisterType<WriteEXIF>();
}

// Qz and YK classes are registered side by side, together with keys whose names carry no prefix,
// such as Key and ShiftKey.
void RegisterKeyboards() {
    engine::RegisterType<DoneKey>();
    engine::RegisterType<Key>();
    engine::RegisterType<KeyboardDemo>();
    engine::RegisterType<MagicCharKey>();
    engine::RegisterType<NumKey>();
    engine::RegisterType<NumSpecialCharHolder>();
    engine::RegisterType<QzInputField>();
    engine::RegisterType<QzKeyboard>();
    engine::RegisterType<QzKeyboardFocusController>();
    engine::RegisterType<QzKeyboardInputField>();
    engine::RegisterType<QzKeyboardKey>();
    engine::RegisterType<QzKeyboardMap>();
    engine::RegisterType<ShiftKey>();
    engine::RegisterType<SpecialKey>();
    engine::RegisterType<UiYKInputFieldItem>();
    engine::RegisterType<YKInputField>();
    engine::RegisterType<YKKeyboard>();
}

}  // namespace

// Runs each helper exactly once. A helper added above but not called here leaves its types
// unregistered, with at most an unused-function warning from the compiler.
void RegisterUiTypes() {
    // UI classes use content types, for example in the AudioVars field of SetAnimatorParamsBase.
    RegisterContentTypes();
    RegisterLayoutHelpers();
    RegisterContainers();
    RegisterEffectsAndViewers();
    RegisterRewards();
    RegisterScreens();
    RegisterLocalization();
    RegisterAnimations();
    RegisterWidgets();
    RegisterSmallComponents();
    RegisterKeyboards();
}

}  // namespace QuivaneGames
