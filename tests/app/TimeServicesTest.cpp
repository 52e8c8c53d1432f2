/*
 * Drives the timer service and the server clock on a simulated clock and checks when handlers fire
 * and what time is reported. The fixture binds the signals first and then makes the service, and
 * the tests start and cancel timers by dispatching those signals. A fired recorder adds its
 * elapsed seconds to mFired, so that list shows both the number of firings and their lengths. The
 * clock tests share the fixture under a second name and pause the runtime to imitate an app in the
 * background.
 */
#include "app/ServerTime.h"
#include "app/TimerService.h"
#include "support/EngineTest.h"
#include "support/TestBindings.h"

namespace QuivaneGames {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

class Timers : public test::EngineTest {
protected:
    // The members are already initialised when this body runs, so the service exists for these
    // frames, before a test registers a timer.
    Timers() { RunFrames(); }

    void Record(float elapsed) { mFired.push_back(elapsed); }
    TimerHandler Recorder() { return {this, &Timers::Record}; }
    SigTimerRegister& Register() { return *mBindings->GetSignal<SigTimerRegister>(); }

    void RunFrameOf(double seconds) {
        mClock.Advance(seconds);
        RunOneFrame();
    }

    const engine::Ref<test::TestBindings> mBindings =
        test::TestBindings::Start([](test::TestBindings& bindings) {
            bindings.BindSignals<SigTimerRegister, SigTimerUnregister, SigTimerUnregisterAll,
                                 SigAppResumedFromBackground>();
        });
    // Declared after mBindings, so the signals are bound before the service is made.
    const engine::Ref<TimerService> mService = Make<TimerService>();
    std::vector<float> mFired;
};

using ServerClock = Timers;

TEST_F(Timers, TheSurplusCarriesIntoTheNextPeriod) {
    // Each frame adds 0.3 s. The first period ends at 0.6 and carries 0.05 over, the second at
    // 0.05 + 0.6 = 0.65 and carries 0.1, the third at 0.7. The four frames left show that the
    // third firing was the last.
    Register().Dispatch(Recorder(), 0.55F, 3);
    for (int frame = 0; frame < 10; ++frame) {
        RunFrameOf(0.3);
    }
    EXPECT_THAT(mFired, ElementsAre(FloatNear(0.6F, 1e-4F), FloatNear(0.65F, 1e-4F), FloatNear(0.7F, 1e-4F)));
    EXPECT_FALSE(mService->IsEnabled());
}

TEST_F(Timers, AFrameTimerFiresOnItsFrameInAnyScene) {
    // With a second service alive, the one registration below must still fire once, not once per
    // service.
    Make<TimerService>("Second");
    engine::Scene::Open("next", {});
    Register().Dispatch(Recorder(), 3, false, 0);
    RunFrames(2);
    EXPECT_TRUE(mFired.empty());
    RunFrames(1);
    EXPECT_EQ(mFired.size(), 1U);
}

TEST_F(Timers, EndlessTimersStopWhenCancelledOrOrphaned) {
    const auto owner = engine::SceneObject::Make("Owner");
    Register().Dispatch({owner, [this](float) { Record(-1); }}, 1, -1);
    Register().Dispatch(Recorder(), 1, -1);
    Register().Dispatch(Recorder(), 1, -1);
    // Three timers of one second fire twice each in 2.1 s, which makes six.
    RunFor(2.1);
    EXPECT_EQ(mFired.size(), 6U);

    // One dispatch ends both recorder timers, though each was registered with a handler of its own
    // from Recorder(). The third timer ends with its owner.
    mBindings->GetSignal<SigTimerUnregister>()->Dispatch(Recorder());
    engine::DestroyNow(owner);
    RunFor(2);
    EXPECT_EQ(mFired.size(), 6U);
    EXPECT_FALSE(mService->IsEnabled());
}

TEST_F(Timers, AHandlerThatThrowsFiresOnceAndStarvesNobody) {
    Register().Dispatch({this, [](float) { throw std::runtime_error("broken"); }});
    Register().Dispatch(Recorder());
    RunFor(3);
    EXPECT_EQ(mLog.Problems().size(), 1U);
    EXPECT_EQ(mFired.size(), 1U);
}

TEST_F(Timers, AHandlerMayCancelAllAndStartAnother) {
    Register().Dispatch(Recorder(), 5);
    // The cancelled timer of 5 s would have fired within the 6 s below, so the single entry of
    // about 1 s comes from the timer started inside the handler, after the cancellation.
    Register().Dispatch({this, [this](float) {
                             mBindings->GetSignal<SigTimerUnregisterAll>()->Dispatch();
                             Register().Dispatch(Recorder(), 1);
                         }});
    RunFor(6);
    EXPECT_THAT(mFired, ElementsAre(FloatNear(1, 0.04F)));
}

TEST_F(ServerClock, CountsFramesAndTimeInTheBackground) {
    std::vector<double> absences;
    mBindings->GetSignal<SigAppResumedFromBackground>()->AddListener(
        {this, [&](double ms) { absences.push_back(ms); }});
    ServerTime::Init(1000);
    RunFor(2.5);
    // Without an argument the running time is kept: 1000 + 2.5, not a new start.
    ServerTime::Init();
    EXPECT_NEAR(ServerTime::pCurrentTime(), 1002.5, 0.04);

    ServerTime::Init(500);
    engine::Runtime::SetPaused(true);
    mClock.Advance(90);
    // A change of time zone while away must not count: 500 + 90 stays 590.
    mClock.SetUtcOffset(std::chrono::hours(1));
    engine::Runtime::SetPaused(false);
    EXPECT_NEAR(ServerTime::pCurrentTime(), 590, 0.002);

    engine::Runtime::SetPaused(true);
    // The wall clock now goes back an hour during the pause. The time must not follow it, and no
    // second absence is reported.
    mClock.SetWall(mClock.Wall() - std::chrono::hours(1));
    engine::Runtime::SetPaused(false);
    EXPECT_NEAR(ServerTime::pCurrentTime(), 590, 0.002);
    EXPECT_THAT(absences, ElementsAre(testing::DoubleNear(90'000, 1)));
}

TEST_F(ServerClock, TheFirstFrameBackDoesNotCountTheTimeAwayAgain) {
    ServerTime::Init(500);
    Register().Dispatch(Recorder(), 1);
    RunFor(0.9);
    engine::Runtime::SetPaused(true);
    mClock.Advance(90);
    engine::Runtime::SetPaused(false);
    // The server time is 500 + 0.9 + 90 + 0.05, while the timer has counted 0.95 s without the
    // absence. The next frame of 0.1 s takes it past its period, to 1.05.
    RunFrameOf(0.05);
    EXPECT_NEAR(ServerTime::pCurrentTime(), 590.95, 0.002);
    EXPECT_THAT(mFired, testing::IsEmpty()) << "only 0.95 s of play has passed";
    RunFrameOf(0.1);
    EXPECT_NEAR(ServerTime::pCurrentTime(), 591.05, 0.002);
    EXPECT_THAT(mFired, ElementsAre(FloatNear(1.05F, 1e-4F)));
}

}  // namespace
}  // namespace QuivaneGames
