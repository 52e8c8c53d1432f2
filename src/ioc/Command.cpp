/*
 * Tracks one command's runs from start to release or abort, and decides when a retired command can
 * be destroyed. Each run clears the marks of the last, as Release and Abort act once per run.
 */
#include "ioc/Command.h"

namespace QuivaneGames::IOC {

void AbstractCommand::PerformExecution() {
    Reset();
    mHasRun = true;
}

void AbstractCommand::PerformRevertion() {
    Reset();
}

void AbstractCommand::Retire() {
    mIsRetired = true;
    // A run still in progress is left alone; its Release then destroys the command.
    if (!mHasRun || mIsReleased) {
        engine::Destroy(this);
    }
}

void AbstractCommand::Release() {
    if (std::exchange(mIsReleased, true)) {
        return;
    }
    if (mIsRetired) {
        engine::Destroy(this);
    }
    OnRelease(*this);
}

void AbstractCommand::Abort() {
    if (std::exchange(mIsAborted, true)) {
        return;
    }
    OnAbort(*this);
    Release();
}

void AbstractCommand::Reset() {
    mIsReleased = false;
    mIsAborted = false;
}

void Command::PerformExecution() {
    // This comes first because Execute may release at once, and a later reset would erase that
    // mark.
    AbstractCommand::PerformExecution();
    Execute();
}

void Command::Execute() {
    Release();
}

}  // namespace QuivaneGames::IOC
