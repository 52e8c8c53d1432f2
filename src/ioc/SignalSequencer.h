#pragma once

#include <memory>
#include <vector>

#include "ioc/Command.h"

namespace QuivaneGames::IOC {

/// One command instance in a flow, and the means to make another of its class.
class CommandStep {
public:
    template <std::derived_from<AbstractCommand> T>
    static std::shared_ptr<CommandStep> Of() {
        return std::make_shared<CommandStep>(
            []() -> engine::Ref<AbstractCommand> { return engine::Create<T>(); });
    }

    explicit CommandStep(engine::Ref<AbstractCommand> (*create)()) : mCreate(create), mCommand(create()) {}
    CommandStep(const CommandStep&) = delete;
    CommandStep& operator=(const CommandStep&) = delete;
    ~CommandStep();

    AbstractCommand& Instance() const { return *mCommand; }
    std::shared_ptr<CommandStep> Fresh() const { return std::make_shared<CommandStep>(mCreate); }

private:
    engine::Ref<AbstractCommand> (*mCreate)();
    engine::Ref<AbstractCommand> mCommand;
};

/// The flow that one binder has bound to one signal: commands run one after another, each when the
/// one before has released; then the finish command; then the chained signals. An abort ends the run
/// with the fail command. A dispatch during a run starts the run over; a step of the earlier run that
/// reports later is ignored, and a step instance that the earlier run still waits on is replaced by a new
/// one of its class.
class SignalSequencer : public std::enable_shared_from_this<SignalSequencer> {
public:
    using Step = std::shared_ptr<CommandStep>;

    Step OnFinish;
    Step OnFail;
    /// The signal of the current or last run.
    engine::Ref<AbstractSignal> mSignal;

    /// With `doNotPool`, each step runs as a new instance of its class.
    void Execute(AbstractSignal& signal, bool doNotPool);

    void AddCommand(Step command) { mCommands.push_back(std::move(command)); }
    /// Removes every step of exactly that class.
    void RemoveCommand(const std::type_info& type);
    void AddSignal(engine::Ref<AbstractSignal> signal) { mSignals.push_back(std::move(signal)); }

    void ContinueOnAbort() { mContinueOnAbort = true; }
    /// All steps start together and are not watched: no finish command or chained signal follows.
    void ExecuteInParallel() { mExecuteInParallel = true; }
    /// Empties the flow after its first completed run.
    void Once() { mOnce = true; }

    /// A copy for one run, which shares no run state with this one.
    std::shared_ptr<SignalSequencer> Clone() const;
    /// Empties the steps in place; a run stops at the first empty one.
    void DestroyCommands();

private:
    Step GetCommand();
    void Run(Step step, bool withHooks);
    void ExecuteNext();
    void OnCommandReleased(AbstractCommand& command, std::uint64_t run);
    void OnCommandAborted(AbstractCommand& command, std::uint64_t run);
    void OnAllExecutionsDone();
    void DispatchSignals() const;

    template <class... Values>
    void Trace(std::string_view format, const Values&... values) const;

    bool mIsRunning = false;
    bool mIsAborted = false;
    bool mContinueOnAbort = false;
    bool mExecuteInParallel = false;
    bool mOnce = false;
    bool mDoNotPool = false;
    std::vector<Step> mCommands;
    std::vector<engine::Ref<AbstractSignal>> mSignals;
    std::size_t mIndex = 0;
    /// Counts the runs, so that a step's report reaches only the run that started it.
    std::uint64_t mRun = 0;
    InjectionValues mInjections;
};

}  // namespace QuivaneGames::IOC
