#pragma once

#include "diagnostics/DiagnosticsSignals.h"
#include "ioc/Command.h"
#include "net/host/FlutterMessage.h"

namespace QuivaneGames {

/// Answers SigSendMailLog by asking the host, with the message "MailLogSS", to send the mail.
class CmdMailLogs : public Command {
public:
    void Execute() override;

protected:
    virtual void SendEmail();

private:
    InjectParameter<bool> mTakeScreenShot{this};
    InjectParameter<MailContent> mMailContent{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
};

}  // namespace QuivaneGames
