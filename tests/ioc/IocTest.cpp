/*
 * Checks how a dispatched signal reaches its listeners and then runs the command chain bound to
 * it. The commands here append letters to one shared trace, so an expected string shows both which
 * steps ran and in what order. WithFlow clears the trace, binds a chain to SigGo and returns that
 * signal for the test to dispatch. Commands that wait put themselves in a static list, through
 * which a test releases or aborts them later, even after a newer dispatch has restarted the chain.
 */
#include "ioc/QVModel.h"
#include "support/EngineTest.h"
#include "support/TestBindings.h"

namespace QuivaneGames {
namespace {

using test::TestBindings;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Ioc = test::EngineTest;

std::string trace;

struct SigGo : Signal<int, std::string, int> {};
struct SigNext : Signal<> {};
struct SigOther : Signal<> {};

struct Model : QVModel {
    InjectSignal<SigGo> mSigGo{this};
    InjectSignal<SigOther> mSigOther{this};
    // Members are initialised in order of declaration, so this must stay below mSigGo to record
    // whether it was already injected.
    bool injectedInConstructor = static_cast<bool>(mSigGo);
};

template <char Letter>
struct CmdQuick : Command {
    void Execute() override {
        trace += Letter;
        // The base call ends the step and lets the chain go on within the same dispatch; CmdWait
        // leaves it out and so holds the chain until Release.
        Command::Execute();
    }
};

struct CmdFail : Command {
    void Execute() override {
        trace += 'x';
        Abort();
    }
};

struct CmdWait : Command {
    using Command::Release;
    // Holds the executed instances in order of execution, across chains and dispatches. No test
    // here empties it, so one that counts from index 0 needs a process in which no CmdWait has run
    // before. An entry reads as null once its instance is destroyed.
    static inline std::vector<engine::Ref<CmdWait>> runs;

    void Execute() override {
        trace += *mText + std::to_string(*mNumber);
        runs.emplace_back(this);
    }

    // SigGo carries two ints, and the last one arrives here: Dispatch(1, "w", 2) adds "w2" to the
    // trace.
    InjectParameter<int> mNumber{this};
    InjectParameter<std::string> mText{this};
    // SigGo has no double, and an optional parameter must cause no logged problem over that.
    InjectParameterOptional<double> mAbsent{this};
};

struct CmdFailLater : CmdWait {
    using Command::Abort;
};

engine::Ref<SigGo> WithFlow(const std::function<void(ICommandBinder&)>& flow) {
    trace.clear();
    const auto bindings = TestBindings::Start([&](TestBindings& b) {
        b.BindSignals<SigGo, SigNext>();
        // Makes a dispatch of SigNext visible in the trace as '>'.
        b.On<SigNext>().Do<CmdQuick<'>'>>();
        flow(b.On<SigGo>());
    });
    return bindings->GetSignal<SigGo>();
}

TEST_F(Ioc, ADispatchCallsASnapshotOfLivingListenersAndThenTheCommands) {
    const auto go = WithFlow([](ICommandBinder& on) { on.Do<CmdQuick<'c'>>(); });
    const auto note = [&](engine::Object* receiver, char letter) {
        return SigGo::Listener{receiver, [letter](int, const std::string&, int) { trace += letter; }};
    };
    const auto dying = engine::Create<engine::Object>();
    const auto twice = note(this, 't');
    // Runs first, and changes the list while it is being called. The first dispatch still makes
    // both 't' calls from its snapshot, skips the destroyed receiver and ends with the command:
    // "ttc". One registration of twice is gone by the second dispatch, which gives "tc". The muted
    // third adds nothing, and the listener without a receiver is not called at all.
    go->AddListener({this, [&](int, const std::string&, int) {
                         go->RemoveListener(twice);
                         engine::DestroyNow(dying);
                     }});
    go->AddListener(twice);
    go->AddListener(note(dying.Get(), 'd'));
    go->AddListener({engine::kNoReceiver, [](int, const std::string&, int) { trace += 'f'; }});
    go->AddListener(twice);

    go->Dispatch(0, "", 0);
    go->Dispatch(0, "", 0);
    go->Mute();
    go->Dispatch(0, "", 0);
    EXPECT_EQ(trace, "ttctc");
}

TEST_F(Ioc, ATracedSignalTellsWhomItCallsAndWhomItSkips) {
    SigGo traced;
    SigNext silent;
    const auto dying = engine::Create<engine::Object>();
    traced.EnableDebugLogs();
    traced.AddListener({this, [](auto...) {}});
    traced.AddListener({dying, [](auto...) {}});
    silent.AddListener({this, [] {}});
    // The dead receiver still counts among the two listeners, but its call turns into a warning,
    // which leaves a single "Invoking" line.
    engine::DestroyNow(dying);
    traced.Dispatch(0, "", 0);
    silent.Dispatch();

    using testing::MatchesRegex;
    EXPECT_THAT(mLog.Texts(engine::LogKind::Info),
                ElementsAre(MatchesRegex("AddListener<3>: .*SigGo -> .*, Listeners: 1"),
                            MatchesRegex("AddListener<3>: .*, Listeners: 2"),
                            MatchesRegex("Dispatch<3> .*SigGo has 2 listeners"),
                            MatchesRegex("Dispatch<3> Invoking :.*")));
    EXPECT_THAT(mLog.Texts(engine::LogKind::Warning), ElementsAre(HasSubstr("SigGo:Target object is null")));
}

TEST_F(Ioc, FlowsRunAsTheirChainsSay) {
    using A = CmdQuick<'a'>;
    using B = CmdQuick<'b'>;
    const auto ends = [](ICommandBinder& on) {
        on.OnFinish<CmdQuick<'.'>>().OnAbort<CmdQuick<'!'>>().Dispatch<SigNext>();
    };
    // The strings cover two dispatches. An abort skips the remaining steps and runs '!' instead of
    // '.', yet SigNext still goes out: "x!>". In the parallel chain b does not wait for CmdWait,
    // but neither '.' nor '>' follows, as CmdWait is not released. Undo takes out both a steps,
    // and a chain without commands sends its two signals without running the OnFinish command.
    // Muting SigNext removes the '>', while SigGo, muted and unmuted in one chain, still works the
    // second time.
    const std::vector<std::pair<std::function<void(ICommandBinder&)>, std::string>> twoDispatches{
        {[&](ICommandBinder& on) { ends(on.Do<A>().Do<B>()); }, "ab.>ab.>"},
        {[&](ICommandBinder& on) { ends(on.Do<CmdFail>().Do<B>()); }, "x!>x!>"},
        {[&](ICommandBinder& on) { ends(on.Do<CmdFail>().Do<B>().ContinueOnAbort()); }, "xb.>xb.>"},
        {[&](ICommandBinder& on) { ends(on.Do<CmdWait>().Do<B>().ExecuteParallel()); }, "w2bw2b"},
        {[&](ICommandBinder& on) { ends(on.Do<A>().Once()); }, "a.>"},
        {[&](ICommandBinder& on) { ends(on.Do<A>().Once().DoNotPool()); }, "a.>a.>"},
        {[&](ICommandBinder& on) { on.Do<A>().Do<B>().Do<A>().Undo<A>(); }, "bb"},
        {[&](ICommandBinder& on) { ends(on.Dispatch<SigNext>()); }, ">>>>"},
        {[&](ICommandBinder& on) { ends(on.Do<A>().Mute<SigNext>().Mute<SigGo>().UnMute<SigGo>()); }, "a.a."},
    };
    for (const auto& [flow, expected] : twoDispatches) {
        const auto go = WithFlow(flow);
        go->Dispatch(1, "w", 2);
        go->Dispatch(1, "w", 2);
        EXPECT_EQ(trace, expected);
    }
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(Ioc, ASecondDispatchRestartsTheRunAndALateReleaseIsHarmless) {
    const auto go = WithFlow(
        [](ICommandBinder& on) { on.Do<CmdWait>().Do<CmdWait>().Do<CmdWait>().OnFinish<CmdQuick<'.'>>(); });
    go->Dispatch(0, "a", 1);
    CmdWait::runs[0]->Release();
    go->Dispatch(0, "b", 2);
    CmdWait::runs[1]->Release();  // the first run's second step: the new run still waits for its first
    EXPECT_EQ(trace, "a1a1b2");
    // A release starts the next step, which appends to the list, so the size is read anew and no
    // iterator is held.
    for (std::size_t run = 2; run < CmdWait::runs.size(); ++run) {
        CmdWait::runs[run]->Release();
    }
    EXPECT_EQ(trace, "a1a1b2b2b2.");
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(Ioc, ARestartedRunThatReachesTheStepTheFirstRunWaitsOnGetsAnInstanceOfItsOwn) {
    const auto go = WithFlow(
        [](ICommandBinder& on) { on.Do<CmdWait>().Do<CmdWait>().Do<CmdWait>().OnFinish<CmdQuick<'.'>>(); });
    go->Dispatch(0, "a", 1);
    CmdWait::runs[0]->Release();
    go->Dispatch(0, "b", 2);
    CmdWait::runs[2]->Release();  // the new run reaches the second step, which the first run still waits on
    ASSERT_EQ(CmdWait::runs.size(), 4);
    EXPECT_NE(CmdWait::runs[3], CmdWait::runs[1]);
    CmdWait::runs[1]->Release();  // the first run's late release
    EXPECT_EQ(trace, "a1a1b2b2") << "the new run waits for its own second step";
    CmdWait::runs[3]->Release();
    CmdWait::runs[4]->Release();
    EXPECT_EQ(trace, "a1a1b2b2b2.");

    // Entries 0 and 1 belong to the first run and 2 to 4 to the second, so this run fills 5 to 7,
    // and 6 is its second step.
    go->Dispatch(0, "c", 3);
    for (std::size_t run = 5; run < CmdWait::runs.size(); ++run) {
        CmdWait::runs[run]->Release();
    }
    EXPECT_EQ(trace, "a1a1b2b2b2.c3c3c3.");
    EXPECT_EQ(CmdWait::runs[6], CmdWait::runs[3]) << "the second step's instance is now the new one";
    RunFrames();
    EXPECT_FALSE(CmdWait::runs[1]) << "the replaced instance is gone once it has finished";
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(Ioc, ALateAbortOfARestartedRunIsIgnored) {
    const auto go = WithFlow([](ICommandBinder& on) {
        on.Do<CmdWait>().Do<CmdFailLater>().Do<CmdWait>().OnFinish<CmdQuick<'.'>>().OnAbort<CmdQuick<'!'>>();
    });
    go->Dispatch(0, "a", 1);
    CmdWait::runs[0]->Release();
    go->Dispatch(0, "b", 2);
    // Entry 1 is the first run's second step, the only CmdFailLater so far, which is what makes
    // the cast valid.
    static_cast<CmdFailLater&>(*CmdWait::runs[1]).Abort();
    EXPECT_EQ(trace, "a1a1b2") << "the new run neither failed nor moved on";
    for (std::size_t run = 2; run < CmdWait::runs.size(); ++run) {
        CmdWait::runs[run]->Release();
    }
    EXPECT_EQ(trace, "a1a1b2b2b2.");
}

TEST_F(Ioc, UnpooledRunsOverlapAndCleanUpAfterThemselves) {
    const auto go = WithFlow([](ICommandBinder& on) { on.Do<CmdWait>().Do<CmdWait>().DoNotPool(); });
    go->Dispatch(0, "a", 1);
    go->Dispatch(0, "b", 2);
    // Entries 0 and 1 are the first steps of a and b. Releasing 1 starts b's second step as entry
    // 2, and releasing 0 starts a's as entry 3; hence "a1b2b2a1".
    for (const int run : {1, 0, 2, 3}) {
        RunFrames();
        CmdWait::runs[run]->Release();
    }
    RunFrames();
    EXPECT_EQ(trace, "a1b2b2a1");
    EXPECT_THAT(CmdWait::runs, testing::Each(nullptr));
}

TEST_F(Ioc, MistakesInAChainAreReportedAndSkipped) {
    TestBindings::Start([](TestBindings& b) {
        b.BindSignal<SigGo>();
        // SigNext is not bound, so both On and Do report a problem. On the next line Once comes
        // before any command, and Dispatch names the same unbound signal.
        b.On<SigNext>().Do<CmdFail>();
        b.On<SigGo>().Once().Dispatch<SigNext>();
    });
    EXPECT_THAT(
        mLog.Problems(),
        ElementsAre(HasSubstr("No binding found for QuivaneGames."), HasSubstr("Current Signal is null"),
                    HasSubstr("before calling Once"), HasSubstr("must be bind before")));
}

TEST_F(Ioc, AModelSeesOnlyEarlierBindings) {
    engine::Ref<Model> model;
    TestBindings::Start([&](TestBindings& b) {
        b.BindSignal<SigGo>();
        model = b.BindModel<Model>();
        b.BindSignal<SigOther>();
    });
    EXPECT_TRUE(model->injectedInConstructor);
    // SigOther was bound after the model was built, so its injection stayed empty, and using it
    // throws.
    EXPECT_THROW(model->mSigOther->Dispatch(), std::logic_error);
    EXPECT_THAT(mLog.Problems(),
                ElementsAre(testing::ContainsRegex("Inject 1-> .*SigOther for Type: .*Model")));
}

TEST_F(Ioc, ALaterLevelSharesTheFrameworksSignalsUntilItIsDestroyed) {
    const auto go = WithFlow([](ICommandBinder& on) { on.Do<CmdQuick<'f'>>(); });
    const auto game =
        TestBindings::Start([](TestBindings& b) { b.AddRoot(), b.On<SigGo>().Do<CmdQuick<'g'>>(); }, false);
    go->Dispatch(0, "", 0);
    // The first dispatch runs the commands of both levels, "fg"; with the later level destroyed,
    // only 'f' is left.
    engine::DestroyNow(game->Owner());
    go->Dispatch(0, "", 0);
    EXPECT_EQ(trace, "fgf");
    EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr("BindingManager.Instance is null")));

    TestBindings::Start([](TestBindings& b) { b.BindSignal<SigNext>(), b.AddRoot(); }, false);
    EXPECT_TRUE(mLog.Contains("SigNext is bound at both levels"));
}

}  // namespace
}  // namespace QuivaneGames
