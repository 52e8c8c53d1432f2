#pragma once

#include "diagnostics/console/UiConsole.h"

namespace QuivaneGames {

/// The console's "cache clear" (or "cache cls"): empties the module's data folder and its preferences.
class CacheConsole : public engine::Component, public IConsole {
public:
    void OnHelp() override { UiConsole::WriteLine("Help from CacheConsole"); }
    bool OnExecute(const Arguments& args, const std::string& baseCommand) override;

protected:
    void OnStart() override { UiConsole::Register("cache", this); }
};

}  // namespace QuivaneGames
