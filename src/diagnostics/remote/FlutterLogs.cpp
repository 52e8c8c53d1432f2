/*
 * Dispatches an entry's fields as JSON text. AddToQueue is overridden to post directly, so the
 * base's queue stays empty and PostFollowingLog must not be called.
 */
#include "diagnostics/remote/FlutterLogs.h"

#include "foundation/ExtensionMethods.h"

namespace QuivaneGames {

void FlutterLogs::Describe(engine::Type<FlutterLogs>& type) {
    type.Extends<RemoteLoggingBase>().Field("_MessageType", &FlutterLogs::_MessageType);
}

void FlutterLogs::PostLog(const LogData& entry) {
    mSigSendLogToFlutter->Dispatch({_MessageType, ExtensionMethods::ToJson(FieldsOf(entry))});
}

}  // namespace QuivaneGames
