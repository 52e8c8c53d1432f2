#pragma once

#include <deque>

#include "app/TimerSignals.h"
#include "content/ContentSignals.h"
#include "ui/tutorials/TutorialData.h"
#include "ui/tutorials/TutorialModel.h"
#include "ui/tutorials/TutorialSignals.h"

namespace engine {
class Animator;
class Canvas;
}  // namespace engine

namespace QuivaneGames::Tutorials {

/// Plays one tutorial at a time: darkens the screen around each step's target, points at it, explains it and
/// waits for the player. It listens to the tutorial signals from its first frame on; without a current
/// tutorial the operations that concern one do nothing.
class TutorialManager : public UiBase {
public:
    static void Describe(engine::Type<TutorialManager>& type);

    /// Dropped while another tutorial plays. The bundle that holds the tutorial must be loaded.
    void PlayTutorial(const std::string& tutorialAssetName, bool forcePlay);
    /// A tutorial that this one has queued still follows.
    void StopTutorials();
    /// Resuming after a step that paused the tutorial leaves that step and plays the next; after any other
    /// pause it sets the current step up again.
    void OnPauseTutorial(bool pause);
    void SetStep(int stepIndex);
    /// Leaves the current step and goes on to the next.
    void PlayStep();
    void ShowMask(bool show);
    void OnDestroyTutorials();
    void OnSkip();
    void OnAnimEvent(const std::string& animId);
    void OnVideoEnd(const std::string& clipName, bool success);

    /// Null between tutorials.
    TutorialStep* pStep() const;
    /// The cut-out that the current step uses, if any.
    engine::Ref<UiItem> ClickableArea() const;
    /// Needs a target.
    engine::Vec3 TargetPosition() const;

    /// Goes before a tutorial's name to make its content path.
    std::string _BundleName = "tutorials/";

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    virtual void Initialize();
    virtual void DeInitialize();

private:
    /// Leaves the current step and schedules the next that is not skipped; false when there is none.
    bool PlayNextStep();
    void OnDelayOver(float elapsed);
    void ExecuteStep();
    void PerformStep(TutorialStep& step);
    void FinishSetUp(const TutorialStep& step);
    /// False when a listener of the exit has itself moved the tutorial on or ended it.
    bool ExitStep();
    void LeaveStep(const TutorialStep& step);
    void OnTutorialEnd(bool skipped);
    void PlayQueued();

    void ShowDialog(const TutorialStep& step);
    void AdvanceOnClickOf(const engine::Ref<UiItem>& widget);
    void OnClick(const engine::Ref<UiItem>& item);
    /// The loader has already hidden the cursor that it showed.
    void OnAssetLoaded(const engine::Ref<engine::SceneObject>& /*object*/) { PlayStep(); }
    void OnDialogBoxOk() { PlayStep(); }
    void OnDialogBoxCancel() { PlayStep(); }
    void OnDialogBoxClosed() { PlayStep(); }
    /// A callback to the handler that does nothing once the current step has stopped waiting.
    template <class... Values>
    engine::Callback<std::decay_t<Values>...> WhileWaiting(void (TutorialManager::*handler)(Values...));
    /// From now on the step's timer, click, dialog and load are ignored.
    void StopWaiting();

    void ShowTarget(TutorialStep& step);
    void ShowClickArea(const TutorialStep& step);
    void ShowArrow(const TutorialStep& step);
    void ShowMessage(const TutorialStep& step);
    void PlaceMessage(const TutorialStep& step);
    /// Shows this cut-out, or none, and hides the others.
    void ShowOnly(const engine::Ref<UiItem>& area);
    void HidePointers();
    void Highlight(const TutorialStep& step, bool on);
    std::string StepName() const;

    /// The dark layer without a cut-out.
    engine::Ref<engine::SceneObject> _MaskedUI;
    // The rectangle of each of these is the hole; its children darken the rest of the screen.
    engine::Ref<UiItem> _SquareClickableArea;
    engine::Ref<UiItem> _CircularClickableArea;
    engine::Ref<UiItem> _MaskedSquareClickableArea;
    // Unturned, both point right.
    engine::Ref<UiItem> _ArrowLeftRight;
    engine::Ref<UiItem> _ArrowUpDown;
    /// Child 0 is the bubble's pointer, child 1 the flipped one.
    engine::Ref<UiItem> _Message;
    engine::Ref<UiItem> _SkipBtn;
    engine::Ref<engine::Animator> _HandAnimation;
    engine::Color _DefaultMaskColor{0, 0, 0, 0.75F};
    engine::Ref<engine::Canvas> _TopCanvas;
    std::string _PointAnimName = "Point";

    engine::Ref<TutorialData> mCurrentTutorial;
    engine::Ref<UiItem> mTargetItem;
    engine::Ref<UiItem> mClickSource;
    int mCurrentStep = -1;
    /// Rises whenever a step stops waiting, so that its timer, dialog or load can tell.
    int mWaitNumber = 0;
    float mElapsedTime = 0;
    bool mIsStepSetUp = false;
    /// A listener of the exit may stop or advance the tutorial, which must not leave the step again.
    bool mIsLeavingStep = false;
    bool mSkipExitEvent = false;
    bool mPaused = false;
    /// The current step paused the tutorial and has not been left yet.
    bool mIsStepPaused = false;
    std::deque<std::string> mQueue;

    InjectSignal<SigPlayTutorial> mSigPlayTutorial{this};
    InjectSignal<SigSetTutorialStep> mSigSetTutorialStep{this};
    InjectSignal<SigStopTutorial> mSigStopTutorial{this};
    InjectSignal<SigTutorialStarted> mSigTutorialStarted{this};
    InjectSignal<SigTutorialComplete> mSigTutorialComplete{this};
    InjectSignal<SigOnTutorialStep> mSigOnTutorialStep{this};
    InjectSignal<SigOnTutorialStepSetupDone> mSigOnTutorialStepSetupDone{this};
    InjectSignal<SigPauseTutorial> mSigPauseTutorial{this};
    InjectSignal<SigLoadAssetFromBundle> mSigLoadAssetFromBundle{this};
    InjectSignal<SigGoToNextStep> mSigGoToNextStep{this};
    InjectSignal<SigShowMask> mSigShowMask{this};
    InjectSignal<SigDestroyTutorials> mSigDestroyTutorials{this};
    InjectSignal<SigTimerRegister> mSigTimerReg{this};
    InjectSignal<SigOnHandTap> mSigOnHandTap{this};
    InjectModel<TutorialModel> mTutorialModel{this};
};

}  // namespace QuivaneGames::Tutorials
