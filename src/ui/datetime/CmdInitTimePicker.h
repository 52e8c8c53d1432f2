#pragma once

#include "engine/core/Log.h"
#include "ioc/Command.h"

namespace QuivaneGames::UI {

/// The picker needs no setting up, so no flow should run this; it reports one that does.
class CmdInitTimePicker : public Command {
public:
    void Execute() override {
        Command::Execute();
        engine::Log::Error("CmdInitTimePicker Execute called");
    }
};

}  // namespace QuivaneGames::UI
