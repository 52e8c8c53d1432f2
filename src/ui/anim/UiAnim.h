#pragma once

#include <any>

#include "ui/anim/UiAnimBase.h"

namespace QuivaneGames::UI {

/// Plays its object's keyframe animations, one at a time. `Play(name)` and `IsPlaying` ignore letter
/// case; every other operation wants the exact name.
class UiAnim : public engine::Component {
public:
    static constexpr const char* ClickAnim = "OnClick";
    static constexpr const char* InAnim = "In";
    static constexpr const char* OutAnim = "Out";

    static void Describe(engine::Type<UiAnim>& type);

    /// Runs once: at wake, or at the first play if that comes earlier.
    void Init();

    /// An entry that is playing jumps to its end pose first. The other plays just leave it where it is.
    void Play(const std::string& name);
    /// The delay is kept for later plays.
    void Play(const std::string& name, float delay);
    /// The entry stays reversed for later plays.
    void PlayReverse(const std::string& name);
    /// Plays without the entry's own events; false when there is no such entry.
    bool SilentPlay(const std::string& name);
    void PlayAnim() { Play(_DefaultAnim); }
    void PlayDefaultAnim() { Play(_DefaultAnim); }
    void PlayAnimReverse() { PlayReverse(_DefaultAnim); }
    void PlayAnimReverse(const std::string& name) { PlayReverse(name); }
    /// Does nothing while an entry is playing.
    void PlayInAnimation();
    void PlayOutAnimation();

    void Stop();
    void StopAndReset(const std::string& name, bool toBeginning);
    void StopAndResetToBeginning(const std::string& name) { StopAndReset(name, true); }
    void StopAndResetToEnd(const std::string& name) { StopAndReset(name, false); }
    /// Poses the object without events; an entry that is playing goes on.
    void SilentReset(const std::string& name, bool toBeginning);
    void StopAndResetToBeginningSilent(const std::string& name) { SilentReset(name, true); }

    /// The first entry of the category; null while the object is inactive.
    UiAnimBase* GetAnim(UiAnimBase::Category category);
    UiAnimBase* GetAnim(const std::string& name);
    const UiAnimBase* pCurrentAnim() const { return mCurrentAnim; }
    bool IsPlaying(const std::string& name) const;
    bool IsAnyAnimPlaying() const { return mCurrentAnim != nullptr; }
    bool IsPaused() const { return mIsPaused; }
    void SetIsPaused(bool paused) { mIsPaused = paused; }

    /// Makes the object's present position the origin of the entry's offsets.
    void ReInitDefaultPosition(const std::string& name, bool usePositionAsOffset);
    void SetPositionKeys(const std::string& name, std::vector<engine::Vec3> keys, bool useWorldPosition,
                         bool playAnim, float delay = 0);
    void SetRotationKeys(const std::string& name, std::vector<engine::Vec3> keys, bool playAnim);
    /// Makes the keys lead from here to the target.
    void SetPositionTarget(const std::string& name, const engine::Ref<engine::Transform>& target,
                           bool useWorldPosition, bool playAnim);

    void SetAnimParams(std::any params) { _AnimParams = std::move(params); }
    const std::any& GetAnimParams() const { return _AnimParams; }
    void SetScaleToZero();
    void SetScaleToOne();

    /// Called by an entry when it ends.
    void OnAnimationDone(const std::string& name);

    std::string _DefaultAnim;
    /// Plays `_DefaultAnim` each time the object is enabled.
    bool _PlayOnAwake = false;
    /// Entries must not be added or removed after `Init`.
    std::vector<UiAnimBase> _Anims;
    /// Raised at the end of every entry, also of one played silently.
    WQUiAnimEvent _OnAnimationDone;

protected:
    void OnCreate() override { Init(); }
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// Initialises the player and warns when the entry is missing.
    UiAnimBase* FindToPlay(const std::string& name, bool ignoreCase);
    void Start(UiAnimBase& entry, bool triggerEvent = true);

    std::any _AnimParams;
    UiAnimBase* mCurrentAnim = nullptr;
    bool mIsPaused = false;
    bool mInitialized = false;
};

}  // namespace QuivaneGames::UI
