#pragma once

#include <string>

#include "app/BaseBehaviour.h"
#include "content/ContentSignals.h"
#include "ioc/Command.h"
#include "net/host/FlutterMessage.h"

namespace QuivaneGames {

/// Reports start-up milestones to the host. The first one to wake lives for the whole run.
class FrameworkEventManager : public BaseBehaviour {
public:
    /// Dropped while no milestone component is alive.
    static void LogEvent(const std::string& eventName);

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<FrameworkEventManager> mInstance;
    InjectSignal<SigSendFrameworkEvent> mSigSendFrameworkEvent{this};
};

/// Sends a milestone as the host message "FrameworkEvent".
class CmdSendFrameworkEvent : public Command {
public:
    void Execute() override;

private:
    InjectParameter<std::string> mEvent{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
};

/// Holds the place of an outside analytics service, which the module does not start.
class CmdInitFirebase : public Command {
public:
    void Init() {}
};

}  // namespace QuivaneGames
