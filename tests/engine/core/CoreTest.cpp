/*
 * Checks the engine's foundations: references and delayed destruction, callbacks and events, the
 * log, time, random ranges, the ordered map, curves and files. Tests that need a running engine
 * use the fixture, whose clock moves only as frames run or a test advances it, and whose log
 * records what was reported. The map, curve and file tests need no engine and run as plain tests.
 * A counting key type, hashed by its text, lets the map test measure the work of a lookup instead
 * of its duration.
 */
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

/// A name that counts how often it is compared with another.
struct CountedName {
    bool operator==(const CountedName& other) const {
        ++comparisons;
        return text == other.text;
    }

    std::string text;
    // Shared by all names, so it must be set to zero right before the lookups to be measured.
    static inline int comparisons = 0;
};

}  // namespace
}  // namespace engine

// The specialization has to stand outside the engine namespace and before the first map that uses
// the key. Equal names have equal texts and so equal hashes, as a hashed container requires.
template <>
struct std::hash<engine::CountedName> {
    std::size_t operator()(const engine::CountedName& name) const noexcept {
        return std::hash<std::string>{}(name.text);
    }
};

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Core = test::EngineTest;

// A receiver for callbacks and a target for references; the total shows which calls arrived and
// with what.
struct Counter : Object {
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }
    int total = 0;
};

TEST_F(Core, ReferencesTurnFalseAtTheDestructionStepAndThenThrow) {
    const Ref<Counter> soon = Create<Counter>();
    const Ref<Counter> later = Create<Counter>();
    // Destroy only marks the object, so the reference stays true until the frame reaches its
    // destruction step. The one with a delay of 1 second outlives that frame.
    Destroy(soon);
    Destroy(later, 1);
    EXPECT_TRUE(soon);

    RunFrames();
    EXPECT_FALSE(soon);
    EXPECT_THROW(soon->Add(1), DeadReference);
    EXPECT_TRUE(later);
    RunFor(1.1);
    EXPECT_FALSE(later);
}

TEST_F(Core, CallbacksCompareByReceiverAndFunction) {
    Counter a;
    Counter b;
    const Callback<int> lambda{&a, [](int) {}};
    EXPECT_EQ(Callback<int>(&a, &Counter::Add), Callback<int>(&a, &Counter::Add));
    EXPECT_NE(Callback<int>(&a, &Counter::Add), Callback<int>(&b, &Counter::Add));
    EXPECT_NE(Callback<int>(&a, &Counter::Add), Callback<int>(&a, &Counter::Subtract));
    EXPECT_EQ(lambda, Callback<int>(lambda));
    // A lambda equals its own copy, but another with the same body is a different function.
    EXPECT_NE(lambda, Callback<int>(&a, [](int) {}));
}

TEST_F(Core, ACallbackMayClearItself) {
    Callback<> stored;
    std::string seen;
    // Clearing the callback must not free the captured text while the function still runs. A text
    // of 100 characters is too long for the usual in-place buffer of a string, so a premature
    // release would hit memory of its own.
    stored = {this, [&, text = std::string(100, 'x')] {
                  stored = nullptr;
                  seen = text;
              }};
    stored();
    EXPECT_EQ(seen.size(), 100);
}

TEST_F(Core, AnEventSurvivesListenersThatThrowDieOrFreeIt) {
    auto event = std::make_unique<Event<int>>();
    const Ref<Counter> victim = Create<Counter>();
    Counter survivor;
    // The raw pointer is needed because the reference throws once the object is destroyed. The
    // listener goes on to use its receiver, frees the event that is calling it and throws; the
    // listeners after it must still be dealt with.
    event->Add({victim, [&, self = victim.Get()](int) {
                    DestroyNow(victim);
                    self->Add(1);
                    event.reset();
                    throw std::runtime_error("oops");
                }});
    // Its receiver died during the same Invoke, so it has to be skipped, while the survivor gets
    // its 5.
    event->Add({victim, [](int) { ADD_FAILURE() << "called a dead receiver"; }});
    event->Add({&survivor, &Counter::Add});

    event->Invoke(5);
    EXPECT_EQ(survivor.total, 5);
    EXPECT_THAT(mLog.Problems(), ElementsAre("runtime_error: oops"));
}

TEST_F(Core, ListenersThatLogDoNotFeedEachOtherForEver) {
    Log::AddListener({this, [](const LogEntry& entry) { Log::Info("a" + entry.text); }});
    Log::AddListener({this, [](const LogEntry& entry) { Log::Info("b" + entry.text); }});
    Log::Info("!");
    // An entry does not go back to a listener that had a part in it. "!" yields "a!" and "b!";
    // "a!" goes only to the second listener, giving "ba!", and "b!" only to the first, giving
    // "ab!". Those two carry both letters, so the chain ends.
    EXPECT_THAT(mLog.Texts(LogKind::Info), ElementsAre("!", "a!", "b!", "ba!", "ab!"));
}

TEST_F(Core, EntriesFromOtherThreadsReachListenersWithTheNextFrame) {
    // The join makes sure the entry has been written, so its absence below is due to delivery
    // waiting for a frame.
    std::thread([] { Log::Warning("far away"); }).join();
    EXPECT_FALSE(mLog.Contains("far away"));
    RunFrames();
    EXPECT_TRUE(mLog.Contains("far away"));
}

TEST_F(Core, ScaledTimeFollowsTheScaleAndSkipsStalls) {
    Time::SetScale(0.5F);
    RunFor(2);
    EXPECT_NEAR(Time::Seconds(), 1, 1e-6);
    mClock.Advance(60);
    Runtime::RunFrame();
    // The stall of 60 seconds is capped first and scaled by 0.5 afterwards, while unscaled time
    // takes all of it: 2 + 60.
    EXPECT_FLOAT_EQ(Time::Delta(), Time::kMaxDelta / 2);
    EXPECT_NEAR(Time::UnscaledSeconds(), 62, 1e-6);
}

TEST_F(Core, ForegroundTimeNeitherScalesNorCapsButLeavesTheBackgroundOut) {
    Time::SetScale(0);
    RunFor(2);
    mClock.Advance(60);
    Runtime::RunFrame();
    EXPECT_NEAR(Time::ForegroundSeconds(), 62, 1e-6);
    // The 100 seconds spent paused count for unscaled time only. Foreground time goes from 62 to
    // 62.5, even with the scale at 0.
    Runtime::SetPaused(true);
    mClock.Advance(100);
    Runtime::SetPaused(false);
    mClock.Advance(0.5);
    Runtime::RunFrame();
    EXPECT_NEAR(Time::ForegroundSeconds(), 62.5, 1e-6) << "only the time since the return";
    EXPECT_NEAR(Time::UnscaledSeconds(), 162.5, 1e-6);
}

TEST_F(Core, RandomRangesCoverTheirValuesAndNoOthers) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(Random::Range(-1, 3));
    }
    // The upper bound is left out, except that an empty range such as 4 to 4 gives its lower
    // bound.
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1, 2));
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(OrderedMap, FindsAKeyAmongThousandsAtOnceAndKeepsItsOrderThroughErases) {
    OrderedMap<CountedName, int> map;
    constexpr int kCount = 10'000;
    for (int number = 0; number < kCount; ++number) {
        map.emplace({std::to_string(number)}, number);
    }
    CountedName::comparisons = 0;
    for (const char* name : {"0", "5000", "9999", "none"}) {
        // The right side is made a string so that the texts are compared and not the pointers.
        EXPECT_EQ(map.contains({name}), name != std::string("none")) << name;
    }
    // Two comparisons per lookup on average; a search from the front would need thousands.
    EXPECT_LE(CountedName::comparisons, 8);

    EXPECT_EQ(map.erase({"1"}), 1U);
    // With "1" gone this removes "0", so "2" leads. Assigning to "2" keeps its place, and "new"
    // goes to the end: 10000 - 2 + 1 entries.
    map.erase(map.begin());
    map.insert_or_assign({"2"}, -2);
    map[{"new"}] = 1;
    EXPECT_EQ(map.size(), kCount - 1U);
    EXPECT_EQ(map.begin()->first.text, "2");
    EXPECT_EQ(map.begin()->second, -2);
    EXPECT_EQ(std::prev(map.end())->first.text, "new");
    EXPECT_EQ(map.at({"9999"}), 9999);
    EXPECT_EQ(map.find({"3"}) - map.begin(), 1);
    EXPECT_FALSE(map.contains({"0"}) || map.contains({"1"}));
    EXPECT_FALSE(map.emplace({"3"}, 0).second);
    EXPECT_EQ(map.at({"3"}), 3);
}

TEST(Curve, InterpolatesBetweenKeysAndHoldsBeyondThem) {
    const Curve line = Curve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.Evaluate(0), 10);
    // A quarter of the way from 1 to 3, so a quarter of the way from 10 to 20.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5F), 12.5F);
    EXPECT_FLOAT_EQ(line.Evaluate(9), 20);
    EXPECT_FLOAT_EQ(Curve::Named("EaseIn")->Evaluate(0.5F), 0.125F);
    EXPECT_GT(Curve::Named("BackOut")->Evaluate(0.6F), 1);
}

TEST(Files, WritingReplacesWholeAndFailuresNameTheFile) {
    // The process number keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::path(testing::TempDir()) / ("files-" + std::to_string(getpid()));
    Files::Write(folder / "deep/a.txt", "a long first text");
    // The shorter text would show any rest of the longer one.
    Files::Write(folder / "deep/a.txt", "second");
    EXPECT_EQ(Files::ReadText(folder / "deep/a.txt"), "second");
    EXPECT_THAT([&] { Files::Write(folder / "deep", "x"); },
                testing::ThrowsMessage<FileError>(HasSubstr("deep")));
    EXPECT_THROW(Files::Read(folder / "deep"), FileError);
    for (const char* name : {"../x", "a/../../x", "/etc/passwd"}) {
        EXPECT_THROW(Files::Inside(folder, name), FileError) << name;
    }
    // Three entries are the folder, "deep" and "a.txt"; a fourth would be a leftover.
    EXPECT_EQ(std::filesystem::remove_all(folder), 3) << "a temporary file was left behind";
}

}  // namespace
}  // namespace engine
