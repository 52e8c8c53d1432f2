/*
 * Runs the commands bound to a signal. Execute starts a run and GetCommand picks the step's
 * instance; Run injects and executes it, and in a sequence also hooks its release and abort. Those
 * reports come back through OnCommandReleased or OnCommandAborted, which either move mIndex on or
 * end the run in OnAllExecutionsDone. Each hook carries the run number it was made with, and a
 * report whose number differs from mRun moves nothing.
 */
#include "ioc/SignalSequencer.h"

#include "foundation/QzDebug.h"

namespace QuivaneGames::IOC {
namespace {

// The hooks own a shared pointer to the sequencer, so dropping them ends the command's hold on it.
// An unset OnRelease also tells GetCommand that the instance can be used again.
void ClearHooks(AbstractCommand& command) {
    command.OnAbort = nullptr;
    command.OnRelease = nullptr;
}

}  // namespace

// Steps are shared between a sequencer and its clones, so the command is retired only when the
// last holder lets go.
CommandStep::~CommandStep() {
    if (mCommand) {
        mCommand->Retire();
    }
}

template <class... Values>
void SignalSequencer::Trace(std::string_view format, const Values&... values) const {
    if (QzDebug::CanLog(QzDebug::Mask::IOC)) {
        engine::Log::Info(Format(format, values...));
    }
}

void SignalSequencer::Execute(AbstractSignal& signal, bool doNotPool) {
    const auto keptAlive = shared_from_this();  // a step may destroy the binder
    mSignal = &signal;
    // From here on, reports of the earlier run carry an old number and count as stale.
    ++mRun;
    mIndex = 0;
    mIsAborted = false;
    mDoNotPool = doNotPool;
    // A copy, so that later changes to the signal's values do not reach the remaining steps of
    // this run.
    mInjections = signal.InjectionBindings;

    // An empty flow goes straight to the chained signals, without the finish command.
    if (mCommands.empty()) {
        DispatchSignals();
    } else if (mExecuteInParallel) {
        for (const Step& step : std::vector(mCommands)) {
            Run(step, false);
        }
    } else {
        // Set before Run, since a command may release while it is still executing, and
        // OnCommandReleased ignores releases when no run is marked as running.
        mIsRunning = true;
        Run(GetCommand(), true);
    }
}

void SignalSequencer::RemoveCommand(const std::type_info& type) {
    std::erase_if(mCommands, [&](const Step& step) {
        const AbstractCommand* command = step ? &step->Instance() : nullptr;
        return command && typeid(*command) == type;
    });
}

// The step list is copied but its instances stay shared until GetCommand replaces one in the
// clone's own list. The finish and fail commands are made anew at once.
std::shared_ptr<SignalSequencer> SignalSequencer::Clone() const {
    auto clone = std::make_shared<SignalSequencer>(*this);
    clone->mIndex = 0;
    clone->mIsAborted = false;
    clone->mIsRunning = false;
    clone->OnFail = OnFail ? OnFail->Fresh() : nullptr;
    clone->OnFinish = OnFinish ? OnFinish->Fresh() : nullptr;
    return clone;
}

// Keeps the length of the list, so mIndex stays valid for a run in progress. Run returns at the
// empty step, and neither the finish command nor the chained signals follow.
void SignalSequencer::DestroyCommands() {
    std::fill(mCommands.begin(), mCommands.end(), nullptr);
}

// With mDoNotPool the new instance is handed out but not stored; otherwise a replacement takes the
// old one's place in the list.
SignalSequencer::Step SignalSequencer::GetCommand() {
    Step& step = mCommands.at(mIndex);
    if (step && mDoNotPool) {
        return step->Fresh();
    }
    // A restarted run can reach the instance that an earlier run still waits on. Sharing it would let the
    // earlier work's release move this run on and swallow this run's own; the waiting one retires when done.
    if (step && step->Instance().OnRelease.IsSet()) {
        step = step->Fresh();
    }
    return step;
}

// The step is taken by value, so its command outlives a change to mCommands made while it
// executes. Hooks and injected values are set first because PerformExecution may need both at
// once.
void SignalSequencer::Run(Step step, bool withHooks) {
    if (!step) {
        return;
    }
    AbstractCommand& command = step->Instance();
    Trace("SignalSequencer::Execute {0} : {1}, {2}", mSignal, engine::Ref(&command), mIndex);
    if (withHooks) {
        // The waiting command is what keeps a cloned sequence alive.
        const auto self = shared_from_this();
        const std::uint64_t run = mRun;
        command.OnAbort = {engine::kNoReceiver,
                           [self, run](AbstractCommand& aborted) { self->OnCommandAborted(aborted, run); }};
        command.OnRelease = {engine::kNoReceiver,
                             [self, run](AbstractCommand& done) { self->OnCommandReleased(done, run); }};
    }
    InjectBindings::Inject(&command);
    InjectBindings::InjectParameters(command, mInjections);
    command.PerformExecution();
}

void SignalSequencer::ExecuteNext() {
    ++mIndex;
    Trace("SignalSequencer::ExecuteNext: {0} {1}, {2}", mSignal, mIndex, mCommands.size());
    // With three steps, the release of the last raises mIndex from 2 to 3, which is not below 3,
    // so the run finishes.
    if (mIndex < mCommands.size()) {
        Run(GetCommand(), true);
        return;
    }
    Trace("Finished executing commands for signal {0}", mSignal);
    mIsRunning = false;
    Run(OnFinish, false);
    OnAllExecutionsDone();
}

void SignalSequencer::OnCommandReleased(AbstractCommand& command, std::uint64_t run) {
    Trace("OnCommandReleased {0} for signal {1}", engine::Ref(&command), mSignal);
    ClearHooks(command);
    // A step of an earlier run, restarted by a later dispatch, must not move the newer run on.
    if (run == mRun && mIsRunning && !mIsAborted) {
        ExecuteNext();
    }
}

void SignalSequencer::OnCommandAborted(AbstractCommand& command, std::uint64_t run) {
    Trace("OnCommandAborted {0} for signal {1}", engine::Ref(&command), mSignal);
    if (run != mRun || !mIsRunning) {
        ClearHooks(command);
        return;
    }
    // A tolerated abort counts as a release. Otherwise the remaining steps are skipped and the
    // fail command runs, but the chained signals are still dispatched.
    if (mContinueOnAbort) {
        ClearHooks(command);
        ExecuteNext();
        return;
    }
    mIsAborted = true;
    mIsRunning = false;
    Run(OnFail, false);
    OnAllExecutionsDone();
}

void SignalSequencer::OnAllExecutionsDone() {
    DispatchSignals();
    if (!mIsRunning) {  // else a chained signal has started the next run, which needs its values
        mInjections.clear();
    }
    if (mOnce) {
        mCommands.clear();
        mSignals.clear();
        OnFinish = nullptr;
        OnFail = nullptr;
    }
}

void SignalSequencer::DispatchSignals() const {
    for (const engine::Ref<AbstractSignal>& signal : std::vector(mSignals)) {
        // Only signals without values can be chained, as there is nothing here to fill in
        // arguments; others are logged and passed over.
        if (const auto withoutValues = signal.As<Signal<>>()) {
            withoutValues->Dispatch();
        } else {
            QzDebug::LogException("Dispatching of Signals with arguments is not implemneted");
        }
    }
}

}  // namespace QuivaneGames::IOC
