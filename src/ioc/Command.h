#pragma once

#include <any>
#include <vector>

#include "ioc/Inject.h"

namespace QuivaneGames::IOC {

/// A step of a signal's flow. It has no time-out: its sequence waits until it releases or aborts.
class AbstractCommand : public engine::Object, public Injectable {
public:
    /// Set by the sequencer while it runs the command.
    engine::Callback<AbstractCommand&> OnRelease;
    engine::Callback<AbstractCommand&> OnAbort;

    virtual void SetParameters(const std::vector<std::any>& /*parameters*/) {}
    virtual void PerformExecution();
    virtual void PerformRevertion();

    /// Destroys a command that no sequence needs any more, once any run in progress has ended.
    void Retire();

protected:
    AbstractCommand() = default;

    /// Finishes this run; a second call does nothing.
    void Release();
    /// Fails this run, then releases.
    void Abort();

    bool isReleased() const { return mIsReleased; }
    bool isAborted() const { return mIsAborted; }

private:
    void Reset();

    bool mIsReleased = false;
    bool mIsAborted = false;
    bool mHasRun = false;
    bool mIsRetired = false;
};

/// A command that finishes at once ends its Execute with `Command::Execute()`; one that waits calls
/// Release later. One instance serves every run, so its plain fields carry over.
class Command : public AbstractCommand {
public:
    void PerformExecution() final;
    virtual void Execute();
};

}  // namespace QuivaneGames::IOC
