/*
 * Shows sprites one after another on an `Image`, either from a named atlas or from a list set in
 * scene data. Both players share `Advance` for their timing, which moves on by at most one sprite
 * per update. The atlas player loads its sheet on first use, through `LoadSheet`, and ends a run
 * in `Complete`; the list player goes round endlessly while it is enabled.
 */
#include "ui/anim/UiSpriteAnim.h"

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/canvas/Image.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::UI {
namespace {

float FrameTime(bool ignoreTimeScale) {
    return ignoreTimeScale ? engine::Time::UnscaledDelta() : engine::Time::Delta();
}

// A rate of 25 gives 0.04. A rate of 0 or less gives infinity, which `Advance` cannot reach, so
// the picture stands still.
float SecondsPerFrame(int frameRate) {
    return frameRate > 0 ? 1 / static_cast<float>(frameRate) : std::numeric_limits<float>::infinity();
}

/// Adds `step` and says whether the next sprite is due. Time that is left over is dropped, so without the
/// slack a sheet at the screen's own rate would lose every frame that comes a moment early.
bool Advance(float& elapsed, float step, float timePerFrame) {
    constexpr float kSlack = 0.001F;
    elapsed += step;
    // At 60 sprites per second one is due after 0.0167; a frame that brings the sum to 0.016
    // passes, because 0.017 is compared.
    const bool due = elapsed + kSlack >= timePerFrame;
    // A long step is not caught up: 0.1 against 0.04 moves on by one sprite and starts again from
    // 0.
    elapsed = due ? 0 : elapsed;
    return due;
}

}  // namespace

// `Play` is overloaded, so the cast picks the form without a parameter.
void UiSpriteAnim::Describe(engine::Type<UiSpriteAnim>& type) {
    type.Extends<engine::Component>()
        .Field("_SpriteSheetName", &UiSpriteAnim::_SpriteSheetName)
        .Field("_StartFrame", &UiSpriteAnim::_StartFrame)
        .Field("_FrameRate", &UiSpriteAnim::_FrameRate)
        .Field("_Loop", &UiSpriteAnim::_Loop)
        .Field("_PlayOnAwake", &UiSpriteAnim::_PlayOnAwake)
        .Field("_IgnoreTimeScale", &UiSpriteAnim::_IgnoreTimeScale)
        .Field("_Speed", &UiSpriteAnim::_Speed)
        .Method("Play", static_cast<void (UiSpriteAnim::*)()>(&UiSpriteAnim::Play))
        .Method("StopAtFrame", &UiSpriteAnim::StopAtFrame)
        .Method("StopAtFirstFrame", &UiSpriteAnim::StopAtFirstFrame)
        .Method("StopAtLastFrame", &UiSpriteAnim::StopAtLastFrame);
}

// Goes on from the current index, and returns to `_StartFrame` only when that lies past the end,
// as it does after a run without looping.
void UiSpriteAnim::Play() {
    LoadSheet();
    if (mCurrentIndex >= FrameCount()) {
        mCurrentIndex = _StartFrame;
    }
    mState = State::Playing;
    mElapsedTime = 0;
    ShowFrame(mCurrentIndex);
}

void UiSpriteAnim::Play(float time) {
    StartRoutine(PlayFor(time));
}

// Shows the frame without moving the current index, so a later `Play` goes on from where the run
// was. `OnComplete` is not raised. An invalid frame is logged and the picture stays.
void UiSpriteAnim::StopAtFrame(int frame) {
    LoadSheet();
    mState = State::Complete;
    if (frame < 0 || frame >= FrameCount()) {
        QzDebug::LogException("Invalid Argument");
    }
    ShowFrame(frame);
}

void UiSpriteAnim::StopAtLastFrame() {
    // The sheet must be there before the frame count is read for the argument. If loading failed,
    // the count of 0 gives -1, which is reported as invalid.
    LoadSheet();
    StopAtFrame(FrameCount() - 1);
}

const engine::Ref<engine::Image>& UiSpriteAnim::pImage() {
    LoadSheet();
    return mImage;
}

void UiSpriteAnim::OnCreate() {
    LoadSheet();
    if (_PlayOnAwake && !mSprites.empty()) {
        mCurrentIndex = _StartFrame;
        Play();
    }
}

void UiSpriteAnim::OnUpdate() {
    if (mState == State::Playing) {
        Step(_Loop);
    }
}

void UiSpriteAnim::LoadSheet() {
    // Set before the checks, so a failure is reported once and not retried. The sprite list then
    // stays empty, which `Step` and `ShowFrame` take as nothing to do.
    if (std::exchange(mSheetRequested, true)) {
        return;
    }
    mImage = GetComponent<engine::Image>();
    if (!mImage) {
        engine::Log::Error("Image component not found, No anim will be played");
        return;
    }
    if (_SpriteSheetName.empty()) {
        QzDebug::LogError("_SpriteSheetName cannot be empty");
        return;
    }
    if (const auto sheet = engine::BuiltInResources::Load<engine::SpriteAtlas>(_SpriteSheetName)) {
        mSprites = sheet->AllSprites();
    }
    if (mSprites.empty()) {
        QzDebug::LogError("Error! Failed to load " + _SpriteSheetName);
        return;
    }
    mTimePerFrame = SecondsPerFrame(_FrameRate);
    // In a sheet of 8 a start frame of 12 becomes 7. The check for an empty list has to come
    // first, since `clamp` needs an upper bound that is not below the lower.
    _StartFrame = std::clamp(_StartFrame, 0, FrameCount() - 1);
}

// Loops whatever `_Loop` says, and steps by itself without setting `State::Playing`, which
// `OnUpdate` looks for. The time is not scaled by `_Speed`: a speed of 2 shows more sprites in the
// same time. A time of 0 or less completes at once.
engine::Routine UiSpriteAnim::PlayFor(float time) {
    mTimer = time;
    while (mTimer > 0) {
        mTimer -= FrameTime(_IgnoreTimeScale);
        Step(/*loop=*/true);
        co_await engine::EndOfFrame();
    }
    Complete();
}

void UiSpriteAnim::Step(bool loop) {
    if (mSprites.empty() || !Advance(mElapsedTime, FrameTime(_IgnoreTimeScale) * _Speed, mTimePerFrame)) {
        return;
    }
    // Looping returns to `_StartFrame`, not to 0: with 8 frames and a start of 2, frame 7 is
    // followed by 2. Without looping the index stays past the end, which tells `Play` to start
    // over.
    if (++mCurrentIndex >= FrameCount() && loop) {
        mCurrentIndex = _StartFrame;
    }
    if (mCurrentIndex < FrameCount()) {
        ShowFrame(mCurrentIndex);
    } else {
        Complete();
    }
}

void UiSpriteAnim::Complete() {
    // Set before the callback, so that a listener that calls `Play` leaves the player running.
    mState = State::Complete;
    OnComplete(this);
}

void UiSpriteAnim::ShowFrame(int frame) {
    if (frame >= 0 && frame < FrameCount()) {
        // The image needs no check: `LoadSheet` gives up before it fetches sprites when there is
        // none.
        mImage->SetSprite(mSprites[frame]);
    }
}

void UiSpriteSwitcher::Describe(engine::Type<UiSpriteSwitcher>& type) {
    type.Extends<engine::Component>()
        .Field("_TargetImage", &UiSpriteSwitcher::_TargetImage)
        .Field("_Sprites", &UiSpriteSwitcher::_Sprites)
        .Field("_CanShuffle", &UiSpriteSwitcher::_CanShuffle)
        .Field("_FrameRate", &UiSpriteSwitcher::_FrameRate)
        .Field("_PlayonAwake", &UiSpriteSwitcher::_PlayonAwake)
        .Field("_IgnoreTimeScale", &UiSpriteSwitcher::_IgnoreTimeScale)
        .Method("Play", &UiSpriteSwitcher::Play)
        .Method("Stop", &UiSpriteSwitcher::Stop);
}

void UiSpriteSwitcher::Init() {
    if (!HasParts("Init")) {
        Stop();
        return;
    }
    mTimePerFrame = SecondsPerFrame(_FrameRate);
    // Shuffles `_Sprites` itself, so the order from scene data is lost. A single sprite needs no
    // swap.
    for (int index = static_cast<int>(_Sprites.size()) - 1; _CanShuffle && index > 0; --index) {
        std::swap(_Sprites[index], _Sprites[engine::Random::Range(0, index)]);
    }
    mCurrentIndex = 0;
    // Follows the shuffle, so that the sprite shown matches index 0.
    _TargetImage->SetSprite(_Sprites.front());
    SetEnabled(_PlayonAwake);
}

// Keeps the current index, so a stopped run resumes at its sprite, which then gets its full time
// again.
void UiSpriteSwitcher::Play() {
    if (HasParts("Play")) {
        SetEnabled(true);
        mElapsedTime = 0;
    }
}

void UiSpriteSwitcher::GetReferences() {
    // An image assigned in scene data takes precedence over the object's own.
    if (!_TargetImage) {
        _TargetImage = GetComponent<engine::Image>();
    }
    if (!_TargetImage) {
        engine::Log::Error("UiSpriteSwitcher:: Image component not found, No anim will be played");
    }
}

void UiSpriteSwitcher::OnUpdate() {
    // The check for an empty list also guards the remainder below against a division by zero.
    if (!_Sprites.empty() && Advance(mElapsedTime, FrameTime(_IgnoreTimeScale), mTimePerFrame)) {
        // With 5 sprites, index 4 is followed by 0.
        mCurrentIndex = (mCurrentIndex + 1) % static_cast<int>(_Sprites.size());
        _TargetImage->SetSprite(_Sprites[mCurrentIndex]);
    }
}

bool UiSpriteSwitcher::HasParts(const char* operation) const {
    if (_Sprites.empty() || !_TargetImage) {
        QzDebug::LogError(Format("UiSpriteSwitcher::{0}() _Sprites is null? {1}  & _TargetImage is null? {2}",
                                 operation, _Sprites.empty(), !_TargetImage));
        return false;
    }
    return true;
}

}  // namespace QuivaneGames::UI
