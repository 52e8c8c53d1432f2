#pragma once

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/BaseBehaviour.h"
#include "content/audio/AudioVars.h"

namespace QuivaneGames::UI {

class UiAnim;
class UiItem;

/// The base of every screen, panel and dialog. A screen shows itself on its first frame, unless code has
/// shown or hidden it before. One shown under an inactive parent shows when the parent wakes; one hidden
/// there has hidden at once.
///
/// Showing and hiding play the In and Out entries of every `UiAnim` below the screen, but only the
/// panel's reports back: the screen has hidden when the panel's Out entry ends. The device's back action
/// clicks `_BackBtn` of the top exclusive screen, or of any screen while none is exclusive.
class UiBase : public BaseBehaviour {
public:
    /// A back action from outside the engine's keys. Whoever sets it clears it.
    static inline bool BackButtonPressed = false;

    static void Describe(engine::Type<UiBase>& type);

    virtual void Show() { SetVisibility(true); }
    virtual void Hide() { SetVisibility(false); }
    void SetVisibility(bool visible);
    bool IsVisible() const { return Owner()->IsActive(); }
    /// True from `Hide` until the screen has gone or is shown again.
    bool IsHiding() const { return mIsHiding; }
    /// The end of showing or hiding. With false it puts the screen away at once.
    virtual void OnVisibilityChanged(bool visible);
    /// Switches the raycaster on the screen's object, which must have one.
    virtual void SetInteractive(bool interactive);

    /// The widget on the first object of that name below the screen, active or not.
    virtual engine::Ref<UiItem> Find(const std::string& itemName);
    virtual std::vector<engine::Ref<UiItem>> GetChildren();

    /// Plays the named entry on every player below the screen.
    virtual void PlayAnim(const std::string& animName);
    /// Sends "PlayInAnimation" or "PlayOutAnimation" to them.
    virtual void PlayInOutAnim(const std::string& methodName);
    bool HasAnims(bool isVisible) const { return (isVisible ? mTotalAnimInCount : mTotalAnimOutCount) > 0; }

    const std::string& ID() const { return _ID; }
    void UpdateID(const std::string& id) { _ID = id; }

    virtual void SetExclusive() { SetExclusive(this); }
    static void SetExclusive(const engine::Ref<UiBase>& screen);
    static void RemoveExclusive(const engine::Ref<UiBase>& screen);
    /// The top of the exclusive stack.
    static engine::Ref<UiBase> pExclusiveItem();
    static bool pIsAnyExclusiveUiActive() { return static_cast<bool>(pExclusiveItem()); }
    /// Whether a screen of exactly that class is on the stack.
    static bool ContainsExclusiveItem(const std::type_info& type);

    static bool DisableBackButton() { return mDisableBackButton; }
    static void DisableBackButtonProcessing(bool disable) { mDisableBackButton = disable; }
    static engine::Ref<UiItem> pMouseOverItem() { return mMouseOverItem; }
    static void SetMouseOverItem(engine::Ref<UiItem> item) { mMouseOverItem = std::move(item); }

    engine::Ref<UiItem> _BackBtn;
    /// By default the child named "Panel".
    engine::Ref<engine::Transform> _Panel;
    AudioVars _CloseSFX;
    AudioVars _OpenSFX;
    /// Otherwise a hidden screen is deactivated.
    bool _DestroyOnHide = false;
    bool _CanSetExclusive = false;
    /// Showing raises the screen's canvas above those of all other screens.
    bool _PushOnTop = false;
    std::string _InAnimation = "In";
    std::string _OutAnimation = "Out";
    engine::Event<engine::Ref<UiBase>> OnShown;
    engine::Event<engine::Ref<UiBase>> OnHidden;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Whether this screen takes the back action now; if so it has left the exclusive stack.
    virtual bool ProcessBackButton();
    virtual void ExecuteBackButton();
    /// Keeps other screens from being raised above this one.
    virtual void RemoveSortingOrder();
    virtual void OnAnimDestroy(const engine::Ref<UiAnim>& anim);
    virtual void OnAnimEnd(const engine::Ref<UiAnim>& anim, const std::string& animName);

private:
    void ConnectPanel();
    void CountAnims();
    void BeginShowing();
    void FinishPendingShow();
    void BeginHiding();
    void CancelOutAnims();
    void PushOnTop();
    engine::Routine SetSortingOrderNextFrame(int order);
    void PutAway();

    static inline bool mDisableBackButton = false;
    static inline std::vector<engine::Ref<UiBase>> mExclusiveUIList;
    static inline std::int64_t mLastExecutedFrameNumber = 0;
    static inline engine::Ref<UiItem> mMouseOverItem;
    static inline std::map<engine::Ref<UiBase>, int> mSortOrders;

    std::vector<engine::Ref<UiAnim>> mAnims;
    int mAnimInCompleteCount = 0;
    int mAnimOutCompleteCount = 0;
    int mTotalAnimInCount = 0;
    int mTotalAnimOutCount = 0;
    bool mIsHiding = false;
    /// Shown and not put away since.
    bool mIsShown = false;
    /// Shown while the parent was inactive; it shows when it can be seen.
    bool mShowPending = false;
    std::string _ID;
};

}  // namespace QuivaneGames::UI
