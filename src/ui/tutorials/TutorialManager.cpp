/*
 * Plays a tutorial as a sequence of steps driven by signals, timers and clicks. PlayTutorial loads
 * the data and calls PlayStep, which leaves the current step through ExitStep, finds the next and
 * has ExecuteStep set it up after its delay; when no step is left, OnTutorialEnd cleans up and
 * starts what is queued. Listeners may move the tutorial on in the middle of such a call.
 * `mWaitNumber` therefore changes whenever a wait ends: callbacks bound to an older number do
 * nothing, and methods compare it before they go on.
 */
#include "ui/tutorials/TutorialManager.h"

#include "content/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"
#include "ui/anim/UiAnim.h"
#include "ui/tutorials/TutorialScene.h"

namespace QuivaneGames::Tutorials {

using engine::Ref;
using engine::Vec3;

void TutorialManager::Describe(engine::Type<TutorialManager>& type) {
    type.Extends<UiBase>()
        .Field("_MaskedUI", &TutorialManager::_MaskedUI)
        .Field("_SquareClickableArea", &TutorialManager::_SquareClickableArea)
        .Field("_CircularClickableArea", &TutorialManager::_CircularClickableArea)
        .Field("_MaskedSquareClickableArea", &TutorialManager::_MaskedSquareClickableArea)
        .Field("_ArrowLeftRight", &TutorialManager::_ArrowLeftRight)
        .Field("_ArrowUpDown", &TutorialManager::_ArrowUpDown)
        .Field("_Message", &TutorialManager::_Message)
        .Field("_SkipBtn", &TutorialManager::_SkipBtn)
        .Field("_HandAnimation", &TutorialManager::_HandAnimation)
        .Field("_DefaultMaskColor", &TutorialManager::_DefaultMaskColor)
        .Field("_TopCanvas", &TutorialManager::_TopCanvas)
        .Field("_PointAnimName", &TutorialManager::_PointAnimName)
        .Field("_BundleName", &TutorialManager::_BundleName)
        .Method("OnSkip", &TutorialManager::OnSkip)
        .Method("OnAnimEvent", &TutorialManager::OnAnimEvent)
        .Method("PlayStep", &TutorialManager::PlayStep);
}

template <class... Values>
engine::Callback<std::decay_t<Values>...> TutorialManager::WhileWaiting(
    void (TutorialManager::*handler)(Values...)) {
    // The number current at binding time travels with the callback. If a timer is bound at 7 and
    // the step is left before it fires, StopWaiting has made the number 8 and the late call is
    // dropped.
    return {this, [this, handler, wait = mWaitNumber](Values... values) {
                if (wait == mWaitNumber) {
                    (this->*handler)(values...);
                }
            }};
}

void TutorialManager::OnStart() {
    UiBase::OnStart();
    Initialize();
    SetEnabled(false);
}

void TutorialManager::OnDestroy() {
    UiBase::OnDestroy();
    DeInitialize();
}

// Each listener added here is removed in DeInitialize by the same receiver and method, so the two
// lists must change together.
void TutorialManager::Initialize() {
    _MaskedUI->SetActive(false);
    ShowOnly(nullptr);
    HidePointers();
    mSigPlayTutorial->AddListener({this, &TutorialManager::PlayTutorial});
    mSigStopTutorial->AddListener({this, &TutorialManager::StopTutorials});
    mSigPauseTutorial->AddListener({this, &TutorialManager::OnPauseTutorial});
    mSigSetTutorialStep->AddListener({this, &TutorialManager::SetStep});
    mSigGoToNextStep->AddListener({this, &TutorialManager::PlayStep});
    mSigShowMask->AddListener({this, &TutorialManager::ShowMask});
    mSigDestroyTutorials->AddListener({this, &TutorialManager::OnDestroyTutorials});
    QZ_LOG(Tutorials, "TutorialManager Initilaized");
}

void TutorialManager::DeInitialize() {
    mSigPlayTutorial->RemoveListener({this, &TutorialManager::PlayTutorial});
    mSigStopTutorial->RemoveListener({this, &TutorialManager::StopTutorials});
    mSigPauseTutorial->RemoveListener({this, &TutorialManager::OnPauseTutorial});
    mSigSetTutorialStep->RemoveListener({this, &TutorialManager::SetStep});
    mSigGoToNextStep->RemoveListener({this, &TutorialManager::PlayStep});
    mSigShowMask->RemoveListener({this, &TutorialManager::ShowMask});
    mSigDestroyTutorials->RemoveListener({this, &TutorialManager::OnDestroyTutorials});
    mTutorialModel->_CurrentTutorialData = nullptr;
}

void TutorialManager::OnUpdate() {
    UiBase::OnUpdate();
    if (const TutorialStep* step = pStep(); step && step->_StepType == StepType::Highlight) {
        // Time counts from the moment the step becomes current, its delay included: with a delay
        // of 1 and a hold time of 3 it shows for about 2 seconds. With a delay of 5 the hold time
        // runs out before the step appears, and `mIsStepSetUp` keeps it from being left until it
        // has been set up.
        mElapsedTime += engine::Time::Delta();
        if (mIsStepSetUp && mElapsedTime >= step->_HoldTime) {
            PlayStep();
        }
    }
}

void TutorialManager::OnLateUpdate() {
    if (!pStep() || !mTargetItem) {
        return;
    }
    // The area moves first, because PlaceMessage takes the bubble's position from it.
    if (ClickableArea() && pStep()->_FollowTarget) {
        ClickableArea()->GetTransform()->SetWorldPosition(TargetPosition());
    }
    PlaceMessage(*pStep());
}

// Null without a tutorial, at index -1 before the first step, and past the last one. The pointer
// leads into the tutorial's own data, so it must not be used after OnTutorialEnd has destroyed
// that.
TutorialStep* TutorialManager::pStep() const {
    const bool exists =
        mCurrentTutorial && mCurrentStep >= 0 && mCurrentStep < std::ssize(mCurrentTutorial->_Steps);
    return exists ? &mCurrentTutorial->_Steps[mCurrentStep] : nullptr;
}

std::string TutorialManager::StepName() const {
    return pStep() ? pStep()->_StepName : "NA";
}

void TutorialManager::PlayTutorial(const std::string& tutorialAssetName, bool forcePlay) {
    if (mTutorialModel->_Skip) {
        QZ_LOG(Tutorials, "Tutorial skip cheat is enabled, returning.");
        return;
    }
    if (mCurrentTutorial) {
        QZ_LOG(Tutorials, "PlayTutorial called \"{0}\" when a tutorial \"{1}\" is already playing.",
               tutorialAssetName, mCurrentTutorial->Name());
        return;
    }
    QZ_LOG(Tutorials, "PlayTutorial called : {0}", tutorialAssetName);
    if (mTutorialModel->IsTutorialComplete(tutorialAssetName) && !forcePlay) {
        QZ_LOG(Tutorials, "Tutorial \"{0}\" already completed, returning", tutorialAssetName);
        return;
    }
    const auto tutorial =
        ResourceManager::LoadAssetFromBundle(_BundleName + tutorialAssetName).As<TutorialData>();
    if (!tutorial) {
        QzDebug::LogException("Could not find tutorial : " + tutorialAssetName);
        return;
    }
    mTutorialModel->_CurrentTutorialData = mCurrentTutorial = tutorial;
    SetEnabled(true);
    _SkipBtn->SetVisibility(tutorial->_CanBeSkipped);
    Show();
    mSigTutorialStarted->Dispatch(tutorialAssetName, tutorial);
    // Tested again because a listener may have stopped the tutorial in the meantime, in which case
    // its data is destroyed.
    if (tutorial) {
        QZ_LOG(Tutorials, "Playing tutorial : {0}", tutorialAssetName);
        TutorialScene::Apply(tutorial->OnStartInteractiveState, StepName());
        TutorialScene::Apply(tutorial->_SceneObjectsOnEnter);
        PlayStep();
    }
}

void TutorialManager::PlayStep() {
    if (mCurrentTutorial && !PlayNextStep()) {
        OnTutorialEnd(false);
    }
}

bool TutorialManager::PlayNextStep() {
    // False means that a listener advanced or ended the tutorial during the exit. Returning true
    // then keeps PlayStep from ending it a second time.
    if (!ExitStep()) {
        return true;
    }
    // Steps marked `_Skip` are passed over without enter or exit actions: from index 1, with 2 and
    // 3 marked, it stops at 4.
    for (++mCurrentStep; pStep() && pStep()->_Skip; ++mCurrentStep) {
        QZ_LOG(Tutorials, "Skipping step {0} as it is marked to skip", StepName());
    }
    if (!pStep()) {
        QZ_LOG(Tutorials, "Tutorial steps complete for {0}", mCurrentTutorial->Name());
        return false;
    }
    // While paused the index moves on but no timer starts; OnPauseTutorial steps back by one when
    // it resumes, so that this step is then played.
    if (mPaused) {
        QZ_LOG(Tutorials, "Tutorial is paused.");
    } else {
        mSigTimerReg->Dispatch(WhileWaiting(&TutorialManager::OnDelayOver), pStep()->_Delay);
    }
    return true;
}

// Jumps straight to the step, without its `_Delay` and even if it is marked `_Skip`.
void TutorialManager::SetStep(int stepIndex) {
    if (!mCurrentTutorial || stepIndex < 0 || stepIndex >= std::ssize(mCurrentTutorial->_Steps)) {
        QzDebug::LogError(Format("SetStep: there is no tutorial step {0}", stepIndex),
                          QzDebug::Mask::Tutorials);
    } else if (ExitStep()) {
        mCurrentStep = stepIndex;
        ExecuteStep();
    }
}

void TutorialManager::OnDelayOver(float /*elapsed*/) {
    // Pausing does not cancel the timer, so it may fire during a pause. The resumption registers a
    // new one.
    if (!mPaused && pStep()) {
        ExecuteStep();
    }
}

void TutorialManager::ExecuteStep() {
    TutorialStep& step = *pStep();
    // Taken before the first dispatch. Once the number differs, the tutorial may have ended and
    // `step` may refer to destroyed data, which is why the checks below come before `step` is used
    // again.
    const int wait = mWaitNumber;
    QZ_LOG(Tutorials, "Executing Tutorial Step {0}", step._StepName);
    mSigOnTutorialStep->Dispatch(mCurrentTutorial->Name(), step._StepName, mCurrentStep, true);
    if (wait != mWaitNumber) {
        return;
    }
    ShowOnly(ClickableArea());
    _MaskedUI->SetActive(step._ClickAreaType == ClickAreaType::None || step._StepType == StepType::Mask);
    TutorialScene::Apply(step.OnEnterInteractiveState, step._StepName);
    TutorialScene::Apply(step._SceneObjectsOnEnter);
    Highlight(step, true);
    PerformStep(step);
    if (wait == mWaitNumber) {
        FinishSetUp(step);
    }
    // A PlayTutorial step waits for nothing and moves on by itself. If it also pauses, FinishSetUp
    // has changed the number and it stays.
    if (wait == mWaitNumber && step._StepType == StepType::PlayTutorial) {
        PlayStep();
    }
}

void TutorialManager::PerformStep(TutorialStep& step) {
    switch (step._StepType) {
        case StepType::None:
            QzDebug::LogException("Invalid _StepType for step : " + step._StepName +
                                  ", Tutorial name : " + mCurrentTutorial->Name());
            break;
        case StepType::Interactive:
        case StepType::Highlight:
            ShowTarget(step);
            // An Interactive step would wait for a click that cannot come. PlayStep changes the
            // wait number, so ExecuteStep sets up nothing more for this step.
            if (!mTargetItem) {
                QzDebug::LogError("TargetItem " + step._StepName + " could not be found, Moving to next step",
                                  QzDebug::Mask::Tutorials);
                PlayStep();
            }
            break;
        case StepType::DialogBox:
            ShowDialog(step);
            ShowTarget(step);
            break;
        case StepType::Video:
            QZ_LOG(Tutorials, "Playing video {0}", step._TargetPath);
            break;
        case StepType::LoadAsset:
            mSigLoadAssetFromBundle->Dispatch(step._TargetPath, nullptr, step._ShowLoadingGear, 0,
                                              WhileWaiting(&TutorialManager::OnAssetLoaded));
            break;
        case StepType::Mask:
            break;
        case StepType::PlayTutorial:
            // Queued because PlayTutorial refuses while this tutorial runs; PlayQueued starts it
            // once this one has ended.
            mQueue.push_back(step._TargetPath);
            QZ_LOG(Tutorials, "Added \"{0}\" to queue. Queue length : {1}", step._TargetPath, mQueue.size());
            break;
        case StepType::InstantiateTemplate:
            AdvanceOnClickOf(TutorialScene::InstantiateTemplate(step));
            break;
    }
}

void TutorialManager::FinishSetUp(const TutorialStep& step) {
    if (mTargetItem && !step._StartAnim.empty()) {
        mTargetItem->PlayAnim(step._StartAnim);
    }
    if (step._StepType != StepType::DialogBox && !step._MessageKey.empty()) {
        ShowMessage(step);
    }
    mIsStepSetUp = true;
    if (step._PauseTutorial) {
        // The step stays on screen while the tutorial waits, and is left when it resumes.
        StopWaiting();
        // Tells OnPauseTutorial to go on with the next step on resuming; without it the resumption
        // would set this step up again.
        mIsStepPaused = true;
        OnPauseTutorial(true);
    }
    // A pausing step is reported with the index of the step that the resumption plays.
    const int index = mCurrentStep + (step._PauseTutorial ? 1 : 0);
    mSigOnTutorialStepSetupDone->Dispatch(mCurrentTutorial->Name(), step._StepName, index, true);
}

// Returns false when the tutorial was moved on or ended from within the exit; a caller about to
// change the index must then leave it alone, since the nested call has already set it.
bool TutorialManager::ExitStep() {
    StopWaiting();
    mIsStepPaused = false;
    const int wait = mWaitNumber;
    const bool isResuming = std::exchange(mSkipExitEvent, false);
    const TutorialStep* step = pStep();
    if (!step) {
        QZ_LOG(Tutorials, "Skipping Exit step as index is out of range for {0} Index : {1}, max : {2}",
               mCurrentTutorial->Name(), mCurrentStep, mCurrentTutorial->_Steps.size());
    } else if (isResuming) {
        QZ_LOG(Tutorials, "Skipping Exit step event as we are resuming tutorials{0}", step->_StepName);
    } else if (!step->_Skip && !std::exchange(mIsLeavingStep, true)) {
        // An error in the exit actions is logged and the tutorial still advances, without the rest
        // of LeaveStep. `mIsLeavingStep` is set by now, so a listener that calls PlayStep
        // meanwhile does not run the exit actions again.
        try {
            LeaveStep(*step);
        } catch (const std::exception& error) {
            QzDebug::LogException(Concat("TutorialManager::ExitStep \n Message: ", error, ", \nStack: ",
                                         engine::StackTrace::Capture().Text(), ", \n Source: ", StepName()));
        }
    }
    mIsLeavingStep = false;
    return wait == mWaitNumber;
}

void TutorialManager::LeaveStep(const TutorialStep& step) {
    QZ_LOG(Tutorials, "Exiting Tutorial Step {0}", step._StepName);
    TutorialScene::Apply(step.OnExitInteractiveState, step._StepName);
    Highlight(step, false);
    TutorialScene::Apply(step._SceneObjectsOnExit);
    if (mTargetItem && step._ResetAnim && mTargetItem->pAnimator()) {
        mTargetItem->pAnimator()->StopAndResetToBeginning(step._StartAnim);
    }
    if (mTargetItem && !step._StopAnim.empty()) {
        mTargetItem->PlayAnim(step._StopAnim);
    }
    if (step._MarkTutorialComplete) {
        mTutorialModel->MarkTutorialComplete(mCurrentTutorial->Name());
    }
    // Forgets `mTargetItem`, so it has to follow the animations above.
    HidePointers();

    // Exactly one dark layer stays up, or the screen would flash between two steps.
    const std::vector<TutorialStep>& steps = mCurrentTutorial->_Steps;
    const TutorialStep* next = mCurrentStep + 1 < std::ssize(steps) ? &steps[mCurrentStep + 1] : nullptr;
    // Between two Square steps the cut-out stays when the second has no delay. If the second has a
    // delay of 0.5, or is a Circle, the cut-out is hidden and the full layer `_MaskedUI` covers
    // the gap.
    const bool keep =
        ClickableArea() && next && next->_ClickAreaType == step._ClickAreaType && next->_Delay == 0;
    ShowOnly(keep ? ClickableArea() : nullptr);
    _MaskedUI->SetActive(!keep);
    // Comes last, since a listener may advance or end the tutorial, and `step` may then be gone.
    mSigOnTutorialStep->Dispatch(mCurrentTutorial->Name(), step._StepName, mCurrentStep, false);
}

void TutorialManager::OnTutorialEnd(bool skipped) {
    const Ref<TutorialData> tutorial = mCurrentTutorial;
    const std::string name = tutorial->Name();
    // Read while the index is still valid; a tutorial that ran to its end reports no step.
    const auto stepName = skipped && pStep() ? std::optional(StepName()) : std::nullopt;
    QZ_LOG(Tutorials, "OnTutorialEnd {0}", name);
    TutorialScene::Apply(tutorial->OnEndInteractiveState, StepName());
    TutorialScene::Apply(tutorial->_SceneObjectsOnExit);
    if (tutorial->_DoNotMarkTutorialComplete) {
        QZ_LOG(Tutorials,
               "Not marking tutorial as complete based on settings, Must be marked as complete from code");
    } else {
        mTutorialModel->MarkTutorialComplete(name);
    }

    // The manager is idle before anyone hears of it, so a listener may start the next tutorial.
    mTutorialModel->_CurrentTutorialData = mCurrentTutorial = nullptr;
    mCurrentStep = -1;
    mPaused = mIsStepPaused = false;
    // Without this, a timer or click from the old tutorial could act on the next one.
    StopWaiting();
    engine::DestroyNow(tutorial);
    HidePointers();
    ShowOnly(nullptr);
    Hide();
    mSigTutorialComplete->Dispatch(name, skipped, stepName);
    PlayQueued();
}

void TutorialManager::PlayQueued() {
    // PlayTutorial may refuse a name, for instance one already complete, and the loop then tries
    // the next. With A complete and B not, A is dropped, B starts and the loop ends.
    while (!mQueue.empty() && !mCurrentTutorial) {
        const std::string name = mQueue.front();
        mQueue.pop_front();
        QZ_LOG(Tutorials, "Calling PlayTutorial \"{0}\" from queue. Remaining Queue length : {1}", name,
               mQueue.size());
        PlayTutorial(name, false);
    }
}

void TutorialManager::StopTutorials() {
    const Ref<TutorialData> tutorial = mCurrentTutorial;
    if (tutorial) {
        QZ_LOG(Tutorials, "Stopping Tutorials : {0}", tutorial->Name());
        ExitStep();
    }
    // Tested again because a listener may have ended the tutorial during ExitStep; its data is
    // then destroyed and it must not be ended twice.
    if (tutorial) {
        OnTutorialEnd(true);
    }
}

void TutorialManager::OnSkip() {
    if (!mCurrentTutorial) {
        return;
    }
    QZ_LOG(Tutorials, "Stopping Tutorial {0} as user skipped.", mCurrentTutorial->Name());
    // Marked before the stop, for two reasons: StopTutorials destroys the list, and it plays the
    // queue, from which these names are then refused.
    for (const std::string& name : mCurrentTutorial->_TutorialsToSkip) {
        mTutorialModel->MarkTutorialComplete(name);
    }
    StopTutorials();
}

void TutorialManager::OnPauseTutorial(bool pause) {
    if (!mCurrentTutorial || pause == mPaused) {
        return;
    }
    mPaused = pause;
    SetEnabled(!pause);
    if (pause) {
        QZ_LOG(Tutorials, "Pausing Tutorials : {0}", mCurrentTutorial->Name());
        return;
    }
    QZ_LOG(Tutorials, "Resuming Tutorials : {0}", mCurrentTutorial->Name());
    // The step was fully set up before it paused, so it is left in the ordinary way, with its exit
    // actions, and the next one follows.
    if (mIsStepPaused) {
        PlayStep();
        return;
    }
    // LeaveStep, which hides them otherwise, is not run this time.
    HidePointers();
    mSkipExitEvent = true;
    // PlayNextStep adds one again, so a tutorial paused at index 3 goes to 2 and back to 3, with
    // the delay and enter actions anew. The exit that is skipped is that of step 2, which was left
    // earlier. The limit of -1 covers a pause before the first step.
    mCurrentStep = std::max(mCurrentStep - 1, -1);
    PlayStep();
}

void TutorialManager::ShowMask(bool show) {
    if (const auto area = ClickableArea()) {
        area->SetVisibility(show);
    }
}

void TutorialManager::OnDestroyTutorials() {
    QZ_LOG(Tutorials, "TutorialManager being destroyed");
    engine::Destroy(Owner());
}

void TutorialManager::OnAnimEvent(const std::string& /*animId*/) {
    if (pStep()) {
        mSigOnHandTap->Dispatch(StepName());
    }
}

// A failed video moves the tutorial on just as a finished one does; `success` goes no further than
// the log.
void TutorialManager::OnVideoEnd(const std::string& clipName, bool success) {
    QZ_LOG(Tutorials, "Video {0} completed, with success? {1}", clipName, success);
    PlayStep();
}

void TutorialManager::ShowDialog(const TutorialStep& step) {
    if (const auto box = UiDialogBox::Show(step._MessageKey, step._HeaderKey, step._DialogBoxType)) {
        for (auto* answer : {&box->OnYes, &box->OnOk, &box->OnOkay}) {
            answer->Add(WhileWaiting(&TutorialManager::OnDialogBoxOk));
        }
        for (auto* answer : {&box->OnNo, &box->OnCancel}) {
            answer->Add(WhileWaiting(&TutorialManager::OnDialogBoxCancel));
        }
        // When an answer has moved the tutorial on, the number bound here is out of date, so a
        // close that follows the answer is ignored.
        box->OnClose.Add(WhileWaiting(&TutorialManager::OnDialogBoxClosed));
    }
}

void TutorialManager::AdvanceOnClickOf(const Ref<UiItem>& widget) {
    mClickSource = widget;
    if (widget) {
        widget->_OnClick.Add({this, &TutorialManager::OnClick});
    }
}

void TutorialManager::OnClick(const Ref<UiItem>& item) {
    // The widget's own listeners come first, and may have moved the tutorial on already.
    if (mClickSource.WasSet()) {
        QZ_LOG(Tutorials, "OnClick {0} : {1}", StepName(), item ? item->Name() : "");
        PlayStep();
    }
}

// Ends what the current step waits for. The new number silences callbacks from WhileWaiting; the
// click listener carries no number and is removed by hand.
void TutorialManager::StopWaiting() {
    ++mWaitNumber;
    mIsStepSetUp = false;
    mElapsedTime = 0;
    if (const auto widget = std::exchange(mClickSource, nullptr)) {
        widget->_OnClick.Remove({this, &TutorialManager::OnClick});
    }
}

Ref<UiItem> TutorialManager::ClickableArea() const {
    switch (pStep() ? pStep()->_ClickAreaType : ClickAreaType::None) {
        case ClickAreaType::Square:
            return _SquareClickableArea;
        case ClickAreaType::Circle:
            return _CircularClickableArea;
        case ClickAreaType::MaskedSquare:
            return _MaskedSquareClickableArea;
        case ClickAreaType::None:
            break;
    }
    return nullptr;
}

Vec3 TutorialManager::TargetPosition() const {
    const Vec3 position = mTargetItem->GetTransform()->WorldPosition();
    const auto camera = engine::Camera::Main();
    if (!camera || !pStep() || !pStep()->_UseCamaraSpace) {
        return position;
    }
    // Goes from world point to screen point to a local point of this transform, with depth 0, and
    // back to world, so that the result lies in the plane of this UI.
    return GetTransform()->ToWorld(
        {engine::Screen::ScreenToLocal(*GetTransform(), camera->WorldToScreen(position)), 0});
}

void TutorialManager::ShowTarget(TutorialStep& step) {
    mTargetItem = TutorialScene::FindTarget(step);
    if (!mTargetItem) {
        return;
    }
    ShowClickArea(step);
    ShowArrow(step);
    _HandAnimation->Owner()->SetActive(step._ShowHandAnim);
    _HandAnimation->GetTransform()->SetWorldPosition(TargetPosition());
    if (step._StepType == StepType::Interactive) {
        AdvanceOnClickOf(mTargetItem);
    }
    if (step._Mask) {
        _MaskedSquareClickableArea->SetSprite(step._Mask, true);
    }
    step._Audio.Play();
}

void TutorialManager::ShowClickArea(const TutorialStep& step) {
    const Ref<UiItem> area = ClickableArea();
    if (!area) {
        return;
    }
    const bool isRound = step._ClickAreaType == ClickAreaType::Circle;
    // A circle of 200 is 200 by 200. A target of 120 by 60 with a `_BoxScale` of 1.5 by 2 gives a
    // cut-out of 180 by 120.
    area->SetSize(isRound ? engine::Vec2(step._CircleSize) : mTargetItem->Rect().Size() * step._BoxScale);
    // With the same pivot, putting the area at the target's position makes the two line up.
    area->GetTransform()->SetPivot(mTargetItem->GetTransform()->Pivot());
    area->GetTransform()->SetWorldPosition(TargetPosition() + step._ClickAreaOffset);
    for (const auto& image : area->GetComponentsInChildren<engine::Image>(true)) {
        image->SetColor(step._ChangeMaskColor ? step._MaskColor : _DefaultMaskColor);
        // The area's own image shapes the hole, through which the target must be tapped.
        image->SetRaycastTarget(!step._AllowMaskClickThrough && image->Owner() != area->Owner());
    }
}

void TutorialManager::ShowArrow(const TutorialStep& step) {
    struct Placement {
        ArrowType type;
        Vec3 side;
        float degrees;
    };
    static constexpr std::array kPlacements{
        Placement{ArrowType::Left, {-1, 0, 0}, 0}, Placement{ArrowType::Right, {1, 0, 0}, 180},
        Placement{ArrowType::Up, {0, 1, 0}, 270}, Placement{ArrowType::Down, {0, -1, 0}, 90}};

    const auto placement = std::ranges::find(kPlacements, step._ArrowType, &Placement::type);
    if (placement == kPlacements.end()) {
        return;
    }
    const Ref<UiItem> arrow = placement->side.x != 0 ? _ArrowLeftRight : _ArrowUpDown;
    arrow->SetVisibility(true);
    arrow->GetTransform()->SetLocalRotation({0, 0, placement->degrees});
    // One whole width or height away from the target's position: for a target of 120 by 60, Left
    // gives -120 along x and Up gives 60 along y. `_ArrowOffset` is added to that.
    const Vec3 distance = placement->side * Vec3(mTargetItem->Rect().Size(), 0);
    arrow->GetTransform()->SetWorldPosition(TargetPosition() + distance + step._ArrowOffset);
    arrow->pAnimator()->ReInitDefaultPosition(_PointAnimName, true);
    arrow->PlayAnim(_PointAnimName);
}

void TutorialManager::ShowMessage(const TutorialStep& step) {
    _Message->SetVisibility(true);
    _Message->SetLocaleText(step._MessageKey);
    const Ref<engine::Transform>& bubble = _Message->GetTransform();
    // The first two children of the bubble are its alternative pointers, and exactly one of them
    // is on.
    bubble->Child(0)->Owner()->SetActive(!step._FlipMessagePointer);
    bubble->Child(1)->Owner()->SetActive(step._FlipMessagePointer);
    PlaceMessage(step);
}

// The bubble is placed from the cut-out or the target but is not their child: a target may be destroyed.
void TutorialManager::PlaceMessage(const TutorialStep& step) {
    const Ref<engine::Transform>& bubble = _Message->GetTransform();
    // Without a target the offset counts from the parent's origin.
    Vec3 origin(0);
    if (mTargetItem) {
        const Ref<UiItem> anchor = ClickableArea() ? ClickableArea() : mTargetItem;
        origin = bubble->Parent()->ToLocal(anchor->GetTransform()->WorldPosition());
    }
    bubble->SetLocalPosition(origin + step._MessagePositionOffset);
}

void TutorialManager::ShowOnly(const Ref<UiItem>& area) {
    for (const Ref<UiItem>& each :
         {_SquareClickableArea, _CircularClickableArea, _MaskedSquareClickableArea}) {
        each->SetVisibility(each == area);
    }
}

void TutorialManager::HidePointers() {
    // Also stops OnLateUpdate from following the old target.
    mTargetItem = nullptr;
    _ArrowLeftRight->SetVisibility(false);
    _ArrowUpDown->SetVisibility(false);
    _HandAnimation->Owner()->SetActive(false);
    _Message->SetVisibility(false);
}

void TutorialManager::Highlight(const TutorialStep& step, bool on) {
    TutorialScene::Highlight(step, on, _TopCanvas->SortingOrder() + 1);
}

}  // namespace QuivaneGames::Tutorials
