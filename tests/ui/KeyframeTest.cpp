/*
 * Plays keyframe entries of a UiAnim over simulated time and checks where the object stands and
 * which events were raised. MakePlayer builds an object with the entries "A" and "B", keeps it in
 * mPlayer and hooks both entries to mEvents. PlayFor then starts "A" and advances the clock, after
 * which a test compares the pose with numbers worked out from the keys. Events gathered while the
 * object is being set up are thrown away, so mEvents holds just what the test itself caused.
 */
#include "engine/canvas/CanvasGroup.h"
#include "foundation/text/Format.h"
#include "support/UiTest.h"
#include "ui/anim/UiAnimLibrary.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

/// A track that moves x from 0 to 100 in a second.
const std::string kSlide = R"("_PositionData": {"_Duration": 1, "_Keys": [[0, 0], [100, 0]]})";

class KeyframeTest : public test::UiTest {
protected:
    void SetUp() override { Start(); }

    /// A player with the entry "A" of these members, and the entry "B", which grows for a second.
    Ref<UiAnim> MakePlayer(const std::string& members, const Ref<engine::Transform>& parent = nullptr) {
        const auto object = Build(
            R"({"components": {"CanvasGroup": {}, "UiAnim": {"_Anims": [{"_Name": "A", )" + members + R"(},
            {"_Name": "B", "_ScaleData": {"_Duration": 1, "_Keys": [1, 2]}}]}}})",
            parent);
        // A later MakePlayer call takes over this reference but leaves the earlier object alive,
        // so a test that builds several must destroy those that could still report.
        mPlayer = object->GetComponent<UiAnim>();
        for (UiAnimBase& entry : mPlayer->_Anims) {
            // The recorders go on the entries, not on the player, whose own _OnAnimationDone is a
            // separate event that some tests hook themselves.
            entry._OnAnimationStart.Add(Recorder("start "));
            entry._OnAnimationDone.Add(Recorder("done "));
        }
        RunFrames();
        mEvents.clear();
        return mPlayer;
    }

    // The name comes from the event, so the log shows which entry reported: "done " and "A" become
    // "done A". The word is captured by value because the callback outlives this call.
    engine::Callback<Ref<UiAnim>, std::string> Recorder(std::string what) {
        return {this, [this, what](const auto&, const std::string& name) { mEvents.push_back(what + name); }};
    }

    /// Playing takes the first step at once.
    void PlayFor(double seconds) {
        // The step taken by Play counts as one frame, so the wait is a frame shorter and the
        // entry's clock stands at the given seconds.
        mPlayer->Play("A");
        RunFor(seconds - kFrameSeconds);
    }

    float X() const { return mPlayer->GetTransform()->LocalPosition().x; }

    Ref<UiAnim> mPlayer;
    std::vector<std::string> mEvents;
};

TEST_F(KeyframeTest, EachModeIsWhereItShouldBeAndEndsWhenItShould) {
    struct Case {
        std::string members;
        double seconds;
        float x;
        bool isDone;
    };
    // The slide covers 100 units a second, so 0.8 s with a delay of 0.5 gives 30. A ping-pong at
    // multiplier 2 needs 0.5 s to go out and then comes back at single speed: after 0.8 s it is at
    // 100 - 30 = 70. Its loop count takes each direction as one loop, so two loops end at 0 after
    // 2 s. A loop count of 0 still plays one round.
    const std::vector<Case> cases{
        {R"("_Mode": "FORWARD_ONESHOT")", 0.3, 30, false},
        {R"("_Mode": "FORWARD_ONESHOT")", 1.1, 100, true},
        {R"("_Delay": 0.5)", 0.8, 30, false},
        {R"("_TimeMultiplier": 2)", 0.3, 60, false},
        {R"("_Mode": "STOP")", 2, 0, false},
        {R"("_Mode": "REVERSE_ONESHOT")", 0.3, 70, false},
        {R"("_Mode": "REVERSE_ONESHOT")", 1.1, 0, true},
        {R"("_Mode": "REVERSE_INFINITE")", 1.4, 65, false},
        {R"("_Mode": "FORWARD_INFINITE")", 1.4, 40, false},
        {R"("_Mode": "FORWARD_INFINITE", "_LoopCount": 3)", 2.5, 47, false},
        {R"("_Mode": "FORWARD_INFINITE", "_LoopCount": 3)", 3.3, 0, true},
        {R"("_Mode": "FORWARD_INFINITE", "_LoopCount": 0)", 1.2, 0, true},
        {R"("_Mode": "PINGPONG", "_TimeMultiplier": 2)", 0.8, 70, false},
        {R"("_Mode": "PINGPONG", "_LoopCount": 2)", 2.3, 0, true},
    };
    for (const auto& [members, seconds, x, isDone] : cases) {
        SCOPED_TRACE(Concat(members, " after ", seconds));
        MakePlayer(members + ", " + kSlide);
        PlayFor(seconds);
        // Seven units are 0.07 s of the slide, which leaves room for the frames a loop spends on
        // turning round.
        EXPECT_NEAR(X(), x, 7);
        // The lower-case name must match too. An entry in STOP mode counts as playing although it
        // does not move.
        EXPECT_EQ(mPlayer->IsPlaying("a"), !isDone);
        // A looping entry reports once, at the end of its last loop and not after each.
        EXPECT_EQ(std::ranges::count(mEvents, "done A"), isDone ? 1 : 0);
        // Without this an unfinished player would run on into the next case: the one left at 2.5 s
        // of three loops would add its own "done A" half a second later.
        engine::DestroyNow(mPlayer->Owner());
    }
}

TEST_F(KeyframeTest, KeysAreSpreadEvenlyAndColourFollowsTheEntrysClock) {
    // Three keys over 2 s make two stretches of 1 s, so x is 5 after 0.5 s and 10 + 50 = 60 after
    // 1.5 s. The colour leaves alpha at 1 during its delay, then reads the entry's clock and not
    // the time since the delay: 1.5 of 2 s gives 0.75, not 0.25.
    MakePlayer(R"("_PositionData": {"_Duration": 2, "_Keys": [[0, 0], [10, 0], [110, 0]]},
                  "_ColorData": {"_Duration": 2, "_Delay": 1, "_Keys": ["#fff0", "#fff"]})");
    const auto group = mPlayer->GetComponent<engine::CanvasGroup>();
    PlayFor(0.5);
    EXPECT_NEAR(X(), 5, 0.01);
    EXPECT_EQ(group->Alpha(), 1);
    RunFor(1);
    EXPECT_NEAR(X(), 60, 0.01);
    EXPECT_NEAR(group->Alpha(), 0.75, 0.01);
}

TEST_F(KeyframeTest, AnEntryEndsOnceOnTheLastKeyOfItsLongestTrack) {
    // The scale track ends at 1.01 + 0.5 = 1.51 s, well after the slide, so at 1.4 s the entry may
    // not have reported yet.
    MakePlayer(kSlide + R"(, "_ScaleData": {"_Duration": 0.5, "_Delay": 1.01, "_Keys": [1, 3]})");
    PlayFor(1.4);
    EXPECT_THAT(mEvents, ElementsAre("start A"));
    RunFor(1);
    EXPECT_THAT(mEvents, ElementsAre("start A", "done A"));
    EXPECT_EQ(mPlayer->GetTransform()->LocalScale(), Vec3(3));
}

TEST_F(KeyframeTest, AOneShotWithNothingToMoveStillEnds) {
    // A single key gives no stretch to move along, so the scale stays at 1 and does not jump to 2,
    // yet the duration still runs out and is reported.
    MakePlayer(R"("_ScaleData": {"_Duration": 0.5, "_Keys": [2]})");
    PlayFor(0.6);
    EXPECT_THAT(mEvents, ElementsAre("start A", "done A"));
    EXPECT_EQ(mPlayer->GetTransform()->LocalScale(), Vec3(1));
}

TEST_F(KeyframeTest, PlayReverseRunsBackReportsOnceAndDestroys) {
    MakePlayer(kSlide + R"(, "_DestroyOnComplete": true)")->PlayReverse("A");
    // The first step is taken inside PlayReverse, so x is already just below the last key without
    // a frame having run.
    EXPECT_GT(X(), 90);
    RunFor(2);
    EXPECT_THAT(mEvents, ElementsAre("start A", "done A"));
    // The reference turns false once the object is destroyed; the events outlive it because the
    // fixture holds them.
    EXPECT_FALSE(mPlayer);
}

TEST_F(KeyframeTest, APingPongStartsForwardsAgainAndItsTracksStayTogether) {
    MakePlayer(kSlide + R"(, "_Mode": "PINGPONG", "_TimeMultiplier": 2,
                           "_RotationData": {"_Duration": 1, "_Keys": [[0, 0, 0], [0, 0, 100]]})");
    PlayFor(0.8);
    // The entry is on its way back when it is played again. Starting forwards from 0 at double
    // speed gives 0.2 * 2 * 100 = 40.
    PlayFor(0.2);
    EXPECT_NEAR(X(), 40, 0.1);
    RunFor(20.3);
    // Both tracks run from 0 to 100, so after many turns any drift between them would show as a
    // difference between angle and x.
    EXPECT_NEAR(mPlayer->GetTransform()->LocalRotation().z, X(), 0.1);
}

TEST_F(KeyframeTest, AnInterruptedEntryJumpsToItsEndWithoutReporting) {
    MakePlayer(kSlide);
    PlayFor(0.5);
    // The call with a second argument compares names exactly, finds no "b" and leaves "A" running.
    mPlayer->Play("b", 0);
    EXPECT_TRUE(mPlayer->IsPlaying("A")) << "only Play(name) ignores case";
    mPlayer->Play("b");
    // Starting "B" puts "A" on its last key at once, and the missing "done A" below shows that
    // this is not reported.
    EXPECT_EQ(X(), 100);
    RunFor(2);
    EXPECT_THAT(mEvents, ElementsAre("start A", "start B", "done B"));

    MakePlayer(kSlide + R"(, "_Mode": "REVERSE_INFINITE")");
    PlayFor(1.5);
    mPlayer->Stop();
    EXPECT_THAT(mEvents, ElementsAre("start A"));
}

TEST_F(KeyframeTest, SilentPlayRaisesOnlyThePlayersEventAndPauseHolds) {
    // This recorder sits on the player's own event, which SilentPlay still raises while the
    // entry's start and done events stay quiet.
    MakePlayer(kSlide)->_OnAnimationDone.Add(Recorder("player "));
    EXPECT_FALSE(mPlayer->SilentPlay("Missing"));
    EXPECT_TRUE(mPlayer->SilentPlay("A"));
    mPlayer->SetIsPaused(true);
    // Two seconds are twice the length of the slide, so an entry that ignored the pause would have
    // reported by now.
    RunFor(2);
    EXPECT_THAT(mEvents, IsEmpty());
    mPlayer->SetIsPaused(false);
    RunFor(2);
    EXPECT_THAT(mEvents, ElementsAre("player A"));
}

TEST_F(KeyframeTest, ADoneListenerHasTheLastWordOnThePose) {
    // The last key must be written before the event is raised and nothing afterwards, or x would
    // end at 100.
    MakePlayer(kSlide)->_OnAnimationDone.Add({this, [this](const auto&, const auto&) {
                                                  mPlayer->GetTransform()->SetLocalPosition({-5, 0, 0});
                                              }});
    PlayFor(1.5);
    EXPECT_EQ(X(), -5);
}

TEST_F(KeyframeTest, OffsetsFollowTheAnchorsAndWorldKeysStayWorldKeys) {
    const auto parent =
        Build(R"({"transform": {"position": [1000, 0], "size": [200, 200]}})")->GetTransform();
    const auto transform = MakePlayer(kSlide, parent)->GetTransform();
    transform->SetAnchors({1, 1}, {1, 1});
    transform->SetAnchoredPosition({7, 0});
    mPlayer->ReInitDefaultPosition("A", true);
    parent->SetSizeDelta({600, 600});
    PlayFor(1.1);
    // Half the parent's new width is 300, the anchored offset is 7 and the last key is 100. A base
    // kept as a fixed local position would still use the old half width of 100 and give 207.
    EXPECT_EQ(X(), 300 + 7 + 100);

    mPlayer->ReInitDefaultPosition("A", false);
    mPlayer->SetPositionKeys("A", {Vec3(0), Vec3(50, 0, 0)}, true, true);
    mPlayer->StopAndResetToEnd("A");
    // The parent stands at x 1000, so a key wrongly read as local would end at 1050.
    EXPECT_EQ(transform->WorldPosition().x, 50);
}

TEST_F(KeyframeTest, APositionTargetLeadsFromHereToTheTargetInEitherSpace) {
    for (const bool useWorldPosition : {false, true}) {
        for (const bool usePositionAsOffset : {true, false}) {
            const auto parent = Build(R"({"transform": {"position": [1000, 0]}})")->GetTransform();
            const auto mover = MakePlayer(kSlide, parent)->GetTransform();
            const auto target = Build(R"({"transform": {"position": [300, 40]}})", parent)->GetTransform();
            // Mover and target share a parent at x 1000, so the way from 100 to 300 is 1100 to
            // 1300 in world space. Both readings must end on the same local position.
            mover->SetLocalPosition({100, 0, 0});
            mPlayer->ReInitDefaultPosition("A", usePositionAsOffset);
            // This call also sets the entry going; no Play follows.
            mPlayer->SetPositionTarget("A", target, useWorldPosition, true);
            RunFor(1.1);
            const auto where = Format("world {0}, offsets {1}", useWorldPosition, usePositionAsOffset);
            EXPECT_EQ(mover->LocalPosition(), Vec3(300, 40, 0)) << where;
            mPlayer->StopAndResetToBeginning("A");
            EXPECT_EQ(mover->LocalPosition(), Vec3(100, 0, 0)) << where;
        }
    }
}

TEST_F(KeyframeTest, LibraryEntriesDoNotShareClocks) {
    // The library must be set up before an object with a _Reference entry is built, since that
    // entry brings no keys of its own.
    UiAnimLibrary::Init();
    const auto spin = [] {
        return Build(R"({"components": {"UiAnim": {"_DefaultAnim": "Spin", "_PlayOnAwake": true,
                         "_Anims": [{"_Name": "spin", "_Reference": true}]}}})")
            ->GetTransform();
    };
    RunFrames();
    const auto early = spin();
    RunFor(0.5);
    const auto late = spin();
    RunFor(0.2);
    // Started 0.5 s apart, the two stay half a turn apart. With a shared clock the difference
    // would be 0.
    EXPECT_NEAR(late->LocalRotation().z - early->LocalRotation().z, 180, 1);

    EXPECT_FALSE(UiAnimLibrary::Exists("Wobble"));
    EXPECT_TRUE(mLog.Contains("Could not find \"Wobble\" in Anim Library"));
}

}  // namespace
}  // namespace QuivaneGames
