/*
 * Listens to the engine's log and forwards exceptions to a CoralogixLogger, together with common
 * fields about the game, build and device. OnCreate prepares the logger and the fields before it
 * listens, so that the first report has both. OnLogEntry limits the rate and LogMessage builds the
 * report; without an address mLogger stays null and nothing is sent.
 */
#include "diagnostics/remote/CoralogixManager.h"

#include <cstdlib>

#include "foundation/ExtensionMethods.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/text/Format.h"
#include "foundation/time/DateTimeExtensions.h"

namespace QuivaneGames {

void CoralogixManager::Describe(engine::Type<CoralogixManager>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_ApiUrl", &CoralogixManager::_ApiUrl)
        .Field("_ApiPrivateKey", &CoralogixManager::_ApiPrivateKey)
        .Field("_AppName", &CoralogixManager::_AppName)
        .Field("_SubSystemName", &CoralogixManager::_SubSystemName)
        .Field("_Game", &CoralogixManager::_Game)
        .Field("_TimeBetweenLogs", &CoralogixManager::_TimeBetweenLogs);
}

void CoralogixManager::OnCreate() {
    BaseBehaviour::OnCreate();
    engine::Scene::KeepAcrossScenes(Owner());
    Init(ToText(_Game));
    AddCommonMeta();
    engine::Log::AddListener({this, &CoralogixManager::OnLogEntry});
}

void CoralogixManager::OnDestroy() {
    // Listening ends first, so that no entry is forwarded while the logger goes. The reset then
    // waits for the sender's thread to end.
    engine::Log::RemoveListener({this, &CoralogixManager::OnLogEntry});
    mLogger.reset();
    BaseBehaviour::OnDestroy();
}

void CoralogixManager::Init(const std::string& loggerName) {
    const std::string url = _ApiUrl.IsEmpty() ? "" : _ApiUrl.Path().value_or("");
    if (url.empty()) {
        return;
    }
    // Has to come before Configure, which reads the address from this variable. It replaces an
    // earlier value, for the whole process.
    setenv(CoralogixLogger::kUrlVariable, url.c_str(), 1);
    mLogger = CoralogixLogger::GetLogger(loggerName);
    mLogger->Configure(_ApiPrivateKey, _AppName, _SubSystemName);
}

void CoralogixManager::AddCommonMeta() {
    AddMeta("game-name", ToText(_Game));
    AddMeta("build-version", ProductSettings::GetVersionInfo());
    AddMeta("device-model", PlatformUtilities::GetDeviceModel());
    AddMeta("device-os-version", PlatformUtilities::GetOSVersion());
    AddMeta("server-type", ToText(PlatformUtilities::GetEnvironment()));
}

void CoralogixManager::AddMeta(const JsonValue::Object& meta) {
    for (const auto& [key, value] : meta) {
        AddMeta(key, value);
    }
}

void CoralogixManager::LogMessage(const std::string& message, const std::string& stackTrace) {
    // Both fields stay in mCommonMeta until the next call overwrites them.
    AddMeta("msg", message);
    AddMeta("stack-trace", stackTrace);
    if (mLogger) {
        mLogger->Critical(ExtensionMethods::ToJson(mCommonMeta), "", "", "", "");
    }
}

void CoralogixManager::OnLogEntry(const engine::LogEntry& entry) {
    const auto now = static_cast<double>(DateTimeExtensions::GetEpochTime(DateTime::Now()));
    // With the last report at second 100 and the default of 1, an exception at 101 is dropped, as
    // 1 is not more than 1, and one at 102 goes out. A direct call of LogMessage is not held back
    // by this and does not move _LastLogTime.
    if (entry.kind == engine::LogKind::Exception && now - _LastLogTime > _TimeBetweenLogs) {
        _LastLogTime = now;
        LogMessage(entry.text, entry.stack.Text());
    }
}

}  // namespace QuivaneGames
