#include "diagnostics/tools/CmdMailLogs.h"

#include "diagnostics/logs/LogConsole.h"
#include "diagnostics/tools/DebugEmail.h"
#include "foundation/ExtensionMethods.h"

namespace QuivaneGames {

void CmdMailLogs::Execute() {
    SendEmail();
    Command::Execute();
}

void CmdMailLogs::SendEmail() {
    // The host reads the two lists of copies as JSON texts; there never are any.
    const engine::StringMap data{
        {"emailitosend", mMailContent->email},
        {"subject", mMailContent->subject},
        {"message", mMailContent->message},
        {"LogFilePath", LogConsole::ConcealedFilePath()},
        {"SSFilePath", *mTakeScreenShot ? DebugEmail::SaveScreenshot().value_or("") : ""},
        {"CC", "null"},
        {"BCC", "null"}};
    mSigSendMessageToFlutter->Dispatch({"MailLogSS", ExtensionMethods::ToJson(data)});
}

}  // namespace QuivaneGames
