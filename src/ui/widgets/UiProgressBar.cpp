/*
 * Runs a progress value from a start to an end over a time and reports how it ended. A timed
 * SetProgress enables the widget; each update passes the elapsed time to StepTo, which
 * interpolates through the virtual SetProgress, so that the image follows, and calls EndFill when
 * the time is over. The base adds up frame times, while UiProgressBar measures from a start on the
 * real clock.
 */
#include "ui/widgets/UiProgressBar.h"

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"

namespace QuivaneGames::UI {

void UiProgressBarBase::Describe(engine::Type<UiProgressBarBase>& type) {
    type.Extends<UiItem>()
        .Field("_Progress", &UiProgressBarBase::_Progress)
        .Field("_ProgressStartSFX", &UiProgressBarBase::_ProgressStartSFX)
        .Field("_OnFullSFX", &UiProgressBarBase::_OnFullSFX)
        .Field("_OnEmptySFX", &UiProgressBarBase::_OnEmptySFX);
}

void UiProgressBarBase::SetProgress(float inProgress) {
    _Progress = engine::Clamp01(inProgress);
}

void UiProgressBarBase::SetProgress(float startProgress, float endProgress, float time) {
    mTime = time;
    mStartProgress = engine::Clamp01(startProgress);
    mEndProgress = engine::Clamp01(endProgress);
    mElapsedTime = 0;
    mFillStarted = true;
    SetEnabled(true);
    _ProgressStartSFX.Play();
}

void UiProgressBarBase::SetProgressAndtext(float min, float max) {
    // 3 of 4 gives 0.75. With 5 of 4 the bar stops at 1, but the text still says "5/4".
    SetProgress(max == 0 ? 0 : min / max);
    SetText(Format("{0}/{1}", min, max));
}

void UiProgressBarBase::OnCreate() {
    UiItem::OnCreate();
    if (!mFillStarted) {
        SetEnabled(false);
    }
}

void UiProgressBarBase::OnEnable() {
    UiItem::OnEnable();
    // A base fill that is enabled again therefore starts over; UiProgressBar recomputes the
    // elapsed time from its start time and carries on.
    mElapsedTime = 0;
}

void UiProgressBarBase::OnUpdate() {
    StepTo(mElapsedTime + engine::Time::Delta());
}

void UiProgressBarBase::StepTo(float elapsed) {
    mElapsedTime = elapsed;
    // A time of zero ends the fill at once and is never divided by. From 0.2 to 0.6 in 4 seconds,
    // 1 second gives 0.3.
    if (mTime > 0 && elapsed <= mTime) {
        SetProgress(engine::Lerp(mStartProgress, mEndProgress, elapsed / mTime));
    } else {
        EndFill();
    }
}

void UiProgressBarBase::EndFill() {
    constexpr float kAsGoodAsFull = 0.98F;
    SetProgress(mEndProgress);
    // Comes before the callbacks: after them it would switch off a fill that one of them had
    // started.
    SetEnabled(false);
    // Decided now: the first callback may start the next fill.
    const bool rose = mStartProgress <= mEndProgress;
    const float reached = _Progress;
    OnAnimComplete(this);
    // From 0 to 0.98 reports full and from 1 to 0 reports empty; from 1 to 0.5 reports neither. An
    // unchanged progress counts as risen, so 1 to 1 is full.
    if (rose && reached >= kAsGoodAsFull) {
        OnFull(this);
        _OnFullSFX.Play();
    } else if (!rose && reached <= 0) {
        OnEmpty(this);
        _OnEmptySFX.Play();
    }
}

void UiProgressBar::Describe(engine::Type<UiProgressBar>& type) {
    type.Extends<UiProgressBarBase>().Field("_Bar", &UiProgressBar::_Bar);
}

void UiProgressBar::SetProgress(float inProgress) {
    UiProgressBarBase::SetProgress(inProgress);
    if (_Bar) {
        _Bar->SetFillAmount(_Progress);
    }
}

void UiProgressBar::SetProgress(float startProgress, float endProgress, float time) {
    UiProgressBarBase::SetProgress(startProgress, endProgress, time);
    mStartTime = engine::Time::RealSeconds();
}

void UiProgressBar::OnUpdate() {
    // Subtracted as doubles and narrowed afterwards, so a large clock reading does not cost the
    // small difference its precision.
    StepTo(static_cast<float>(engine::Time::RealSeconds() - mStartTime));
}

}  // namespace QuivaneGames::UI
