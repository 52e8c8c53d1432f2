/*
 * Plays tweens, delayed calls and an animator through the engine's frames and checks where they
 * leave a transform and which callbacks arrive. RunFrames and RunFor move time on, so each
 * expectation depends on how much has passed before it. CueListener gathers the cues that the
 * animator sends, in order.
 */
#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// OnCue is registered under its name because the animator's events give the method to call as a
// string.
struct CueListener : Component {
    static void Describe(Type<CueListener>& type) {
        type.Extends<Component>().Method("OnCue", &CueListener::OnCue);
    }

    void OnCue(const std::string& cue) { cues.push_back(cue); }

    std::vector<std::string> cues;
};

using AnimationTest = test::EngineTest;

TEST_F(AnimationTest, ATweenEasesToItsGoalAndCompletesOnce) {
    const Ref<Transform> panel = SceneObject::Make("Panel")->GetTransform();
    panel->SetAnchoredPosition({7, 100});
    int completions = 0;
    Tween::SlideY(panel, 0, 1).Eased(Ease::InOutSine).Then({this, [&] { ++completions; }});
    RunFrames(10);
    // The sine curve (1 - cos(pi t)) / 2 reaches 0.25 at t = 1/3, which takes 100 down to 75, so
    // ten frames must make up a third of a second.
    EXPECT_NEAR(panel->AnchoredPosition().y, 75, 0.1);
    RunFor(2);
    EXPECT_EQ(panel->AnchoredPosition(), Vec2(7, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, StoppedAndOrphanedTweensDoNotCompleteAndDelayedCallsIgnoreTheTimeScale) {
    std::vector<std::string> done;
    const auto report = [&](std::string name) {
        return Callback<>{this, [&, name] { done.push_back(name); }};
    };
    const Ref<SceneObject> doomed = SceneObject::Make("Doomed");
    Tween::Scale(doomed->GetTransform(), Vec3(2), 0.5F).Then(report("orphan"));
    Tween::DelayedCall(0.5F, report("stopped")).Stop();
    Destroy(doomed);
    RunFor(1);

    Time::SetScale(0);
    Tween::DelayedCall(0.5F, report("unscaled"));
    // StopAll runs as a delayed call itself. The three fall due together, so the order in which
    // they were made decides that the first still reports and the last does not.
    Tween::DelayedCall(0.5F, {kNoReceiver, &Tween::StopAll});
    Tween::DelayedCall(0.5F, report("after the stop"));
    RunFor(1);
    EXPECT_THAT(done, ElementsAre("unscaled"));
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(AnimationTest, AnAnimatorFollowsItsParametersAndSendsItsEvents) {
    RegisterEngineTypes();
    RegisterType<CueListener>();
    const Ref<SceneObject> hand = Build(R"({"components": {"CueListener": {}, "Animator": {
        "parameters": {"Tap": false, "Wave": false},
        "states": [
          {"name": "Rest"},
          {"name": "Tap", "duration": 0.5, "tracks": [{"property": "Y", "curve": [[0, 0], [0.5, -40]]}],
           "events": [{"time": 0.5, "method": "OnCue", "argument": "tapped"}]},
          {"name": "Wave", "duration": 0.45, "loop": true, "events": [{"method": "OnCue", "argument": "wave"}]}],
        "transitions": [
          {"from": "Rest", "to": "Tap", "parameter": "Tap"}, {"from": "Tap", "to": "Rest", "atEnd": true},
          {"to": "Wave", "parameter": "Wave"}]}}})");
    const Ref<Animator> animator = hand->GetComponent<Animator>();

    animator->SetTrigger("Tap");
    RunFor(2);
    EXPECT_EQ(hand->GetTransform()->AnchoredPosition().y, -40);
    EXPECT_EQ(animator->CurrentState(), "Rest");

    animator->SetBool("Wave", true);
    // The event without a time fires as the state begins: at 0 and at 0.45 seconds, with the next
    // due at 0.9, after the animator is disabled.
    RunFor(0.8);
    animator->SetEnabled(false);
    RunFor(2);
    EXPECT_THAT(hand->GetComponent<CueListener>()->cues, ElementsAre("tapped", "wave", "wave"));
}

}  // namespace
}  // namespace engine
