/*
 * Drives one transform, and the graphic and canvas group beside it, along position, rotation,
 * scale and colour keys. `Init` binds the object and works out the length; `Play` rewinds the
 * state and takes the first step; each `Update` then waits out the delay, raises the start event,
 * moves the entry's clock and poses the tracks. When `HasRunOut` agrees, `Stop` tells the player
 * and then the entry's own listeners. Position, rotation and scale are sampled by their own track
 * clocks, colour by the entry's clock.
 */
#include "ui/anim/UiAnimBase.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "foundation/QzDebug.h"
#include "foundation/scene/GameObjectExtensions.h"
#include "ui/anim/UiAnim.h"

namespace QuivaneGames::UI {
namespace {

using engine::Vec3;

/// Where the transform's anchored position counts from, in its parent's space.
Vec3 AnchorOrigin(const engine::Transform& transform) {
    // Local (110, 20) with anchored (10, 20) gives (100, 0). With z at 0, the depth stays in
    // `mDefaultPosition`.
    return {engine::Vec2(transform.LocalPosition()) - transform.AnchoredPosition(), 0};
}

// The track must have a key, because `front` and `back` are undefined on an empty vector;
// `PoseAtKeys` checks this before each call.
template <class Track>
auto EdgeKey(const Track& track, bool first) {
    return first ? track._Keys.front() : track._Keys.back();
}

}  // namespace

bool WQUiAnimEvent::HasEventName(std::string_view name) const {
    return std::ranges::any_of(Bindings(), [&](const auto& binding) { return binding.method->name == name; });
}

// The strings are the keys that scene data uses, so renaming one here cuts off data written with
// the old name.
void UiAnimBase::Describe(engine::Type<UiAnimBase>& type) {
    type.Field("_Name", &UiAnimBase::_Name)
        .Field("_Mode", &UiAnimBase::_Mode)
        .Field("_LoopCount", &UiAnimBase::_LoopCount)
        .Field("_IgnoreTimeScale", &UiAnimBase::_IgnoreTimeScale)
        .Field("_SnapToStart", &UiAnimBase::_SnapToStart)
        .Field("_StartInActive", &UiAnimBase::_StartInActive)
        .Field("_Reference", &UiAnimBase::_Reference)
        .Field("_Category", &UiAnimBase::_Category)
        .Field("_Delay", &UiAnimBase::_Delay)
        .Field("_TimeMultiplier", &UiAnimBase::_TimeMultiplier)
        .Field("_PositionData", &UiAnimBase::_PositionData)
        .Field("_RotationData", &UiAnimBase::_RotationData)
        .Field("_ScaleData", &UiAnimBase::_ScaleData)
        .Field("_ColorData", &UiAnimBase::_ColorData)
        .Field("_DestroyOnComplete", &UiAnimBase::_DestroyOnComplete)
        .Field("_TriggerEventOverride", &UiAnimBase::_TriggerEventOverride)
        .Field("_AudioVars", &UiAnimBase::_AudioVars)
        .Field("_OnAnimationStart", &UiAnimBase::_OnAnimationStart)
        .Field("_OnAnimationDone", &UiAnimBase::_OnAnimationDone)
        .Field("_Debug", &UiAnimBase::_Debug);
}

// The transform and player references are copied as well, so the copy acts on the same object
// until its own `Init` binds it to another.
UiAnimBase UiAnimBase::Clone() const {
    UiAnimBase copy = *this;
    copy._PositionData = _PositionData.Clone();
    copy._RotationData = _RotationData.Clone();
    copy._ScaleData = _ScaleData.Clone();
    copy._OnAnimationStart = {};
    copy._OnAnimationDone = {};
    return copy;
}

// The order matters: `CalculateLength` may pose the object for `_SnapToStart`, which needs the
// default position and the colour targets that `Cache` finds.
void UiAnimBase::Init(engine::Ref<engine::Transform> transform, engine::Ref<UiAnim> player) {
    mTransform = std::move(transform);
    mAnimObj = std::move(player);
    Cache();
    if (_StartInActive) {
        mAnimObj->Owner()->SetActive(false);
    }
    CalculateLength();
}

void UiAnimBase::Cache() {
    // Passing the flag back unchanged means that just the default position is taken anew.
    ReInitDefaultPosition(_PositionData._UsePositionAsOffset);
    if (!_ColorData._Keys.empty()) {
        mWidget = mTransform->GetComponent<engine::Graphic>();
        mCanvasGroup = mTransform->GetComponent<engine::CanvasGroup>();
    }
}

void UiAnimBase::CalculateLength() {
    if (!mAnimObj) {
        return;
    }
    for (const BaseAnimData* track : TracksWith(1)) {
        mLength = std::max(mLength, track->_Duration + track->_Delay);
    }
    if (_SnapToStart) {
        PoseAtKeys(true);
        if (!_PositionData._Keys.empty()) {
            // Replaces the position that `PoseAtKeys` has just set, which had the offset added or
            // was in world space, by the bare key in local space.
            mTransform->SetLocalPosition(_PositionData._Keys.front());
        }
    }
    // A recalculation in the middle of a run therefore also restarts the clock, at the end for a
    // reverse mode.
    mTime = IsReverse() ? mLength : 0;
    mLengthCalculated = true;
}

void UiAnimBase::Play(bool triggerEvent) {
    if (_StartInActive && mAnimObj) {
        mAnimObj->Owner()->SetActive(true);
    }
    if (IsTraced() && mAnimObj) {
        const std::string path = GameObjectExtensions::GetObjectPath(mAnimObj->Owner());
        engine::Log::Error("Playing : " + _Name + " anim on " + path);
        QzDebug::Assert(mAnimObj->Owner()->IsActive(), "Play called for in-active object : " + path);
    }
    mTriggerEvent = triggerEvent;
    mTime = IsReverse() ? mLength : 0;
    mDelay = _Delay;
    mLoopCount = 0;
    mDone = mLoopsFinished = mPlayInvoked = false;
    // Undoes what `Turn` did in the run before: if that began at 2 and was left at -2, this one
    // begins at 2 again. The exchange empties the saved value, so a multiplier set between plays
    // is respected.
    _TimeMultiplier = std::exchange(mMultiplierBeforeTurn, std::nullopt).value_or(_TimeMultiplier);
    // A key count of 0 selects all four tracks, even those without keys.
    for (BaseAnimData* track : TracksWith(0)) {
        track->Reset();
    }
    if (_PositionData._StartFromCurrentPos && !_PositionData._Keys.empty() && mTransform) {
        // Overwrites the stored key, so a later `Reset` to the beginning returns to this place. It
        // has to happen before `Update` samples the track.
        _PositionData._Keys.front() = KeyOfCurrentPosition();
    }
    // This may already raise the start event, and even end a very short entry, before the sound is
    // started. The sound does not wait for `_Delay`.
    Update();
    if (mAnimObj) {
        _AudioVars.Play();
    }
}

void UiAnimBase::Update() {
    if (mDone) {
        return;
    }
    const float dt = _IgnoreTimeScale ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    // The update that uses up the delay does nothing else, and its surplus is dropped. A delay of
    // 0.1 at 0.04 per frame goes to 0.06, 0.02 and -0.02, and the fourth update starts the motion.
    // `_TimeMultiplier` has no effect on it.
    if (mDelay > 0) {
        mDelay -= dt;
        return;
    }
    // The flag is set even for a silent play, and stays set when `FORWARD_INFINITE` waits again
    // between laps, so the start event comes at most once per `Play`.
    if (!std::exchange(mPlayInvoked, true) && (mTriggerEvent || _TriggerEventOverride)) {
        SendEvent(true);
    }
    UpdateTime(dt);
    if (!mTransform) {
        return;
    }
    UpdateTracks(dt);
    // Only now, with the pose complete, so that a listener may move the object or play again.
    if (HasRunOut()) {
        Stop();
    }
}

void UiAnimBase::UpdateTime(float dt) {
    if (!mLengthCalculated) {
        CalculateLength();
    }
    if (_Mode == Mode::STOP) {
        return;
    }
    mTime += (IsReverse() ? -dt : dt) * _TimeMultiplier;
    // The surplus is dropped here too: with a length of 1, a clock at 0.98 plus 0.04 goes to 0,
    // not 0.02. Arming the delay again makes `_Delay` a pause before each lap.
    if (_Mode == Mode::FORWARD_INFINITE && mTime >= mLength) {
        mTime = 0;
        mDelay = _Delay;
    }
}

void UiAnimBase::UpdateTracks(float dt) {
    // One step for all, taken before any track turns, or ping-pong tracks would drift apart.
    const float step = dt * _TimeMultiplier;
    // A track needs two keys to move. One with a single key still counts towards the length and in
    // `PoseAtKeys`, but is not stepped here.
    const std::vector<BaseAnimData*> tracks = TracksWith(2);
    for (BaseAnimData* track : tracks) {
        // Track delays run in plain frame time, without the multiplier. A one-shot reverse run
        // ignores them, so its tracks all set off at once.
        if (track->mDelay > 0 && _Mode != Mode::REVERSE_ONESHOT) {
            track->mDelay -= dt;
        } else {
            track->UpdateTime(step, _Mode, *this);
            ApplyTrack(*track);
        }
    }
    // A delayed track lags by up to a frame and would otherwise stop short of its last key.
    if (_Mode == Mode::FORWARD_ONESHOT && HasRunOut()) {
        for (BaseAnimData* track : tracks) {
            track->mTime = std::max(track->mTime, track->_Duration);
            ApplyTrack(*track);
        }
    }
}

// A forward one-shot needs its clock at the end and one moving track finished. With a lone track
// of 0.5 after a delay of 0.2, the clock may reach 0.7 while the track is at 0.48, and the run
// goes on for another frame. The looping modes end through `UpdateLoopCount` instead.
bool UiAnimBase::HasRunOut() {
    if (_Mode != Mode::FORWARD_ONESHOT) {
        return _Mode == Mode::REVERSE_ONESHOT ? IsAtEnd() : mLoopsFinished;
    }
    const std::vector<BaseAnimData*> tracks = TracksWith(2);
    const auto isOver = [](const BaseAnimData* track) { return track->mTime >= track->_Duration; };
    return IsAtEnd() && (tracks.empty() || std::ranges::any_of(tracks, isOver));
}

// Tracks count separately, so two tracks of equal length use up a `_LoopCount` of 4 in two laps.
// Both 0 and 1 end at the first count.
void UiAnimBase::UpdateLoopCount() {
    if (_LoopCount >= 0 && ++mLoopCount >= _LoopCount) {
        // `Stop` refuses to finish a forward mode whose clock is short of the end, so the clock is
        // moved there.
        mTime = mLength;
        mLoopsFinished = true;
    }
}

// Saves the multiplier at the first turn alone; later turns must not replace it, or `Play` would
// restore a direction from the middle of the run.
void UiAnimBase::Turn(float multiplier) {
    mMultiplierBeforeTurn = mMultiplierBeforeTurn.value_or(_TimeMultiplier);
    _TimeMultiplier = multiplier;
}

bool UiAnimBase::Stop() {
    // The clock of an endless reverse run passes its end with the first lap, but the run never gets there.
    if (mDone || !IsAtEnd() || _Mode == Mode::REVERSE_INFINITE) {
        return false;
    }
    // Set before anyone is told, so that a listener that calls `Stop` again gets false instead of
    // a second report.
    mDone = true;
    // Read before the player is told, because a listener there may play this entry again and
    // change `mTriggerEvent`.
    const bool sendsEvent = mTriggerEvent || _TriggerEventOverride;
    if (mAnimObj) {
        mAnimObj->OnAnimationDone(_Name);
    }
    if (sendsEvent) {
        SendEvent(false);
    }
    return true;
}

void UiAnimBase::SendEvent(bool start) {
    const WQUiAnimEvent& event = start ? _OnAnimationStart : _OnAnimationDone;
    if (IsTraced() && mAnimObj) {
        std::string trace =
            Concat(GameObjectExtensions::GetObjectPath(mAnimObj->Owner()), ", Anim Name : ", _Name,
                   start ? " Started" : " Completed", event.Bindings().empty() ? " No Listeners" : "");
        for (const engine::EventBinding& binding : event.Bindings()) {
            trace += Concat("\n", binding.target, ":", binding.method->name);
        }
        engine::Log::Error(trace);
    }
    event.Invoke(mAnimObj, _Name);
}

// The event flag is kept for a `Stop` that follows; nothing is raised here.
void UiAnimBase::Reset(bool toBeginning, bool triggerEvent) {
    mTriggerEvent = triggerEvent;
    if (mTransform) {
        PoseAtKeys(toBeginning);
    }
}

// A real change makes the next clock step recalculate, which puts the clock at the start of the
// new direction. Setting the same mode again leaves a run undisturbed.
void UiAnimBase::SetMode(Mode mode) {
    mLengthCalculated = mLengthCalculated && mode == _Mode;
    _Mode = mode;
}

void UiAnimBase::ReInitDefaultPosition(bool usePosAsOffset) {
    _PositionData._UsePositionAsOffset = usePosAsOffset;
    // With local x 110 and an anchor origin of 100 this stores 10. If the parent grows and the
    // origin moves to 150, `PositionOffset` yields 160.
    mDefaultPosition = mTransform->LocalPosition() - AnchorOrigin(*mTransform);
}

void UiAnimBase::SetPositionKeys(std::vector<Vec3> keys, bool useWorldPosition) {
    _PositionData._Keys = std::move(keys);
    _PositionData._UseWorldPosition = useWorldPosition;
    ExtendTo(_PositionData);
}

// The offset is taken off because `ApplyPosition` adds it back: at 110 with an offset of 10 the
// key is 100. Local positions count from each object's own parent, so without world space the
// target should share this object's parent.
std::vector<Vec3> UiAnimBase::PositionKeysToward(const engine::Transform& target,
                                                 bool useWorldPosition) const {
    const auto keyOf = [&](const engine::Transform& transform) {
        return (useWorldPosition ? transform.WorldPosition() : transform.LocalPosition()) - PositionOffset();
    };
    return {keyOf(*mTransform), keyOf(target)};
}

void UiAnimBase::SetRotationKeys(std::vector<Vec3> keys) {
    _RotationData._Keys = std::move(keys);
    ExtendTo(_RotationData);
}

// Leaves the clock alone, unlike `CalculateLength`, so keys can be replaced during a run.
void UiAnimBase::ExtendTo(const AnimData& track) {
    if (!track._Keys.empty()) {
        mLength = std::max(mLength, track._Duration + track._Delay);
    }
}

// The pointers lead into this entry and hold only as long as it stays where it is in memory.
std::vector<BaseAnimData*> UiAnimBase::TracksWith(std::size_t keyCount) {
    std::vector<BaseAnimData*> tracks;
    for (AnimData* track : {static_cast<AnimData*>(&_PositionData), &_RotationData, &_ScaleData}) {
        if (track->_Keys.size() >= keyCount) {
            tracks.push_back(track);
        }
    }
    if (_ColorData._Keys.size() >= keyCount) {
        tracks.push_back(&_ColorData);
    }
    return tracks;
}

void UiAnimBase::PoseAtKeys(bool first) {
    if (!_ScaleData._Keys.empty()) {
        mTransform->SetLocalScale(EdgeKey(_ScaleData, first));
    }
    if (!_PositionData._Keys.empty()) {
        ApplyPosition(EdgeKey(_PositionData, first));
    }
    if (!_RotationData._Keys.empty()) {
        mTransform->SetLocalRotation(EdgeKey(_RotationData, first));
    }
    if (!_ColorData._Keys.empty()) {
        ApplyColor(EdgeKey(_ColorData, first));
    }
}

// Tracks are told apart by address, so the argument must be one of this entry's own; whatever is
// not position, rotation or scale is treated as colour.
void UiAnimBase::ApplyTrack(const BaseAnimData& track) {
    if (&track == &_PositionData) {
        ApplyPosition(GetPos());
    } else if (&track == &_RotationData) {
        mTransform->SetLocalRotation(GetRotation());
    } else if (&track == &_ScaleData) {
        mTransform->SetLocalScale(GetScale());
    } else {
        SetColor(mTime);
    }
}

Vec3 UiAnimBase::PositionOffset() const {
    return _PositionData._UsePositionAsOffset ? mDefaultPosition + AnchorOrigin(*mTransform) : Vec3(0);
}

// The inverse of `ApplyPosition`: applying this key leaves the object where it stands.
Vec3 UiAnimBase::KeyOfCurrentPosition() const {
    return (_PositionData._UseWorldPosition ? mTransform->WorldPosition() : mTransform->LocalPosition()) -
           PositionOffset();
}

void UiAnimBase::ApplyPosition(Vec3 key) {
    if (_PositionData._UseWorldPosition) {
        mTransform->SetWorldPosition(key + PositionOffset());
    } else {
        mTransform->SetLocalPosition(key + PositionOffset());
    }
}

void UiAnimBase::ApplyColor(engine::Color color) {
    if (mWidget) {
        mWidget->SetColor(color);
    }
    if (mCanvasGroup) {
        mCanvasGroup->SetAlpha(color.a);
    }
}

}  // namespace QuivaneGames::UI
