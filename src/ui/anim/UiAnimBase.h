#pragma once

#include <optional>
#include <string>

#include "content/audio/AudioVars.h"
#include "ui/anim/AnimData.h"

namespace engine {
class CanvasGroup;
class Graphic;
}  // namespace engine

namespace QuivaneGames::UI {

class UiAnim;

/// Raised with the player and the entry's name.
class WQUiAnimEvent : public engine::Event<engine::Ref<UiAnim>, std::string> {
public:
    /// Whether scene data has bound a method of that name.
    bool HasEventName(std::string_view name) const;
};

/// One named animation of a `UiAnim`: up to four tracks on one clock. In scene data:
///
///     {"_Name": "In", "_Category": "In",
///      "_ScaleData": {"_Duration": 0.25, "_Curve": "BackOut", "_Keys": [0.8, 1]},
///      "_ColorData": {"_Duration": 0.15, "_Keys": ["#fff0", "#fff"]}}
class UiAnimBase {
public:
    enum class Category { General, In, Out, OnClick };

    /// Traces every entry to the engine log.
    static inline bool pDebugAll = false;

    static void Describe(engine::Type<UiAnimBase>& type);
    static UiAnimBase Create() { return {}; }
    /// A copy with cloned tracks and without listeners.
    UiAnimBase Clone() const;

    void Init(engine::Ref<engine::Transform> transform, engine::Ref<UiAnim> player);
    /// Starts from the beginning and takes the first step at once.
    void Play(bool triggerEvent);
    void Update();
    /// Reports the entry done, once, but only when its clock has reached the end; true when it did.
    bool Stop();
    /// Poses the object at the first or the last keys; the clocks are left alone.
    void Reset(bool toBeginning, bool triggerEvent);

    Mode pMode() const { return _Mode; }
    void SetMode(Mode mode);
    bool pDone() const { return mDone; }

    void ReInitDefaultPosition(bool usePosAsOffset);
    void SetPositionKeys(std::vector<engine::Vec3> keys, bool useWorldPosition);
    /// Two position keys that lead the object from where it stands to where the target stands, in the
    /// space that these keys would be applied in.
    std::vector<engine::Vec3> PositionKeysToward(const engine::Transform& target,
                                                 bool useWorldPosition) const;
    void SetRotationKeys(std::vector<engine::Vec3> keys);

    engine::Vec3 GetPos() const { return _PositionData.GetValue(); }
    engine::Vec3 GetRotation() const { return _RotationData.GetValue(); }
    engine::Vec3 GetScale() const { return _ScaleData.GetValue(); }
    engine::Color GetColor(float time) const { return _ColorData.GetValue(time); }
    void SetColor(float time) { ApplyColor(GetColor(time)); }

    std::string _Name;
    Mode _Mode = Mode::FORWARD_ONESHOT;
    /// Each wrap or turn of a track counts; negative is without end.
    int _LoopCount = -1;
    bool _IgnoreTimeScale = false;
    /// Poses the object at the first keys when the player wakes. A position key is then taken as it is.
    bool _SnapToStart = false;
    /// The object stays inactive until the entry plays.
    bool _StartInActive = false;
    /// Takes its settings from the entry of the same name in `UiAnimLibrary`.
    bool _Reference = false;
    Category _Category = Category::General;
    float _Delay = 0;
    float _TimeMultiplier = 1;
    PositionAnimData _PositionData;
    AnimData _RotationData;
    AnimData _ScaleData;
    /// Sampled at the entry's clock, so a delay hides the start of this track instead of shifting it.
    ColorData _ColorData;
    bool _DestroyOnComplete = false;
    /// Raises the two events even when played silently.
    bool _TriggerEventOverride = false;
    AudioVars _AudioVars;
    WQUiAnimEvent _OnAnimationStart;
    WQUiAnimEvent _OnAnimationDone;
    bool _Debug = false;

private:
    friend struct BaseAnimData;

    void Cache();
    void CalculateLength();
    void UpdateTime(float dt);
    void UpdateTracks(float dt);
    void UpdateLoopCount();
    /// Sets the direction for the rest of this play.
    void Turn(float multiplier);
    void SendEvent(bool start);

    std::vector<BaseAnimData*> TracksWith(std::size_t keyCount);
    /// Makes room for a track that has been given keys only now.
    void ExtendTo(const AnimData& track);
    bool HasRunOut();
    void PoseAtKeys(bool first);
    void ApplyTrack(const BaseAnimData& track);
    engine::Vec3 PositionOffset() const;
    engine::Vec3 KeyOfCurrentPosition() const;
    void ApplyPosition(engine::Vec3 key);
    void ApplyColor(engine::Color color);
    bool IsReverse() const { return _Mode == Mode::REVERSE_ONESHOT || _Mode == Mode::REVERSE_INFINITE; }
    bool IsAtEnd() const { return IsReverse() ? mTime <= 0 : mTime >= mLength; }
    bool IsTraced() const { return pDebugAll || _Debug; }

    /// Counted from the anchors, so that it stays right when the parent changes size.
    engine::Vec3 mDefaultPosition{0};
    float mLength = 0;
    float mTime = 0;
    float mDelay = 0;
    int mLoopCount = 0;
    std::optional<float> mMultiplierBeforeTurn;
    bool mLengthCalculated = false;
    bool mLoopsFinished = false;
    bool mDone = false;
    bool mPlayInvoked = false;
    bool mTriggerEvent = true;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<UiAnim> mAnimObj;
    engine::Ref<engine::Graphic> mWidget;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
};

}  // namespace QuivaneGames::UI
