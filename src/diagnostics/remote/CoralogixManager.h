#pragma once

#include "app/BaseBehaviour.h"
#include "diagnostics/remote/CoralogixLogger.h"
#include "engine/core/Log.h"
#include "foundation/config/EnvironmentPath.h"
#include "foundation/config/Game.h"

namespace QuivaneGames {

/// Reports the engine's exceptions to the Coralogix service, at a limited rate. Off without an address.
class CoralogixManager : public BaseBehaviour {
public:
    static void Describe(engine::Type<CoralogixManager>& type);

    virtual void Init(const std::string& loggerName);
    /// Reports at once, as the JSON of the common fields with these two added.
    virtual void LogMessage(const std::string& message, const std::string& stackTrace);
    virtual void AddMeta(const std::string& key, JsonValue value) { mCommonMeta[key] = std::move(value); }
    virtual void AddMeta(const JsonValue::Object& meta);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    virtual void AddCommonMeta();

private:
    void OnLogEntry(const engine::LogEntry& entry);

    EnvironmentPath _ApiUrl;
    std::string _ApiPrivateKey;
    std::string _AppName;
    std::string _SubSystemName;
    KestwoldGames::Game _Game = KestwoldGames::Game::None;
    /// An exception is dropped unless more whole seconds than this have passed since the last report.
    float _TimeBetweenLogs = 1;

    std::unique_ptr<CoralogixLogger> mLogger;
    JsonValue mCommonMeta;
    double _LastLogTime = 0;
};

}  // namespace QuivaneGames
