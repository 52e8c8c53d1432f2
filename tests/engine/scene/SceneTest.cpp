/*
 * Runs whole frames of the engine and compares the lines that a scripted component wrote to one
 * shared trace with the exact order expected. A test builds objects from JSON or with Make, plants
 * code in a Probe under the name of a hook, runs frames and then drains the trace with Take. What
 * one step leaves in the trace shows up in the next Take, so set-up noise has to be drained before
 * the part under test. Errors that the engine logs instead of throwing are read from mLog.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/SceneData.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Global rather than a member of Probe, because lines such as "a destroy" are read after their
// component is gone, and because one list shows the order between different objects.
std::vector<std::string> trace;

enum class Mood { Unset = -1, Calm, Wild };

struct Step {
    static void Describe(Type<Step>& type) {
        type.Field("target", &Step::target).Field("curve", &Step::curve);
    }

    Ref<Transform> target;
    Curve curve;
};

/// Writes each hook to the trace and lets a test put code into it.
class Probe : public Component {
public:
    // These strings are what scene data, Send and CallAfter look up, so renaming one breaks the
    // JSON and the calls below. A name that is not listed is an error there: "mod" is reported as
    // no field of Probe.
    static void Describe(Type<Probe>& type) {
        type.Extends<Component>()
            .Field("mood", &Probe::mood)
            .Field("peer", &Probe::peer)
            .Field("steps", &Probe::steps)
            .Field("done", &Probe::done)
            .Method("Note", &Probe::Note)
            .Method("Tick", &Probe::Tick);
    }

    // The line is written before the action runs, so the trace shows the hook even if its action
    // throws. The action comes last because it may destroy this very probe, and Note uses no
    // member after it.
    void Note(const std::string& what) {
        trace.push_back(Name() + " " + what);
        if (actions.contains(what)) {
            actions[what]();
        }
    }
    void Tick() { Note("tick"); }

    // The caller picks the first pause, while the second is one frame, so "after" comes no earlier
    // than the frame following "between". Both Notes can run planted code in the middle of the
    // routine.
    Routine Steps(Wait wait) {
        Note("before");
        co_await wait;
        Note("between");
        co_await NextFrame();
        Note("after");
    }
    // Steps has to finish before the operation is looked at. An exception from Steps leaves
    // through the first co_await, so "outer" is then not written. Only the pointer is held, so the
    // operation must outlive the routine.
    Routine Outer(const Operation* operation) {
        co_await Steps(NextFrame());
        co_await operation;
        Note("outer");
    }

    Mood mood = Mood::Unset;
    Ref<Probe> peer;
    std::vector<Step> steps;
    Event<std::string> done;
    // Keyed by the text given to Note. An entry stays until it is replaced, so it runs again
    // whenever that text is noted.
    std::map<std::string, std::function<void()>> actions;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        // Updates stay out of the trace unless a test plants an action for them, even an empty
        // one. Otherwise each frame would add a line and the exact lists below could not hold.
        if (actions.contains("update")) {
            Note("update");
        }
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
};

class SceneTest : public test::EngineTest {
protected:
    // Scene data names components by class, so Probe has to be registered before the first Build;
    // an unknown name fails with "no such class".
    SceneTest() { RegisterType<Probe>(); }

    static std::vector<std::string> Take() { return std::exchange(trace, {}); }

    // Runs the probe past its create, enable and start hooks and throws those lines away, so that
    // a test's first Take begins with its own events.
    Ref<Probe> Started(std::string name) {
        Ref<Probe> probe = Make<Probe>(std::move(name));
        RunFrames();
        Take();
        return probe;
    }
};

TEST_F(SceneTest, ATreeWakesDepthFirstAndAnInactiveObjectWhenActivated) {
    const auto root = Build(R"({"name": "a", "components": {"Probe": {}}, "children": [
        {"name": "b", "active": false, "components": {"Probe": {}}},
        {"name": "c", "components": {"Probe": {"enabled": false}}}]})");
    RunFrames(2);
    // The object b is inactive, so none of its hooks run yet. The component on c is disabled but
    // its object is active, so it is created without being enabled or started.
    EXPECT_THAT(Take(), ElementsAre("a create", "a enable", "c create", "a start"));

    // Activation runs create and enable at once, without waiting for a frame; start is missing
    // because no frame follows.
    root->GetTransform()->Find("b")->Owner()->SetActive(true);
    Runtime::SetPaused(true);
    // The second call changes nothing, so each probe hears of the pause once. The disabled c hears
    // of it too, and b comes last although it stands before c in the tree, as it woke later.
    Runtime::SetPaused(true);
    EXPECT_THAT(Take(), ElementsAre("b create", "b enable", "a pause", "c pause", "b pause"));

    // The whole tree is disabled before the first object is destroyed, so a disable hook can still
    // use its relatives. There is no "c disable", because c was never enabled.
    DestroyNow(root);
    EXPECT_THAT(Take(), ElementsAre("a disable", "b disable", "a destroy", "b destroy", "c destroy"));
    EXPECT_THAT(Scene::Roots(), IsEmpty());
}

TEST_F(SceneTest, AnObjectMayBeDestroyedFromInsideAnyOfItsHooks) {
    for (const char* hook :
         {"create", "enable", "start", "update", "before", "between", "tick", "disable", "destroy"}) {
        // Under a template the child's hooks do not run until Scene::Add. That leaves time to
        // plant the action, without which the "create" and "enable" cases could not be tested.
        const auto parent = SceneObject::MakeTemplate("parent");
        const auto probe = SceneObject::Make("child", parent->GetTransform())->AddComponent<Probe>();
        // Destroys the parent, and the child with it, while the child's own hook is still on the
        // call stack.
        probe->actions[hook] = [&] { DestroyNow(parent); };
        Scene::Add(parent);
        // In the "create" and "enable" cases the probe is already gone when Add returns, and the
        // reference tests false.
        if (probe) {
            probe->CallAfter("Tick", 0);
            probe->StartRoutine(probe->Steps(NextFrame()));
        }
        RunFrames();
        // Sets off the "disable" and "destroy" cases, in which the action then destroys the parent
        // in the middle of the child's own destruction. In the other cases the probe is gone by
        // now and null is passed.
        DestroyNow(probe ? probe->Owner() : nullptr);
        RunFrames(2);

        EXPECT_FALSE(parent) << hook;
        // A nested or repeated destruction must not run the hook twice, and the next check shows
        // that no hook follows it.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "child destroy"), 1) << hook;
        EXPECT_EQ(Take().back(), "child destroy") << hook;
    }
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(SceneTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    const auto first = Started("first");
    const auto second = Started("second");
    first->actions["update"] = [] { throw std::runtime_error("bad frame"); };
    // The empty action only makes the update visible, to prove that the second probe still had its
    // turn in the frame in which the first one threw.
    second->actions["update"] = [] {};
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("first update", "second update"));
    EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr("bad frame")));
}

TEST_F(SceneTest, RoutinesWaitInScaledOrRealTime) {
    const auto scaled = Started("scaled");
    const auto real = Started("real");
    Time::SetScale(0.5F);
    scaled->StartRoutine(scaled->Steps(WaitSeconds(0.5F)));
    real->StartRoutine(real->Steps(WaitRealSeconds(0.5F)));
    // The counts fit frames of a thirtieth of a second. The real wait of 0.5 s ends at frame 15;
    // the scaled one runs at half speed, takes a whole second and ends at frame 30, which is 14 +
    // 15 + 1.
    RunFrames(14);
    EXPECT_THAT(Take(), ElementsAre("scaled before", "real before"));
    RunFrames(15);
    EXPECT_THAT(Take(), ElementsAre("real between", "real after"));
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("scaled between"));
}

TEST_F(SceneTest, RoutinesNestWaitForOperationsAndPassExceptionsOutwards) {
    struct Request : Operation {
        bool IsDone() const override { return done; }
        bool done = false;
    } request;
    const auto probe = Started("p");
    const RoutineHandle handle = probe->StartRoutine(probe->Outer(&request));
    // Five frames are more than Steps needs, so the missing "p outer" shows that the routine is
    // held up by the operation alone.
    RunFrames(5);
    EXPECT_THAT(Take(), ElementsAre("p before", "p between", "p after"));
    request.done = true;
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("p outer"));
    EXPECT_FALSE(handle.IsRunning());

    // The request is done by now, so only the exception can keep "p outer" away. It is thrown in
    // the inner routine, ends the outer one as well and is logged once.
    probe->actions["between"] = [] { throw std::runtime_error("inner"); };
    probe->StartRoutine(probe->Outer(&request));
    RunFrames(5);
    EXPECT_THAT(Take(), ElementsAre("p before", "p between"));
    EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr("inner")));
}

TEST_F(SceneTest, RoutinesEndWhenStoppedOrDeactivatedButNotWhenDisabled) {
    const auto probe = Started("p");
    RoutineHandle handle;
    // Pairs an interruption with whether the routine still reaches "after". The handle is captured
    // by reference because it is assigned only later, in the loop. Switching the object off and on
    // again ends the routine for good, whereas disabling the component leaves it running.
    const std::vector<std::pair<std::function<void()>, bool>> cases{
        {[&] { handle.Stop(); }, false},
        {[&] { probe->StopAllRoutines(); }, false},
        {[&] { probe->Owner()->SetActive(false), probe->Owner()->SetActive(true); }, false},
        {[&] { probe->SetEnabled(false); }, true},
    };
    for (const auto& [interruption, finishes] : cases) {
        // Planted under "between", so the interruption comes from inside the routine that it is
        // meant to end.
        probe->actions["between"] = interruption;
        handle = probe->StartRoutine(probe->Steps(EndOfFrame()));
        RunFrames(3);
        // Only the last line counts, since some interruptions add enable and disable lines of
        // their own.
        EXPECT_EQ(Take().back() == "p after", finishes);
    }
}

// A routine that is a member function works on its owner, and destructors of its locals may too,
// so the routine has to be unwound before the owner's memory goes. "freed" is expected while the
// worker variable is still in scope, so that handle does not keep the component alive.
TEST_F(SceneTest, ARoutinesLocalsGoBeforeTheMemoryOfItsOwner) {
    struct Worker : Component {
        ~Worker() override { trace.emplace_back("freed"); }

        Routine Work() {
            // A shared_ptr made with a deleter calls it even for a null pointer, which a
            // unique_ptr would not do. The line is therefore written when the routine's locals are
            // destroyed.
            const std::shared_ptr<void> guard(nullptr, [](void*) { trace.emplace_back("unwound"); });
            co_await EndOfFrame();
            Destroy(Owner());
            // The routine is still suspended here when its owner goes, so its locals are released
            // by the teardown and not by reaching the end.
            co_await NextFrame();
        }
    };
    const auto worker = Make<Worker>();
    worker->StartRoutine(worker->Work());
    RunFrames(2);
    EXPECT_THAT(Take(), ElementsAre("unwound", "freed"));
}

TEST_F(SceneTest, SiblingsKeepTheOrderGivenAndAnObjectOnItsWayOutCannotRejoinThem) {
    struct Sorter : Component {
        void OnChildrenChanged() override {
            // The reference is emptied before the move, so a further call of this hook caused by
            // the move itself finds nothing left to do.
            if (const Ref<Transform> child = std::exchange(raised, nullptr)) {
                child->SetAsLastSibling();
            }
        }
        Ref<Transform> raised;
    };
    const auto parent =
        Build(R"({"children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]})")->GetTransform();
    // From a, b, c the first move gives b, c, a. The index -5 is taken as 0, which gives c, b, a.
    parent->Find("a")->SetAsLastSibling();
    parent->Find("c")->SetSiblingIndex(-5);
    EXPECT_EQ(parent->Child(0)->Name() + parent->Child(1)->Name() + parent->Child(2)->Name(), "cba");

    parent->Owner()->AddComponent<Sorter>()->raised = parent->Child(0);
    // Removing c calls the Sorter's hook, which tries to put c back as the last child. The count
    // of 2 shows that it stays out, and the single object among roots and templates shows that it
    // did not end up there either.
    DestroyNow(parent->Child(0)->Owner());
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(Scene::Roots().size() + Scene::Templates().size(), 1U);
}

TEST_F(SceneTest, DelayedCallsRepeatWhileInactiveUntilCancelled) {
    const auto probe = Started("p");
    probe->Owner()->SetActive(false);
    // The first call comes after 0.5 s and the others 1 s apart: at 0.5, 1.5 and 2.5. The
    // cancellation at 3 comes before the fourth at 3.5, hence three ticks in ten seconds.
    probe->CallRepeating("Tick", 0.5F, 1);
    probe->CallAfter({probe, [&] { probe->CancelCalls("Tick"); }}, 3);
    RunFor(10);
    EXPECT_THAT(Take(), ElementsAre("p disable", "p tick", "p tick", "p tick"));
    EXPECT_FALSE(probe->HasPendingCall("Tick"));
}

TEST_F(SceneTest, MessagesReachActiveObjectsInTheirDirection) {
    // The innermost list also holds an inactive object with a Probe, which must not hear the
    // message sent down.
    Build(
        R"({"name": "a", "components": {"Probe": {}}, "children": [{"name": "b", "components": {"Probe": {}},
        "children": [{"name": "c", "components": {"Probe": {}}}, {"active": false, "components": {"Probe": {}}}]}]})");
    const auto middle = Scene::Find("b");
    Take();
    // Both directions begin with the sender: down goes on to c, up goes on to a.
    middle->Send("Note", "down", Reach::Down);
    middle->Send("Note", "up", Reach::Up);
    middle->Send("Nothing", {}, Reach::Self, Receiver::Optional);
    EXPECT_THAT(Take(), ElementsAre("b down", "c down", "b up", "a up"));
    EXPECT_THAT(mLog.Problems(), IsEmpty());
    // Without Receiver::Optional a message that nobody takes is a problem, and so is the number 42
    // for a method that takes a string. That makes the two entries counted below.
    middle->Send("Nothing");
    middle->Send("Note", 42);
    EXPECT_EQ(mLog.Problems().size(), 2);
}

TEST_F(SceneTest, AClonePointsIntoItselfAndKeepsOutsideReferences) {
    // Holds references of both kinds: "face" lies inside the card that gets cloned,
    // "/root/outside" does not. The first listener of done passes on the argument of Invoke, while
    // the second has a fixed argument of its own, false.
    const auto root = Build(R"({"name": "root", "children": [{"name": "outside"},
        {"name": "card", "components": {"Probe": {"mood": "Wild", "peer": "face", "done": ["#face:Note",
            {"target": "face", "method": "SetActive", "argument": false}],
            "steps": [{"target": "face", "curve": [[0, 0], [2, 4]]}, {"target": "/root/outside"}]}},
         "children": [{"name": "face", "components": {"Probe": {}}}]}]})");
    const auto original = root->GetComponentInChildren<Probe>();
    const auto copy = Clone(original, root->GetTransform());
    const auto face = copy->GetTransform()->Child(0);

    EXPECT_EQ(copy->mood, Mood::Wild);
    EXPECT_EQ(copy->peer->GetTransform(), face);
    EXPECT_EQ(copy->steps[0].target, face);
    // The curve is a straight line from (0, 0) to (2, 4), so at 0.5 it is 0.5 * 4 / 2 = 1.
    EXPECT_FLOAT_EQ(copy->steps[0].curve.Evaluate(0.5F), 1);
    EXPECT_EQ(copy->steps[1].target, original->steps[1].target);
    Take();
    copy->done.Invoke("hello");
    EXPECT_THAT(Take(), ElementsAre("face hello", "face disable"));
    // The copy's event switched off the copy's face. Had the listener kept its old target, the
    // original's face would have stopped instead.
    EXPECT_TRUE(original->peer->IsRunning());
}

TEST_F(SceneTest, WrongSceneDataNamesThePlaceAndLeavesNothingBehind) {
    // Each pair holds members to put into the object b and a part of the message they must cause.
    // 1e300 and -1e39 fit a double but not a float, which ends near 3.4e38.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"("components": {"Prob": {}})", "a/b.components.Prob: no such class"},
        {R"("components": {"Probe": {"mod": 1}})", "a/b@Probe.mod: Probe has no such field"},
        {R"("components": {"Probe": {"mood": "Sad"}})", "not one of Unset, Calm, Wild"},
        {R"("components": {"Probe": {"peer": ".."}})", "\"..\" has no Probe"},
        {R"("components": {"Probe": {"steps": [{"target": "c"}]}})",
         "steps[0].target: there is nothing at \"c\""},
        {R"("components": {"Probe": {"done": ".:Not"}})", "has a method Not"},
        {R"("transform": {"size": "big"})", "a/b.transform.size: expected a list"},
        {R"("transform": {"size": [2, 1e300]})", "a/b.transform.size[1]: 1e+300 is too large a number"},
        {R"("transform": {"size": -1e39})", "a/b.transform.size: -1e+39 is too large a number"},
        {R"("activ": true)", "a/b.activ"},
    };
    for (const auto& [members, complaint] : cases) {
        // The text before the gap ends in a comma, so the members must not be empty or the JSON
        // itself would be broken.
        const std::string json = R"({"name": "a", "children": [{"name": "b", )" + members + "}]}";
        EXPECT_THAT([&] { Build(json); }, testing::ThrowsMessage<DataError>(HasSubstr(complaint)));
    }
    // The object a was sound in each case, yet it must not outlive the failure of its child.
    EXPECT_THAT(AllObjects(), IsEmpty());
}

TEST_F(SceneTest, OpeningASceneReplacesAllButTheKeptObjects) {
    const auto kept = Started("kept");
    const auto old = Started("old");
    Scene::KeepAcrossScenes(kept->Owner());
    // Opening passes the scene's name to its listeners, so Note writes "kept level". That it comes
    // last shows that the new objects are awake before the listeners are told.
    Scene::Opened().Add({kept, &Probe::Note});
    const auto data = nlohmann::ordered_json::parse(R"([{"name": "new", "components": {"Probe": {}}}])");
    Scene::Open("level", SceneData::BuildScene(data, "level", nullptr));
    EXPECT_THAT(Take(), ElementsAre("old disable", "old destroy", "new create", "new enable", "kept level"));
    EXPECT_EQ(Scene::FindAll<Probe>().size(), 2);
}

// Reads only x and y, so it takes vectors of two or three components. The tolerance absorbs the
// rounding of rotated positions.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 1e-3 && std::abs(arg.y - y) < 1e-3;
}

TEST_F(SceneTest, RectanglesFollowTheirAnchorsAndTheWorldTheirParents) {
    // The insets run left, top, right, bottom, so the panel measures 200 - 10 - 30 = 160 by 100 -
    // 20 - 40 = 40. Its top right corner is at (100 - 30, 50 - 20) = (70, 30) from the root's
    // centre; doubled and turned by 90 degrees that is (-60, 140).
    const auto root = Build(R"({"transform": {"size": [200, 100], "rotation": 90, "scale": 2}, "children": [
        {"transform": {"inset": [10, 20, 30, 40]}, "children": [{"transform": {"anchor": "top-right"}}]}]})")
                          ->GetTransform();
    const auto panel = root->Child(0);
    const auto corner = panel->Child(0);
    EXPECT_THAT(panel->Size(), IsAt(160, 40));
    EXPECT_THAT(corner->WorldPosition(), IsAt(-60, 140));

    // Half the width is now 200, so the corner moves to x = 170 in the root, which is 340 in the
    // world.
    root->SetSize({400, 100});
    EXPECT_THAT(corner->WorldPosition(), IsAt(-60, 340));

    // Leaving the parent keeps the place in the world, so the panel takes the root's 90 degrees
    // into its own rotation.
    panel->SetParent(nullptr);
    EXPECT_THAT(corner->WorldPosition(), IsAt(-60, 340));
    EXPECT_NEAR(panel->LocalRotation().z, 90, 1e-3);
    // The corner is a child of the panel, so this would close a ring in the tree.
    EXPECT_THROW(panel->SetParent(corner), std::logic_error);

    const auto revision = Scene::Revision();
    panel->SetLocalScale(panel->LocalScale());
    panel->SetAnchoredPosition(panel->AnchoredPosition());
    EXPECT_EQ(Scene::Revision(), revision) << "setting what is set already must not cause a redraw";
}

}  // namespace
}  // namespace engine
