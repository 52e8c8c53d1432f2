#pragma once

#include "diagnostics/remote/RemoteLoggingBase.h"
#include "net/host/FlutterMessage.h"

namespace QuivaneGames {

/// Forwards each entry to the host at once, as a message whose data is a JSON object of texts.
class FlutterLogs : public RemoteLoggingBase {
public:
    static void Describe(engine::Type<FlutterLogs>& type);

protected:
    void AddToQueue(const LogData& entry) override { PostLog(entry); }
    void PostLog(const LogData& entry) override;

private:
    std::string _MessageType = "GameTableLogs";
    InjectSignal<SigSendLogToFlutter> mSigSendLogToFlutter{this};
};

}  // namespace QuivaneGames
