#pragma once

#include "diagnostics/remote/RemoteLoggingBase.h"

namespace QuivaneGames {

/// Posts entries to the LogDNA service, one at a time and each once, whatever the outcome.
/// Off without an address.
class LogDNA : public RemoteLoggingBase {
public:
    static void Describe(engine::Type<LogDNA>& type);

protected:
    void OnCreate() override;
    void PostLog(const LogData& entry) override;

private:
    engine::Routine Deliver(std::string text);

    /// "https://<host>/logs/ingest?".
    std::string _url;
    /// How the entries' origin is named; the environment's name is added to it.
    std::string _host;
    /// Sent as the bearer token.
    std::string _username;
    /// Not sent.
    std::string _password;
};

}  // namespace QuivaneGames
