#pragma once

#include "ui/core/UiItem.h"

namespace QuivaneGames::UI {

/// A progress from 0 to 1 that can fill or drain over a time. It is enabled only while it does.
class UiProgressBarBase : public UiItem {
public:
    using Handler = engine::Callback<engine::Ref<UiProgressBarBase>>;

    static void Describe(engine::Type<UiProgressBarBase>& type);

    /// A timed fill that is running goes on.
    virtual void SetProgress(float inProgress);
    /// A timed fill from the present progress.
    virtual void SetProgress(float inProgress, float time) { SetProgress(_Progress, inProgress, time); }
    virtual void SetProgress(float startProgress, float endProgress, float time);
    /// Shows "min/max" and that share; without a maximum, an empty bar.
    void SetProgressAndtext(float min, float max);

    float _Progress = 0.5F;
    /// At the end of every timed fill, before the two below.
    Handler OnAnimComplete;
    /// A fill that did not fall has ended at 0.98 or more.
    Handler OnFull;
    /// A falling fill has ended at 0.
    Handler OnEmpty;
    AudioVars _ProgressStartSFX;
    AudioVars _OnFullSFX;
    AudioVars _OnEmptySFX;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    /// Shows the timed fill as it is after that many seconds.
    void StepTo(float elapsed);

    float mTime = 5;
    float mElapsedTime = 0;

private:
    void EndFill();

    float mStartProgress = 0;
    float mEndProgress = 1;
    /// A fill that was started before the widget woke must survive the wake.
    bool mFillStarted = false;
};

/// Shows the progress as the fill amount of an image. Its timed fills run in real time.
class UiProgressBar : public UiProgressBarBase {
public:
    static void Describe(engine::Type<UiProgressBar>& type);

    using UiProgressBarBase::SetProgress;
    void SetProgress(float inProgress) override;
    void SetProgress(float startProgress, float endProgress, float time) override;

    float GetRemainingSeconds() const { return mTime - mElapsedTime; }
    float GetElapsedSeconds() const { return mElapsedTime; }
    /// Moves the fill's start that much later, so the elapsed time shrinks.
    void AddElapsedTime(float seconds) { mStartTime += seconds; }

    engine::Ref<engine::Image> _Bar;

protected:
    void OnUpdate() override;

private:
    double mStartTime = 0;
};

}  // namespace QuivaneGames::UI
