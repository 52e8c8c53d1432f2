/*
 * Runs timers, counters, progress bars and animation players on a test clock and checks what they
 * show and which callbacks they fire, in which order. SetUp gives the server clock a known start,
 * Report turns a callback into a name in mEvents, and the tests compare that list after a given
 * number of frames or seconds. Trips to the background are played by pausing the runtime,
 * advancing the clock and resuming. TearDown fails a test that leaves problems in the log, so a
 * test that provokes one has to clear it.
 */
#include "app/ServerTime.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "support/UiTest.h"
#include "ui/anim/UiAnim.h"
#include "ui/anim/UiAnimSequencer.h"
#include "ui/anim/UiSpriteAnim.h"
#include "ui/widgets/UiCounter.h"
#include "ui/widgets/UiProgressBar.h"
#include "ui/widgets/UiTimer.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::Text;
using engine::Time;
using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;
using Usage = UiTimer::TimerUsage;

class ValueWidgetTest : public test::UiTest {
protected:
    void SetUp() override {
        Start([](test::TestBindings& bindings) { bindings.BindSignal<SigAppResumedFromBackground>(); });
        ServerTime::Init(1'000'000);
    }
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    /// A callback of any kind that writes `name` into mEvents.
    template <class Handler>
    Handler Report(std::string name) {
        // The generic parameter pack lets one body fit handlers with different signatures. The
        // name is captured by value because the callback runs long after Report has returned.
        return {this, [this, name](const auto&...) { mEvents.push_back(name); }};
    }

    // The frame at the end matters for the numbers in the tests: a LocalTime or CachedServerTime
    // timer has already used up its first second when this returns, so one started with 50 reports
    // 49.
    Ref<UiTimer> StartTimer(int seconds, Usage usage) {
        const auto timer = Build(R"({"components": {"Text": {}, "UiItem": {},
            "UiTimer": {"_TextItem": ".", "_TimeFormat": "SmartTimer", "_WarningTime": 10}}})")
                               ->GetComponent<UiTimer>();
        timer->StartTimer(seconds, usage, Report<UiTimer::Handler>("complete"), {},
                          Report<UiTimer::Handler>("pause"));
        RunFrames();
        return timer;
    }

    // The label's text is the counter's starting value when Init gets an empty start, so it has to
    // be set before Init.
    template <class Counter>
    static Ref<Counter> MakeCounter(const std::string& text) {
        const Ref<Text> label = Make<Text>();
        label->SetText(text);
        const auto counter = label->Owner()->AddComponent<Counter>();
        counter->_TextItem = label;
        return counter;
    }

    static std::string Shown(const Ref<engine::Component>& widget) {
        return widget->GetComponent<Text>()->GetText();
    }

    std::vector<std::string> mEvents;
};

// A LocalTime timer takes its first second off at once: started with 90 it shows 89 after a frame
// and expires after 89 seconds. The two server clocks show and last the full 90.
TEST_F(ValueWidgetTest, ATimerCountsDownWarnsAndExpiresOnceOnEachClock) {
    const std::vector<std::tuple<Usage, std::string, double>> cases{{Usage::LocalTime, "01m:29s", 89},
                                                                    {Usage::CachedServerTime, "01m:30s", 90},
                                                                    {Usage::ServerTime, "01m:30s", 90}};
    for (const auto& [usage, first, duration] : cases) {
        SCOPED_TRACE(ToText(usage));
        mEvents.clear();
        const double start = Time::Seconds();
        const Ref<UiTimer> timer = StartTimer(90, usage);
        EXPECT_EQ(Shown(timer), first);
        // The colour changes when the remaining time reaches _WarningTime, which is why the text
        // must read "10s" at that very moment.
        ASSERT_TRUE(
            RunUntil([&] { return timer->GetComponent<Text>()->GetColor() == timer->_WarningColor; }, 90));
        EXPECT_EQ(Shown(timer), "10s");
        ASSERT_TRUE(RunUntil([&] { return !mEvents.empty(); }));
        // ServerTime is allowed to be off by a little over a second, the other clocks by a tenth.
        EXPECT_NEAR(Time::Seconds() - start, duration, usage == Usage::ServerTime ? 1.1 : 0.1);
        // Runs on past the end: the text must stay at zero and "complete" must not come again.
        RunFor(3);
        EXPECT_EQ(Shown(timer), "00s");
        EXPECT_THAT(mEvents, ElementsAre("complete"));
    }
}

TEST_F(ValueWidgetTest, AServerTimerHoldsWhilePausedAndFollowsACorrectedClock) {
    const Ref<UiTimer> timer = StartTimer(50, Usage::ServerTime);
    // The pause lasts longer than five seconds, yet the timer still shows 50 afterwards. The time
    // on hold is not made up for.
    timer->PauseTimer(true);
    RunFor(5.1);
    timer->PauseTimer(false);
    RunFrames();
    EXPECT_EQ(Shown(timer), "50s");

    // Sets the server clock ahead by far more than the 50 seconds left, so the timer must expire
    // at its next ticks.
    ServerTime::Init(2'000'000);
    RunFor(1.1);
    EXPECT_EQ(Shown(timer), "00s");
    // Pausing reports once; resuming with false adds no second "pause".
    EXPECT_THAT(mEvents, ElementsAre("pause", "complete"));
}

TEST_F(ValueWidgetTest, TimersThatCountThemselvesMakeUpForTheBackgroundOnlyWhileRunning) {
    const std::array running{StartTimer(50, Usage::LocalTime), StartTimer(50, Usage::CachedServerTime)};
    // Four ways of not running: paused on each of the two clocks, stopped, and expired. The last
    // was started with one second, which the first frame has already used up.
    const std::array held{StartTimer(50, Usage::LocalTime), StartTimer(50, Usage::CachedServerTime),
                          StartTimer(50, Usage::LocalTime), StartTimer(1, Usage::LocalTime)};
    held[0]->PauseTimer(true);
    held[1]->PauseTimer(true);
    held[2]->StopTimer();
    ASSERT_TRUE(held[3]->IsTimeExpired());
    std::vector<double> before;
    for (const Ref<UiTimer>& timer : held) {
        before.push_back(timer->GetRemainingTime());
    }

    engine::Runtime::SetPaused(true);
    // Moves the clock without running frames, so the timers can learn of these 20 seconds only
    // from the resume.
    mClock.Advance(20);
    engine::Runtime::SetPaused(false);
    for (const Ref<UiTimer>& timer : running) {
        // 50 less the first second less the 20 away.
        EXPECT_EQ(timer->GetRemainingTime(), 29);
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i]->GetRemainingTime(), before[i]) << "timer " << i;
    }
    // Pins the values from before the trip, so the comparison above cannot pass on timers that
    // were wrong from the start.
    EXPECT_THAT(before, ElementsAre(49, 49, 49, 0));
}

TEST_F(ValueWidgetTest, TheStateAtTheLeaveDecidesTheTimeAwayWhateverAResumeListenerDoes) {
    for (const Usage usage : {Usage::LocalTime, Usage::CachedServerTime}) {
        SCOPED_TRACE(ToText(usage));
        const Ref<UiTimer> restarted = StartTimer(100, usage);
        const Ref<UiTimer> stopped = StartTimer(100, usage);
        const auto away = [&](double seconds) {
            engine::Runtime::SetPaused(true);
            mClock.Advance(seconds);
            engine::Runtime::SetPaused(false);
        };
        away(20);
        // 100 less the first second less the 20 away. Both timers were counting, so both enter the
        // second trip at 79.
        ASSERT_EQ(restarted->GetRemainingTime(), 79);
        ASSERT_EQ(stopped->GetRemainingTime(), 79);

        // The server clock's resume signal goes out in the same broadcast, before the timers hear it.
        restarted->PauseTimer(true);
        // Swaps the two states during the return: the paused timer runs again and the running one
        // is paused. A timer that looked at its state only now would get both results wrong.
        const engine::Callback<double> onResume{restarted, [&](double) {
                                                    restarted->PauseTimer(false);
                                                    stopped->PauseTimer(true);
                                                }};
        Bound<SigAppResumedFromBackground>().AddListener(onResume);
        away(30);
        Bound<SigAppResumedFromBackground>().RemoveListener(onResume);
        EXPECT_EQ(restarted->GetRemainingTime(), 79) << "it was paused when the application left";
        EXPECT_EQ(stopped->GetRemainingTime(), 49) << "it was counting when the application left";
    }
}

TEST_F(ValueWidgetTest, ATimerHearsEveryTripAwayAlsoWhileItsObjectIsHidden) {
    const Ref<UiTimer> timer = StartTimer(100, Usage::LocalTime);
    const auto away = [&](double seconds) {
        engine::Runtime::SetPaused(true);
        mClock.Advance(seconds);
        engine::Runtime::SetPaused(false);
    };
    // On the first return a resume listener hides the timer before it hears of the return.
    const engine::Callback<double> hide{this, [&](double) { timer->Owner()->SetActive(false); }};
    Bound<SigAppResumedFromBackground>().AddListener(hide);
    away(20);
    Bound<SigAppResumedFromBackground>().RemoveListener(hide);
    // The hidden timer must still take off the 20 seconds: 100 - 1 - 20 = 79.
    EXPECT_EQ(timer->GetRemainingTime(), 79) << "it was counting when the application left";

    timer->Owner()->SetActive(true);
    // Puts a gap between the two trips. Measured from the first leave, the second absence would
    // come to about 35 seconds instead of 5.
    RunFor(10.5);
    timer->Owner()->SetActive(false);
    const double hidden = timer->GetRemainingTime();
    const engine::Callback<double> show{this, [&](double) { timer->Owner()->SetActive(true); }};
    Bound<SigAppResumedFromBackground>().AddListener(show);
    away(5);
    Bound<SigAppResumedFromBackground>().RemoveListener(show);
    EXPECT_EQ(timer->GetRemainingTime(), hidden - 5) << "measured from this leave, not the first one";
}

// The parent is inactive from the start and is not switched on during the test. The timer below it
// must tick and make up for the absence all the same.
TEST_F(ValueWidgetTest, ATimerUnderAParentThatWasNeverActiveHearsTheTripAway) {
    for (const Usage usage : {Usage::LocalTime, Usage::CachedServerTime}) {
        SCOPED_TRACE(ToText(usage));
        const auto parent = Build(R"({"active": false, "children": [{"components": {"Text": {}, "UiItem": {},
            "UiTimer": {"_TextItem": ".", "_TimeFormat": "SmartTimer"}}}]})");
        // The true includes inactive objects in the search; the timer sits under an inactive
        // parent.
        const Ref<UiTimer> timer = parent->GetComponentInChildren<UiTimer>(true);
        timer->StartTimer(100, usage);
        RunFor(2.5);
        const double before = timer->GetRemainingTime();
        ASSERT_LT(before, 100) << "its ticks run";
        engine::Runtime::SetPaused(true);
        mClock.Advance(20);
        engine::Runtime::SetPaused(false);
        EXPECT_EQ(timer->GetRemainingTime(), before - 20);
    }
}

TEST_F(ValueWidgetTest, CountersPassThroughTheValuesBetweenInTheirOwnForm) {
    const auto whole = MakeCounter<UiIntCounter>("100");
    const auto real = MakeCounter<UiFloatCounter>("no number");
    const auto round = MakeCounter<UiDecimalCounter>("12");
    const auto exact = MakeCounter<UiDecimalCounter>("12.5");
    const auto lost = MakeCounter<UiDecimalCounter>("no number");
    // Allows two decimals, but the starting text decides whether they are used: "12" has none, so
    // this counter stays with whole numbers, while "12.5" below shows them.
    round->SetNoOfDecimalPlace(2);
    exact->SetNoOfDecimalPlace(2);
    whole->Init({}, 39, 2, {}, Report<UiIntCounter::Handler>("done"));
    real->Init({}, 3, 2);
    round->Init({}, 20.5, 2);
    exact->Init({}, 20, 2);
    // Without a readable start there is nothing to count from: the target 7.5 is shown directly
    // and the handler is not called, or its text would turn up in mEvents. The float counter above
    // starts from 0 in the same case.
    lost->Init({}, 7.5, 2, {}, Report<UiDecimalCounter::Handler>("started without a start"));
    const auto shown = [&] {
        return std::array{Shown(whole), Shown(real), Shown(round), Shown(exact), Shown(lost)};
    };

    // Thirty frames are one second, half of each count. 100 to 39 stands at 69.5, shown as "70"; 0
    // to 3 at 1.5; 12 to 20.5 at 16.25, shown as "16"; 12.5 to 20 at 16.25.
    RunFrames(30);
    EXPECT_THAT(shown(), ElementsAre("70", "1.5", "16", "16.25", "7.5"));
    RunFor(3);
    // The whole-number form also holds at the end: 20.5 is shown as "21".
    EXPECT_THAT(shown(), ElementsAre("39", "3", "21", "20", "7.5"));
    EXPECT_THAT(mEvents, ElementsAre("done"));
}

TEST_F(ValueWidgetTest, ABarFillsInRealTimeAndReportsHowItEnded) {
    const auto bar =
        Build(R"({"active": false, "components": {"Image": {}, "UiProgressBar": {"_Bar": "."}}})")
            ->GetComponent<UiProgressBar>();
    bar->OnAnimComplete = Report<UiProgressBar::Handler>("end");
    bar->OnFull = Report<UiProgressBar::Handler>("full");
    bar->OnEmpty = Report<UiProgressBar::Handler>("empty");
    // Stops scaled time altogether. A bar that depended on it would not move at all.
    Time::SetScale(0);

    // Called while the object is still inactive; the fill has to run once it becomes visible. One
    // second of the four gives 0.25.
    bar->SetProgress(0, 1, 4);
    bar->SetVisibility(true);
    RunFrames(30);
    EXPECT_NEAR(bar->_Bar->FillAmount(), 0.25, 0.01) << "a fill started before the wake";
    EXPECT_NEAR(bar->GetRemainingSeconds(), 3, 0.01);
    RunFor(4);
    // The form with two arguments starts from the current fill: from 1 down to 0.5 in two seconds,
    // so 0.75 after one.
    bar->SetProgress(0.5F, 2);
    RunFor(1);
    EXPECT_NEAR(bar->_Bar->FillAmount(), 0.75, 0.02);
    RunFor(2);
    // A duration of 0 ends the change at once, and the target -3 counts as empty.
    bar->SetProgress(1, -3, 0);
    RunFrames();
    // Each end is reported first, followed by "full" or "empty" if the bar stopped there. The run
    // to 0.5 yields a bare "end".
    EXPECT_THAT(mEvents, ElementsAre("end", "full", "end", "end", "empty"));
}

TEST_F(ValueWidgetTest, ACounterAndABarCanBeRestartedWhenTheyEnd) {
    const auto counter = MakeCounter<UiIntCounter>("0");
    // The handler starts the next count from inside the end of the first. The second Init passes
    // no handler, so the chain stops at 9.
    counter->Init({}, 5, 1, {}, {this, [&](const auto&) { counter->Init({}, 9, 1); }});
    const auto bar = Make<UiProgressBar>();
    bar->OnAnimComplete = {this, [&](const auto&) {
                               // Drops the handler before the restart; otherwise the end of the
                               // second run would start yet another one.
                               bar->OnAnimComplete = nullptr;
                               bar->SetProgress(1, 0, 1);
                           }};
    bar->OnFull = Report<UiProgressBar::Handler>("full");
    bar->OnEmpty = Report<UiProgressBar::Handler>("empty");
    bar->SetProgress(0, 1, 1);
    RunFor(3);
    EXPECT_EQ(Shown(counter), "9");
    // "full" still arrives for the first run, although its end handler has already started the way
    // back to 0.
    EXPECT_THAT(mEvents, ElementsAre("full", "empty"));
}

TEST_F(ValueWidgetTest, ASpriteSheetPlaysInOrderAndAgainAfterItsEnd) {
    const auto player = Build(R"({"components": {"Image": {},
        "UiSpriteAnim": {"_SpriteSheetName": "DiceRoll", "_StartFrame": 3, "_FrameRate": 10}}})")
                            ->GetComponent<UiSpriteAnim>();
    player->OnComplete = Report<decltype(player->OnComplete)>("done");
    // Records the sprite each time it changes, until "done" arrives. At 10 sprites a second one
    // stays up for several frames, so repeats in a row are dropped. The time limit ends the loop
    // if "done" does not come.
    const auto watch = [&] {
        for (mEvents.clear(); mEvents.empty() || mEvents.back() != "done"; RunFrames()) {
            const std::string& frame = player->pImage()->GetSprite()->Name();
            if (mEvents.empty() || mEvents.back() != frame) {
                mEvents.push_back(frame);
            }
            ASSERT_LT(Time::Seconds(), 60);
        }
    };

    player->Play();
    watch();
    // The first play runs through the whole sheet, regardless of _StartFrame.
    EXPECT_THAT(mEvents, ElementsAre("Roll1", "Roll2", "Roll3", "Roll4", "Roll5", "Cube", "done"));
    player->Play();
    watch();
    // A replay begins at index 3, which is "Roll4" when counting from 0.
    EXPECT_THAT(mEvents, ElementsAre("Roll4", "Roll5", "Cube", "done"));
    player->Play(0.55F);
    watch();
    // With a play time the sheet goes back to index 3 until the time is up: five sprites of 0.1
    // seconds fill the 0.55. The leading "Cube" is the picture left by the play before.
    EXPECT_THAT(mEvents, ElementsAre("Cube", "Roll4", "Roll5", "Cube", "Roll4", "Roll5", "done"));

    // The sheet has six sprites, so 25 is out of range and is answered with a logged problem.
    player->StopAtFrame(25);
    EXPECT_THAT(mLog.Problems(), ElementsAre(testing::HasSubstr("Invalid Argument")));
    // TearDown would fail the test over the problem just provoked.
    mLog.Clear();
}

TEST_F(ValueWidgetTest, ASwitcherCyclesThroughAllItsShuffledSprites) {
    const auto switcher = Build(R"({"components": {"Image": {}, "UiSpriteSwitcher": {"_TargetImage": ".",
        "_Sprites": ["builtin/Dot", "builtin/Ring", "builtin/Glow"], "_CanShuffle": true, "_FrameRate": 30}}})")
                              ->GetComponent<UiSpriteSwitcher>();
    RunFrames(2);
    // Two frames in, the image no longer shows the first sprite of the list.
    EXPECT_NE(switcher->_TargetImage->GetSprite()->Name(), "Dot");
    switcher->Play();
    // At 30 sprites a second each frame shows a new one, so three frames cover the list once. The
    // shuffled order is not known, hence the unordered comparison.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames();
        mEvents.push_back(switcher->_TargetImage->GetSprite()->Name());
    }
    EXPECT_THAT(mEvents, testing::UnorderedElementsAre("Dot", "Ring", "Glow"));
}

TEST_F(ValueWidgetTest, ASequencerStaggersItsPlayersAndALoopDelayRepeatsOne) {
    const std::string anim =
        R"("UiAnim": {"_Anims": [{"_Name": "Pop", "_ScaleData": {"_Duration": 0.2, "_Keys": [0, 1]}}]})";
    const auto sequencer = Build(R"({"components": {"UiAnimSequencer":
        {"_EventType": "Custom", "_AnimName": "Pop", "_StartDelay": 0.2, "_Anims": ["A", "B"]}},
        "children": [{"name": "A", "components": {)" +
                                 anim + R"(}},
                     {"name": "B", "components": {)" +
                                 anim + R"(, "UiAnimLoopDelay": {"_AnimName": "Pop", "_LoopDelay": 2}}}]})")
                               ->GetComponent<UiAnimSequencer>();
    RunFor(1);
    std::vector<float> ends;
    // The start time is taken when the lambda is created, after the first second has run, so the
    // ends count from the Play below.
    const auto note = [&, start = Time::Seconds()](const auto&...) {
        ends.push_back(static_cast<float>(Time::Seconds() - start));
    };
    sequencer->_OnAnimDone.Add({this, note});
    for (const Ref<UiAnim>& player : sequencer->_Anims) {
        player->_OnAnimationDone.Add({this, note});
    }
    sequencer->Play(UiAnimSequencer::EventType::Custom);
    RunFor(4);
    // "A" starts after 0.2 and takes 0.2, ending at 0.4. "B" starts at 0.7 and ends at 0.9. The
    // sequencer itself reports at 1.2. The repeat of "B" ends at 0.9 + 2 + 0.7 + 0.2 = 3.8.
    const auto about = [](float seconds) { return FloatNear(seconds, 0.1F); };
    // The repeat waits for the pause and again for the delay that the sequencer gave its entry.
    EXPECT_THAT(ends, ElementsAre(about(0.4F), about(0.9F), about(1.2F), about(3.8F)));
}

TEST_F(ValueWidgetTest, AnAnimatorTriggerFiresAtMostItsCount) {
    const auto object = Build(R"({"active": false, "components": {
        "Animator": {"parameters": {"Go": false}, "states": [{"name": "Rest"}, {"name": "Gone"}],
                     "transitions": [{"to": "Gone", "parameter": "Go"}]},
        "SetAnimatorTrigger": {"_Name": "Go", "_EventType": "OnEnabled", "_Delay": 0.1, "_MaxCount": 2}}})");
    // Each round stays active for 0.3 seconds, enough for the delay of 0.1. The state is read
    // before the object is hidden; the third round finds "Rest", so the animator starts afresh on
    // each enable and the trigger has used up its two shots.
    for (int enable = 0; enable < 3; ++enable) {
        object->SetActive(true);
        RunFor(0.3);
        mEvents.push_back(object->GetComponent<engine::Animator>()->CurrentState());
        object->SetActive(false);
    }
    EXPECT_THAT(mEvents, ElementsAre("Gone", "Gone", "Rest"));
}

}  // namespace
}  // namespace QuivaneGames
