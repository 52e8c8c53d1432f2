/*
 * Takes a screen through showing and hiding and decides which screen answers the back action.
 * `Show` and `Hide` meet in `SetVisibility`, which sets the state flags and then either starts the
 * In or Out entries or, where there are none to play, goes straight to `OnVisibilityChanged`. With
 * entries playing, the panel's player reports to `OnAnimEnd`, which counts the ends and finishes
 * the change. `OnCreate` has to run first, because its counts decide between the two paths. The
 * exclusive stack, the sorting orders and the frame of the last back action are static, so one
 * screen's changes affect the others.
 */
#include "ui/core/UiBase.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/input/Input.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/scene/GameObjectExtensions.h"
#include "foundation/text/Strings.h"
#include "ui/anim/UiAnim.h"
#include "ui/core/GuiManager.h"
#include "ui/core/UiItem.h"

namespace QuivaneGames::UI {
namespace {

using Category = UiAnimBase::Category;
using engine::Ref;

std::string PathOf(const UiBase& screen) {
    return GameObjectExtensions::GetObjectPath(screen.Owner());
}

}  // namespace

void UiBase::Describe(engine::Type<UiBase>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_BackBtn", &UiBase::_BackBtn)
        .Field("_Panel", &UiBase::_Panel)
        .Field("_CloseSFX", &UiBase::_CloseSFX)
        .Field("_OpenSFX", &UiBase::_OpenSFX)
        .Field("_DestroyOnHide", &UiBase::_DestroyOnHide)
        .Field("_CanSetExclusive", &UiBase::_CanSetExclusive)
        .Field("_PushOnTop", &UiBase::_PushOnTop)
        .Field("_InAnimation", &UiBase::_InAnimation)
        .Field("_OutAnimation", &UiBase::_OutAnimation)
        .Field("_ID", &UiBase::_ID)
        .Method("Show", &UiBase::Show)
        .Method("Hide", &UiBase::Hide)
        .Method("SetVisibility", &UiBase::SetVisibility)
        .Method("SetInteractive", &UiBase::SetInteractive)
        .Method("PlayAnim", &UiBase::PlayAnim)
        .Method("UpdateID", &UiBase::UpdateID)
        .Method("OnAnimDestroy", &UiBase::OnAnimDestroy);
}

void UiBase::OnCreate() {
    BaseBehaviour::OnCreate();
    // Only a screen with a canvas of its own gets an entry, so `PushOnTop` compares real orders.
    if (const auto canvas = GetComponent<engine::Canvas>()) {
        mSortOrders[this] = canvas->SortingOrder();
    }
    ConnectPanel();
    CountAnims();
    if (QzDebug::CanLog(QzDebug::Mask::UI)) {
        engine::Log::Info("Created->" + PathOf(*this));
    }
}

void UiBase::ConnectPanel() {
    // Remembered before the lookup fills `_Panel`. A panel found by name also brings its entry
    // names; one assigned beforehand leaves `_InAnimation` and `_OutAnimation` as they were set.
    const bool isLookedUp = !_Panel;
    if (isLookedUp) {
        _Panel = GetTransform()->Find("Panel");
    }
    const Ref<UiAnim> player = _Panel ? _Panel->GetComponent<UiAnim>() : nullptr;
    if (!player) {
        return;
    }
    if (const UiAnimBase* entry = player->GetAnim(Category::In); entry && isLookedUp) {
        _InAnimation = entry->_Name;
    }
    if (const UiAnimBase* entry = player->GetAnim(Category::Out); entry && isLookedUp) {
        _OutAnimation = entry->_Name;
    }
    player->_OnAnimationDone.Add({this, &UiBase::OnAnimEnd});
}

// Counts entries, not players: a player with two In entries adds two to the In total.
void UiBase::CountAnims() {
    mAnims = GetComponentsInChildren<UiAnim>(true);
    for (const Ref<UiAnim>& player : mAnims) {
        for (const UiAnimBase& entry : player->_Anims) {
            mTotalAnimInCount += entry._Category == Category::In ? 1 : 0;
            mTotalAnimOutCount += entry._Category == Category::Out ? 1 : 0;
        }
    }
}

void UiBase::OnStart() {
    // A screen that code has shown or hidden before its first frame is already on its way.
    if (!mIsHiding && !mIsShown) {
        Show();
    }
}

void UiBase::OnEnable() {
    // After its first frame nothing else would finish a show begun while the parent was asleep.
    if (mShowPending) {
        CallAfter({this, &UiBase::FinishPendingShow}, 0);
    }
}

// Both conditions are tested again because the call comes later: a `Hide` in between clears
// `mShowPending`, and the parent may have gone to sleep again.
void UiBase::FinishPendingShow() {
    if (mShowPending && IsVisible()) {
        Show();
    }
}

void UiBase::OnUpdate() {
    // The frame is shared by all screens and compared before `ProcessBackButton`, which may change
    // the stack. Without it one press could close two screens: the top one leaves the stack, and
    // the one below, updated later in the same frame, would find itself on top.
    if (!mDisableBackButton && _BackBtn && mLastExecutedFrameNumber != engine::Time::Frame() &&
        ProcessBackButton()) {
        ExecuteBackButton();
    }
}

// Disabling just the component leaves the object active and keeps both flags; once the object is
// inactive, neither hiding nor shown holds any longer.
void UiBase::OnDisable() {
    mIsHiding = mIsHiding && IsVisible();
    mIsShown = mIsShown && IsVisible();
    if (_CanSetExclusive) {
        RemoveExclusive(this);
    }
}

void UiBase::OnDestroy() {
    QZ_LOG(UI, "Destroying->" + PathOf(*this));
    // The map is static and outlives the screen; a stale entry would go on pushing later screens
    // higher.
    RemoveSortingOrder();
    BaseBehaviour::OnDestroy();
}

void UiBase::SetVisibility(bool visible) {
    QZ_LOG(UI, "{0}->{1}", visible ? "Show" : "Hide", PathOf(*this));
    // The flags are set before the work begins, since `BeginShowing` may correct them and hiding
    // may finish within the call. Hiding a screen that is already inactive does not count as
    // hiding, and either request replaces a pending show.
    mIsHiding = !visible && IsVisible();
    mIsShown = visible;
    mShowPending = false;
    if (visible) {
        BeginShowing();
    } else {
        BeginHiding();
    }
}

void UiBase::BeginShowing() {
    // Under an inactive parent nothing can play or be seen: the screen shows when the parent wakes.
    if (const auto parent = GetTransform()->Parent(); parent && !parent->Owner()->IsActive()) {
        // The object's own switch goes on now, so that waking the parent is enough to bring
        // `OnEnable`, which picks up the pending show.
        Owner()->SetActive(true);
        mIsShown = false;
        mShowPending = true;
        return;
    }
    if (_CanSetExclusive) {
        SetExclusive(this);
    }
    // Activation comes before `PushOnTop`, which does nothing for an invisible screen, and before
    // the In entries are sent.
    Owner()->SetActive(true);
    if (_PushOnTop) {
        PushOnTop();
    }
    _OpenSFX.Play();
    CancelOutAnims();
    if (HasAnims(true)) {
        PlayInOutAnim("PlayInAnimation");
    } else {
        OnVisibilityChanged(true);
    }
}

void UiBase::BeginHiding() {
    // The screen leaves the stack as hiding starts, so the one below can take the back action
    // while the Out entries still play.
    if (_CanSetExclusive) {
        RemoveExclusive(this);
    }
    _CloseSFX.Play();
    // Under an inactive parent no Out entry can play, and there is nothing to be seen going: it has hidden.
    if (HasAnims(false) && IsVisible()) {
        PlayInOutAnim("PlayOutAnimation");
    } else {
        OnVisibilityChanged(false);
    }
}

// An Out entry that is still running would keep the In entry from starting, and then put the screen away.
void UiBase::CancelOutAnims() {
    // The loop walks a copy, because `OnAnimDestroy` erases from `mAnims` and would upset a loop
    // over the list itself.
    for (const Ref<UiAnim>& player : std::vector(mAnims)) {
        const UiAnimBase* entry = player ? player->pCurrentAnim() : nullptr;
        if (entry && entry->_Category == Category::Out) {
            player->StopAndResetToBeginning(entry->_Name);
        }
    }
}

// With orders 0 and 4 on record the screen goes to 6. Its own order is included, so a screen
// already on top at 4 rises to 6 as well. Starting from the lowest int keeps the sum in range even
// when the map is empty.
void UiBase::PushOnTop() {
    int highest = std::numeric_limits<int>::min();
    for (const auto& [screen, order] : mSortOrders) {
        highest = std::max(highest, order);
    }
    if (IsVisible()) {
        StartRoutine(SetSortingOrderNextFrame(highest + 2));
    }
}

engine::Routine UiBase::SetSortingOrderNextFrame(int order) {
    co_await engine::NextFrame();
    // The map changes only together with the canvas, so it does not record an order that was never
    // applied.
    if (const auto canvas = GetComponent<engine::Canvas>()) {
        mSortOrders[this] = order;
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
    }
}

void UiBase::RemoveSortingOrder() {
    mSortOrders.erase(this);
}

void UiBase::OnVisibilityChanged(bool visible) {
    if (visible) {
        // Listeners hear of the hiding before `PutAway`, while the screen's object has not yet
        // been destroyed or deactivated by it.
        OnShown.Invoke(this);
    } else {
        OnHidden.Invoke(this);
        PutAway();
    }
}

void UiBase::PutAway() {
    if (_DestroyOnHide) {
        engine::Destroy(Owner());
    } else if (Owner()) {
        Owner()->SetActive(false);
    }
}

void UiBase::SetInteractive(bool interactive) {
    GetComponent<engine::Raycaster>()->SetEnabled(interactive);
}

Ref<UiItem> UiBase::Find(const std::string& itemName) {
    if (const auto node = Utilities::FindChildTransform(Owner(), itemName, true)) {
        return node->GetComponent<UiItem>();
    }
    engine::Log::Error("Could not find : " + itemName + " under : " + Name());
    return nullptr;
}

std::vector<Ref<UiItem>> UiBase::GetChildren() {
    return GetComponentsInChildren<UiItem>();
}

void UiBase::PlayAnim(const std::string& animName) {
    mAnimInCompleteCount = mAnimOutCompleteCount = 0;
    // Not the message "Play": other components have operations of that name.
    for (const Ref<UiAnim>& player : GetComponentsInChildren<UiAnim>()) {
        if (player && player->Owner()->IsActive()) {
            player->Play(animName);
        }
    }
}

void UiBase::PlayInOutAnim(const std::string& methodName) {
    // Ends left over from an interrupted run must not count. With two In entries and a leftover
    // count of 1, the first end would already pass for the last.
    mAnimInCompleteCount = mAnimOutCompleteCount = 0;
    Owner()->Send(methodName, {}, engine::Reach::Down, engine::Receiver::Optional);
}

void UiBase::OnAnimDestroy(const Ref<UiAnim>& anim) {
    std::erase(mAnims, anim);
}

// With a total of 2, the first end raises the count to 1 and nothing happens; the second reaches 2
// and announces the change. The test is for equality, so a further end does not announce it again.
void UiBase::OnAnimEnd(const Ref<UiAnim>& /*anim*/, const std::string& animName) {
    if (Strings::EqualsIgnoreCase(animName, _InAnimation)) {
        if (++mAnimInCompleteCount == mTotalAnimInCount) {
            OnVisibilityChanged(true);
        }
    } else if (Strings::EqualsIgnoreCase(animName, _OutAnimation) &&
               ++mAnimOutCompleteCount == mTotalAnimOutCount) {
        OnVisibilityChanged(false);
    }
    if (animName == _OutAnimation) {
        PutAway();
    }
}

void UiBase::SetExclusive(const Ref<UiBase>& screen) {
    // A screen already listed keeps its place; setting it again does not move it to the top.
    if (!screen) {
        QzDebug::LogWarning("Trying to set a null UI as exclusive.");
    } else if (std::ranges::count(mExclusiveUIList, screen) == 0) {
        QZ_LOG(UI, "SetExclusive: Adding: {0}, Exclusive Count: {1}", PathOf(*screen),
               mExclusiveUIList.size());
        mExclusiveUIList.push_back(screen);
    }
}

void UiBase::RemoveExclusive(const Ref<UiBase>& screen) {
    QZ_LOG(UI, "RemoveExclusive, Exclusive Count: {0}", mExclusiveUIList.size());
    if (!screen) {
        QzDebug::LogError("RemoveExclusive:Interface reference is not valid");
    } else if (pIsAnyExclusiveUiActive()) {
        const bool wasListed = std::erase(mExclusiveUIList, screen) > 0;
        QZ_LOG(UI, "Removing exclusive item: {0}", wasListed ? PathOf(*screen) : "");
    }
}

// Looking also tidies: entries that have become empty references are dropped first, so they cannot
// stand above a live screen. `RemoveExclusive` relies on this through `pIsAnyExclusiveUiActive`.
Ref<UiBase> UiBase::pExclusiveItem() {
    std::erase(mExclusiveUIList, Ref<UiBase>());
    return mExclusiveUIList.empty() ? nullptr : mExclusiveUIList.back();
}

bool UiBase::ContainsExclusiveItem(const std::type_info& type) {
    return std::ranges::any_of(mExclusiveUIList, [&](const Ref<UiBase>& listed) {
        // Taken out as a pointer first, because `typeid` throws on a dereferenced null pointer.
        const UiBase* screen = listed.Get();
        return screen && typeid(*screen) == type;
    });
}

bool UiBase::ProcessBackButton() {
    if (!(engine::Input::WasKeyPressed(engine::KeyCode::Escape) || BackButtonPressed) ||
        !_BackBtn->IsVisible()) {
        return false;
    }
    const Ref<UiBase> top = pExclusiveItem();
    // A blocked click would be dropped, leaving the screen open but no longer on the stack.
    if ((top && top != this) || GuiManager::pBlockClickEvents()) {
        return false;
    }
    // Here `top` is this screen. It leaves the stack at once, whereas the click is only announced
    // after the button's delay.
    if (top) {
        RemoveExclusive(top);
    }
    return true;
}

// Needs a `_BackBtn`, which `OnUpdate` has checked. The click takes the same way as a pointer's,
// with its sound, animation and delay.
void UiBase::ExecuteBackButton() {
    mLastExecutedFrameNumber = engine::Time::Frame();
    _BackBtn->OnClicked();
}

}  // namespace QuivaneGames::UI
