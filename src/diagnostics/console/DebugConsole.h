#pragma once

#include "app/BaseBehaviour.h"
#include "diagnostics/DiagnosticsSignals.h"
#include "diagnostics/console/UiConsole.h"

namespace QuivaneGames {

/// The console's "dbg" commands; the table in the source file lists them. An unknown one does nothing.
class DebugConsole : public BaseBehaviour, public IConsole {
public:
    void OnHelp() override { UiConsole::WriteLine("Help from DebugConsole"); }
    bool OnExecute(const Arguments& args, const std::string& baseCommand) override;

protected:
    void OnStart() override { UiConsole::Register("dbg", this); }

private:
    void SendTestMail();

    InjectSignal<SigSendMailLog> mSigSendMailLog{this};
};

}  // namespace QuivaneGames
