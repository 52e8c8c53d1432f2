#pragma once

#include "diagnostics/remote/RemoteLoggingBase.h"

namespace QuivaneGames {

/// Posts entries to the Loggly service as forms, one at a time and in order. A failed post is tried again
/// after a growing wait, a few times; without internet the queue waits. Off without an address.
class Loggly : public RemoteLoggingBase {
public:
    static constexpr int kMaxAttempts = 5;

    static void Describe(engine::Type<Loggly>& type);

protected:
    void OnCreate() override;
    void PostLog(const LogData& entry) override;

private:
    engine::Routine Post(LogData entry, float delay);
    /// Goes on to the next entry, or after a failure has the same one tried again.
    void PostNextLog(bool success);

    /// "https://<host>/inputs/{PutTokenHere}/tag/{AppNameHere}"; the environment's name is added to the tag.
    std::string _URL;

    /// Of the entry that heads the queue.
    int mFailedAttempts = 0;
};

}  // namespace QuivaneGames
