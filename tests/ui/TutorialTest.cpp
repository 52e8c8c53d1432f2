/*
 * Plays tutorials in a running UI scene and checks which steps are entered, left and completed.
 * SetUp binds the signals, waits for the manager and the lesson bundle, builds two buttons and
 * hooks listeners that write into mTrace: "+name" on entering a step, "-name" on leaving it and
 * one entry for the end of a tutorial. A test hands its steps to Play, which puts them into the
 * loaded lesson "First" and starts it, then drives them with clicks, signals and passing time. A
 * second fixture covers start-up when the manager cannot be loaded.
 */
#include "content/ResourceManager.h"
#include "content/loading/AssetConfigData.h"
#include "engine/assets/ContentFolder.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "support/UiTest.h"
#include "ui/overlays/UiLoadingCursor.h"
#include "ui/tutorials/TutorialCommands.h"
#include "ui/tutorials/TutorialManager.h"

namespace QuivaneGames {
namespace {

using engine::Preferences;
using engine::Ref;
using engine::Scene;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct SigInit : Signal<> {};
struct SigOpenScreen : Signal<std::string, bool> {};

// Gives an interactive step on "Left" unless told otherwise. The remaining fields keep the
// defaults of TutorialStep, so a test sets just those it is about.
TutorialStep Step(std::string name, StepType type = StepType::Interactive, std::string target = "Left") {
    return {._StepName = std::move(name), ._StepType = type, ._TargetPath = std::move(target)};
}

/// The shipped manager over a screen with the buttons "Left" and "Right".
class TutorialTest : public test::UiTest {
protected:
    // The order matters: signals and commands are bound before SigInit goes out, and the manager
    // and the lesson bundle are awaited before they are used. The trace listeners come last, so
    // they record nothing from the loading.
    void SetUp() override {
        const auto lessons = engine::ContentFolder::Path().parent_path() / "content-ui/Data/lessons";
        copy(lessons, CopyBundles() / "lessons");
        Start([](test::TestBindings& bindings) {
            bindings.BindSignals<SigPlayTutorial, SigStopTutorial, SigPauseTutorial, SigSetTutorialStep,
                                 SigGoToNextStep, SigShowMask, SigDestroyTutorials, SigTutorialStarted,
                                 SigTutorialComplete, SigOnTutorialStep, SigOnTutorialStepSetupDone,
                                 SigOnHandTap, SigInit, SigOpenScreen>();
            bindings.BindModel<TutorialModel>();
            bindings.On<SigInit>().Do<CmdInitTutorialManager>();
            bindings.On<SigOpenScreen>().Do<CmdInstantiateUI>();
        });
        AssetConfigData::Init("AssetMapping");
        Bound<SigInit>().Dispatch();
        // The manager may need more than one frame to appear. The assertion leaves SetUp if it
        // does not come, before mManager is dereferenced below.
        ASSERT_TRUE(Await([] { return static_cast<bool>(Scene::FindFirst<TutorialManager>()); }));
        mManager = Scene::FindFirst<TutorialManager>();
        // Makes the manager look for lessons in the test's bundle: a request for "First" then
        // reaches "lessons/First", the asset that Play fills.
        mManager->_BundleName = "lessons/";
        ResourceManager::Load("lessons", {}, ResourceType::AssetBundle);
        // Play fetches its asset with a direct call, so the bundle has to be there before the
        // first test line runs.
        ASSERT_TRUE(Await([] { return ResourceManager::IsAssetLoaded("lessons"); }));
        BuildScreen();
        Bound<SigOnTutorialStep>().AddListener(
            {this, [this](auto, const std::string& step, int, bool entering) {
                 mTrace.push_back((entering ? "+" : "-") + step);
             }});
        // The step is empty when the tutorial ran to its end, which gives "First done". A skip
        // names the step it happened in, as in "First skipped at tap".
        Bound<SigTutorialComplete>().AddListener(
            {this, [this](const std::string& name, bool skipped, const auto& step) {
                 mTrace.push_back(Concat(name, skipped ? " skipped at " : " done", step));
             }});
        RunFrames();
    }

    void BuildScreen() {
        const auto canvas = MakeCanvas();
        Build(R"({"transform": {"anchor": "stretch"}, "components": {"Image": {"color": "#8070e0"}}})",
              canvas);
        // Starts inactive, and Scene::Find passes over inactive objects, so finding "Secret" shows
        // that a step has switched it on.
        Build(R"({"name": "Secret", "active": false})", canvas);
        for (const auto& [name, x] : {std::pair{"Left", -180}, {"Right", 180}}) {
            const auto button = Build(
                Concat(R"({"name": ")", name, R"(", "transform": {"size": [260, 130], "position": [)", x,
                       R"(, 0]}, "components": {"Image": {"sprite": "builtin/ButtonGold"},
                                                "Button": {}, "UiItem": {"_InvokeDelay": 0}}})"),
                canvas);
            // Both buttons share one counter: it tells that a tap got through to a button, not to
            // which one.
            button->GetComponent<UiItem>()->_OnClick.Add({this, [this](const auto&) { ++mClicks; }});
        }
    }

    // Replaces the steps of the loaded asset in place, so one test can play "First" several times
    // with different steps. The true lets the lesson play even when it is already marked complete;
    // with false such a request is dropped. The two frames let the first step be set up before the
    // test clicks.
    void Play(std::vector<TutorialStep> steps) {
        ResourceManager::LoadAssetFromBundle<TutorialData>("lessons/First")->_Steps = std::move(steps);
        Bound<SigPlayTutorial>().Dispatch("First", true);
        RunFrames(2);
    }

    // Runs two frames after the click, so that a step change it causes is done before the caller
    // reads mTrace.
    void ClickOn(std::string_view path) {
        Click(Scene::Find(path));
        RunFrames(2);
    }

    // The cast is unchecked: it relies on SetUp having bound TutorialModel under its own type.
    TutorialModel& Model() const {
        return static_cast<TutorialModel&>(*mBindings->_Bindings().at(typeid(TutorialModel)));
    }

    Ref<TutorialManager> mManager;
    std::vector<std::string> mTrace;
    int mClicks = 0;
};

// The expected trace holds several rules: a step with _Skip leaves no entry, a step whose target
// does not exist is entered and left without a tap, and a dialog step waits for its answer.
TEST_F(TutorialTest, APlayerTapsThroughAWholeTutorial) {
    std::vector steps{Step("tap"), Step("skipped"), Step("look", StepType::Highlight, "Right"),
                      Step("lost", StepType::Interactive, "Nowhere"), Step("ask", StepType::DialogBox, "")};
    steps[0]._MessageKey = steps[2]._MessageKey = "audio_load_error";
    steps[0]._MessagePositionOffset = {100, 220, 0};
    steps[0]._BoxScale = {1.15F, 1.3F};
    steps[0]._ArrowType = ArrowType::Right;
    steps[0]._ShowHandAnim = true;
    steps[1]._Skip = true;
    steps[2]._ClickAreaType = ClickAreaType::Circle;
    steps[2]._CircleSize = 340;
    // The highlight ends by itself after two seconds. The test runs 1.5 seconds and finds the step
    // still up; another 1.5 carry it past the end, through "lost" and into "ask".
    steps[2]._HoldTime = 2;
    steps[2]._ArrowType = ArrowType::Up;
    steps[2]._ArrowOffset = {0, 130, 0};
    steps[2]._FlipMessagePointer = true;
    steps[2]._MessagePositionOffset = {-60, -310, 0};
    Bound<SigOnHandTap>().AddListener(
        {this, [this](const std::string& step) { mTrace.push_back("hand " + step); }});
    Play(steps);
    RunFor(0.6);
    SaveScreenshot("tutorial-square");

    ClickOn("Right");
    EXPECT_EQ(mClicks, 0) << "the dark layer takes the taps beside the hole";
    ClickOn("Left");
    RunFor(1.5);
    SaveScreenshot("tutorial-circle");
    EXPECT_EQ(mTrace.back(), "+look");
    RunFor(1.5);
    ClickOn("No");

    EXPECT_THAT(mTrace, ElementsAre("+tap", "hand tap", "-tap", "+look", "-look", "+lost", "-lost", "+ask",
                                    "-ask", "First done"));
    // Completed lessons are stored by name as a JSON array.
    EXPECT_EQ(Preferences::GetString("yk-tuts"), R"(["First"])");
    RunFor(0.5);
    // With the tutorial over, a tap on "Right" gets through, unlike the one the dark layer took.
    // Together with the tap on "Left" through the hole that makes two.
    ClickOn("Right");
    EXPECT_EQ(mClicks, 2);
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(TutorialTest, RequestsThatCannotPlayAreDropped) {
    // A lesson without steps is done at once and counts as complete, which is why the next request
    // for it, with false, is dropped.
    Play({});
    EXPECT_THAT(std::exchange(mTrace, {}), ElementsAre("First done"));
    Bound<SigPlayTutorial>().Dispatch("First", false);
    Bound<SigPlayTutorial>().Dispatch("Unknown", false);
    EXPECT_TRUE(mLog.Contains("Could not find tutorial : Unknown"));
    // No tutorial is playing at this point, so these four signals must leave no entry in the
    // trace.
    Bound<SigGoToNextStep>().Dispatch();
    Bound<SigPauseTutorial>().Dispatch(true);
    Bound<SigShowMask>().Dispatch(true);
    Bound<SigStopTutorial>().Dispatch();

    Bound<SigPlayTutorial>().Dispatch("Second", false);
    // Even with true a request is dropped while "Second" plays. Had "First" started, its empty
    // step list would have added "First done".
    Bound<SigPlayTutorial>().Dispatch("First", true);
    // Both indices are refused: the trace keeps its single "+wait", with no exit after it.
    for (const int index : {-1, 1}) {
        Bound<SigSetTutorialStep>().Dispatch(index);
    }
    RunFor(1);
    EXPECT_THAT(mTrace, ElementsAre("+wait"));
}

// A PlayTutorial step queues the lesson named by its target and moves on without a tap. "Second"
// therefore does not interrupt "First"; its "+wait" comes after the skip has been reported.
TEST_F(TutorialTest, SkippingMarksOthersAndStartsTheQueuedTutorial) {
    Play({Step("queue", StepType::PlayTutorial, "Second"), Step("tap")});
    RunFrames(2);
    ClickOn("Skip");
    EXPECT_THAT(mTrace, ElementsAre("+queue", "-queue", "+tap", "-tap", "First skipped at tap", "+wait"));
    // Skipping "First" marks "Advanced" too, although that lesson was not played here.
    EXPECT_EQ(Preferences::GetString("yk-tuts"), R"(["Advanced","First"])");
    EXPECT_FALSE(Scene::Find("Skip"));
}

TEST_F(TutorialTest, AStepsTimerAndDialogDieWithTheStep) {
    std::vector steps{Step("slow"), Step("ask", StepType::DialogBox, ""), Step("last")};
    // The delay lets "slow" be left before it was entered, so the trace has "-slow" without a
    // "+slow".
    steps[0]._Delay = 1;
    Play(steps);
    Bound<SigGoToNextStep>().Dispatch();
    // Longer than the delay, so a timer that outlived its step would show up as a late entry.
    RunFor(2);
    Bound<SigSetTutorialStep>().Dispatch(2);
    // The dialog belongs to "ask", which has already been left. If its answer still counted, the
    // tutorial would move past "last" and add "-last".
    ClickOn("Yes");
    EXPECT_THAT(std::exchange(mTrace, {}), ElementsAre("-slow", "+ask", "-ask", "+last"));

    Bound<SigStopTutorial>().Dispatch();
    Play(steps);
    // This time the whole tutorial stops within the delay. Two seconds later the skip entry must
    // still be the latest one.
    Bound<SigStopTutorial>().Dispatch();
    RunFor(2);
    EXPECT_EQ(mTrace.back(), "First skipped at slow");
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(TutorialTest, AfterAPauseOneTapAdvancesOneStep) {
    std::vector steps{Step("one"), Step("two"), Step("three", StepType::Interactive, "Right"), Step("four")};
    // Entering "two" pauses the tutorial, so the second tap on "Left" does not advance it; that
    // takes the signal that lifts the pause.
    steps[1]._PauseTutorial = true;
    steps[1]._HighlightObjects = {"Right"};
    steps[1].OnEnterInteractiveState = {{"Right", false}};
    steps[1].OnExitInteractiveState = {{"Right", true}};
    std::vector<int> setUpIndices;
    Bound<SigOnTutorialStepSetupDone>().AddListener(
        {this, [&](auto, auto, int index, bool) { setUpIndices.push_back(index); }});
    Play(steps);
    // Pausing and resuming sets the current step up again, hence the double "+one" and the double
    // 0 in setUpIndices.
    Bound<SigPauseTutorial>().Dispatch(true);
    Bound<SigPauseTutorial>().Dispatch(false);
    RunFrames(2);
    ClickOn("Left");
    ClickOn("Left");
    EXPECT_THAT(std::exchange(mTrace, {}), ElementsAre("+one", "+one", "-one", "+two"));
    // The last report carries 2 although "three" has not been entered yet: the index already
    // stands at the step that follows the pause.
    EXPECT_THAT(setUpIndices, ElementsAre(0, 0, 2));
    // A highlighted object carries a Canvas of its own while it is lifted, so the presence of that
    // component is what the test looks for.
    EXPECT_TRUE(Scene::Find("Right")->GetComponent<engine::Canvas>()) << "lifted while the tutorial waits";

    // No frame runs between the resume and the two checks, so the clean-up of "two" has to happen
    // inside the dispatch.
    Bound<SigPauseTutorial>().Dispatch(false);
    EXPECT_FALSE(Scene::Find("Right")->GetComponent<engine::Canvas>());
    EXPECT_TRUE(At<UiItem>("Right")->IsInteractive());
    RunFrames(2);
    ClickOn("Right");
    EXPECT_THAT(mTrace, ElementsAre("-two", "+three", "-three", "+four"));
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

// Both passes must give the same trace. On entering, the stop itself brings about "-one"; on
// leaving, the exit under way is not reported twice and "two" is not entered.
TEST_F(TutorialTest, AListenerMayStopTheTutorialInTheMiddleOfAStep) {
    for (const bool onEntering : {true, false}) {
        const SigOnTutorialStep::Listener stop{this, [this, onEntering](auto, auto, int, bool entering) {
                                                   if (entering == onEntering) {
                                                       Bound<SigStopTutorial>().Dispatch();
                                                   }
                                               }};
        Bound<SigOnTutorialStep>().AddListener(stop);
        Play({Step("one"), Step("two")});
        ClickOn("Left");
        EXPECT_THAT(std::exchange(mTrace, {}), ElementsAre("+one", "-one", "First skipped at one"));
        // Left in place, the first pass's listener would stop the second pass on entering, and the
        // same trace would appear without the exit case being tried.
        Bound<SigOnTutorialStep>().RemoveListener(stop);
    }
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

// The jump made during the exit replaces the normal advance: leaving index 0 leads to index 2, and
// "two" is not entered afterwards. The second tap then advances from 2 to 3 as usual.
TEST_F(TutorialTest, AListenerOfAnExitMayJumpToAnotherStep) {
    Bound<SigOnTutorialStep>().AddListener({this, [this](auto, auto, int index, bool entering) {
                                                if (index == 0 && !entering) {
                                                    Bound<SigSetTutorialStep>().Dispatch(2);
                                                }
                                            }});
    Play({Step("one"), Step("two"), Step("three"), Step("four")});
    ClickOn("Left");
    ClickOn("Left");
    EXPECT_THAT(mTrace, ElementsAre("+one", "-one", "+three", "-three", "+four"));
}

// The step still carries the default target "Left", yet a video step cuts no hole for it: the
// clickable area shrinks to zero and the images under it must be dark.
TEST_F(TutorialTest, ACutOutWithoutATargetIsDarkAllOver) {
    Play({Step("video", StepType::Video)});
    SaveScreenshot("tutorial-no-target");
    EXPECT_EQ(mManager->ClickableArea()->Size(), engine::Vec2(0));
    for (const auto& image : mManager->ClickableArea()->GetComponentsInChildren<engine::Image>()) {
        EXPECT_LT(image->GetColor().g, 0.2F) << image->Name();
    }
}

TEST_F(TutorialTest, AShapedHoleTakesTheStepsSpriteAndColourAndStaysUpForTheNextStep) {
    TutorialStep step = Step("shaped");
    step._ClickAreaType = ClickAreaType::MaskedSquare;
    step._Mask = ResourceManager::LoadAssetFromBundle<engine::Sprite>("tutorials/HoleRound");
    step._BoxScale = {1.5F, 2};
    step._ChangeMaskColor = true;
    std::vector steps{step, step};
    // The one difference between the two steps: in the first a tap on "Right" is swallowed, in the
    // second it gets through.
    steps[1]._AllowMaskClickThrough = true;
    Play(steps);
    SaveScreenshot("tutorial-shaped");
    const Ref<UiItem> area = At<UiItem>("Shaped");
    EXPECT_EQ(area->GetSprite()->Name(), "HoleRound");
    // The target's size times _BoxScale: 260 * 1.5 = 390 and 130 * 2 = 260.
    EXPECT_EQ(area->Size(), engine::Vec2(390, 260));
    EXPECT_EQ(area->GetColor(), step._MaskColor);
    ClickOn("Right");
    EXPECT_EQ(mClicks, 0);

    Bound<SigGoToNextStep>().Dispatch();
    // The area taken from the first step must still be active right after the change, without a
    // frame in between.
    EXPECT_TRUE(area->Owner()->IsActive());
    EXPECT_FALSE(Scene::Find("Dark"));
    RunFrames(2);
    ClickOn("Right");
    EXPECT_EQ(mClicks, 1);
    Bound<SigShowMask>().Dispatch(false);
    EXPECT_FALSE(area->Owner()->IsActive());
}

TEST_F(TutorialTest, ATargetInCameraSpaceGetsItsHoleWhereTheCameraShowsIt) {
    Build(R"({"components": {"Camera": {"size": 480}}})");
    TutorialStep step = Step("look");
    step._UseCamaraSpace = true;
    Play({step});
    // 270 is the middle of the view. The canvas alone would put "Left" 90 to the left of it;
    // through the camera it is 180.
    EXPECT_NEAR(PointOf(mManager->ClickableArea()).x, 270 - 180, 0.1) << "twice as far out as on the canvas";
}

TEST_F(TutorialTest, ATargetPlaysItsStartAnimationAndThenIsResetOrPlaysItsStopAnimation) {
    const Ref<engine::Transform> coin =
        Build(R"({"name": "Coin", "components": {"UiItem": {}, "UiAnim": {"_Anims": [
        {"_Name": "Grow", "_ScaleData": {"_Duration": 0.2, "_Keys": [1, 2]}},
        {"_Name": "Shrink", "_ScaleData": {"_Duration": 0.2, "_Keys": [2, 0.5]}}]}}})")
            ->GetTransform();
    std::vector steps(2, Step("look", StepType::Interactive, "Coin"));
    steps[0]._StartAnim = steps[1]._StartAnim = "Grow";
    steps[0]._ResetAnim = true;
    steps[1]._StopAnim = "Shrink";
    // Holds back the second "Grow". Without the delay the coin would be at scale 2 again when the
    // reset to 1 is checked, half a second after the change.
    steps[1]._Delay = 1;
    Play(steps);
    // First pass: "Grow" ends at 2 and leaving resets the scale to 1. Second pass: 0.5 + 1 seconds
    // cover the delay of 1 and the 0.2 of "Grow", then "Shrink" ends at 0.5.
    for (const float scaleAfterwards : {1.0F, 0.5F}) {
        RunFor(1);
        EXPECT_EQ(coin->LocalScale().x, 2);
        Bound<SigGoToNextStep>().Dispatch();
        RunFor(0.5);
        EXPECT_EQ(coin->LocalScale().x, scaleAfterwards);
    }
}

// Destroying is not a skip: the trace gets neither an exit nor an end entry. The model must still
// stop reporting a playing tutorial, and both buttons must take taps again.
TEST_F(TutorialTest, DestroyingTheManagerInAStepFreesTheScreen) {
    Play({Step("tap")});
    EXPECT_TRUE(Model().IsTutorialPlaying());
    Bound<SigDestroyTutorials>().Dispatch();
    RunFrames();
    EXPECT_FALSE(Model().IsTutorialPlaying());
    ClickOn("Right");
    ClickOn("Left");
    EXPECT_EQ(mClicks, 2);
    EXPECT_THAT(mTrace, ElementsAre("+tap"));
}

TEST_F(TutorialTest, AStepChangesTheSceneAndPutsItBack) {
    TutorialStep step = Step("tap");
    step._ClickAreaType = ClickAreaType::None;
    step._HighlightObjects = {"Left"};
    step._SceneObjectsOnEnter = {{"Canvas/Secret", true}};
    step._SceneObjectsOnExit = {{"Canvas/Secret", false}};
    // "Nowhere" matches no object; the step has to play regardless.
    step.OnEnterInteractiveState = {{"Right", false}, {"Nowhere", false}};
    step.OnExitInteractiveState = {{"Right", true}};
    Play({step});
    EXPECT_TRUE(Scene::Find("Secret"));
    EXPECT_FALSE(At<UiItem>("Right")->IsInteractive());

    ClickOn("Left");
    EXPECT_EQ(mTrace.back(), "First done");
    EXPECT_FALSE(Scene::Find("Secret"));
    EXPECT_TRUE(At<UiItem>("Right")->IsInteractive());
}

TEST_F(TutorialTest, TheHoleFollowsItsTargetAndAHoldOutlastsTheDelay) {
    TutorialStep step = Step("look", StepType::Highlight);
    step._FollowTarget = true;
    step._Delay = 1;
    // Shorter than the delay on purpose. The hold counts from the entry, so the step ends after
    // about 1 + 0.5 seconds; counted from the start, it would run out before "+look".
    step._HoldTime = 0.5F;
    Play({step, Step("video", StepType::Video)});
    RunFor(2);
    mManager->OnVideoEnd("clip", true);
    EXPECT_THAT(mTrace, ElementsAre("+look", "-look", "+video", "-video", "First done"));

    step._StepType = StepType::Interactive;
    Play({step});
    RunFor(1);
    // Moves the target after its step was entered. The click lands at the new place and reaches
    // the button only if the hole has moved along.
    Scene::Find("Left")->GetTransform()->SetLocalPosition({0, -500, 0});
    RunFrames();
    ClickOn("Left");
    EXPECT_EQ(mClicks, 1);
}

TEST_F(TutorialTest, LoadAndTemplateStepsWaitForTheirObjects) {
    std::vector steps{Step("load", StepType::LoadAsset, "lessons/Missing"),
                      Step("clone", StepType::InstantiateTemplate)};
    steps[0]._ShowLoadingGear = true;
    steps[1]._TemplateObject = Scene::Find("Right");
    steps[1]._ParentPath = "Pointers";
    steps[1]._Position = {0, 400, 0};
    Play(steps);
    // The load step hands over without a tap, after a number of frames that the test does not
    // know. The loading cursor must be gone by then.
    ASSERT_TRUE(RunUntil([this] { return mTrace.back() == "+clone"; }));
    EXPECT_FALSE(UiLoadingCursor::IsActive());
    // The step made a copy of "Right" under "Pointers". Tapping the copy, not the original,
    // completes it.
    ClickOn("Pointers/Right");
    EXPECT_EQ(mTrace.back(), "First done");
}

TEST_F(TutorialTest, AScreenIsInstantiatedByItsPath) {
    Bound<SigOpenScreen>().Dispatch("lessons/Hint", true);
    // The new object is found under the last part of the path it was requested by.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scene::Find("/Hint")); }));
    EXPECT_FALSE(UiLoadingCursor::IsActive());
}

TEST_F(TutorialTest, TheModelRemembersAndSurvivesADamagedPreference) {
    // The second "b" adds nothing and keeps the first one's place; after "c" is taken out,
    // ["b","a"] remains.
    for (const char* name : {"b", "a", "b", "c"}) {
        Model().MarkTutorialComplete(name);
    }
    Model().UnMarkTutorialComplete("c");
    EXPECT_EQ(Preferences::GetString("yk-tuts"), R"(["b","a"])");
    // A newly made model knows "a" only from the stored preference.
    EXPECT_TRUE(TutorialModel().IsTutorialComplete("a"));

    // Cut-off JSON, an object instead of an array, and an array with an entry that is no string.
    // In the last case "a" itself is readable, but the whole value is dropped.
    for (const char* damaged : {R"(["a")", R"({"a": 1})", R"(["a", {}])"}) {
        Preferences::SetString("yk-tuts", damaged);
        QzDebug::ClearLogs();
        EXPECT_FALSE(TutorialModel().IsTutorialComplete("a"));
        EXPECT_THAT(QzDebug::GetLogString(), HasSubstr("damaged preference yk-tuts")) << damaged;
        EXPECT_FALSE(Preferences::HasKey("yk-tuts")) << "it is reported once, not at every start";
    }
}

// Needs a fixture of its own, because SetUp of TutorialTest fails without a manager.
class MissingTutorialsTest : public test::UiTest {};

TEST_F(MissingTutorialsTest, StartUpGoesOnWithoutAManager) {
    remove(CopyBundles() / "tutorials");
    Start([](test::TestBindings& bindings) {
        bindings.BindSignals<SigInit>();
        // The counting command stands second in the chain, so its run shows that the first one
        // finished despite the failed load.
        bindings.On<SigInit>().Do<CmdInitTutorialManager>().Do<test::CmdCount>();
    });
    AssetConfigData::Init("AssetMapping");
    Bound<SigInit>().Dispatch();
    EXPECT_TRUE(RunUntil([] { return test::CmdCount::runs == 1; }));
    EXPECT_THAT(QzDebug::GetLogString(), HasSubstr("Failed to load asset : tutorials/PfUiTutorialManager"));
    EXPECT_FALSE(Scene::FindFirst<TutorialManager>());
}

}  // namespace
}  // namespace QuivaneGames
