#pragma once

#include <deque>
#include <optional>
#include <string>
#include <unordered_set>

#include "diagnostics/logs/LogListener.h"
#include "engine/core/OrderedMap.h"
#include "foundation/QzDebug.h"

namespace engine {
class HttpForm;
}

namespace QuivaneGames {

struct LogData {
    std::string logString;
    std::string stackTrace;
    std::string time;
    engine::LogKind logType = engine::LogKind::Info;
};

struct LoggingConfig {
    bool enable = true;
    bool showLog = true;
    bool showWarning = true;
    bool showError = true;
    bool showStackTrace = true;
    bool skipDuplicates = true;
};

/// The base of the components that forward the engine's log to somewhere outside. It filters, drops repeats
/// and queues; a subclass sends. Kept across scenes.
class RemoteLoggingBase : public LogListener {
public:
    /// Entries that arrive while this many are waiting are dropped: the first ones tell the cause.
    static constexpr std::size_t kMaxQueued = 200;
    /// The problems remembered as sent; past this many, the one sent longest ago is forgotten.
    static constexpr std::size_t kMostRemembered = 1000;

    static void Describe(engine::Type<RemoteLoggingBase>& type);

    /// The component that woke last. The static functions act on it, if there is one.
    static inline engine::Ref<RemoteLoggingBase> Instance;

    /// Extra fields go with every entry. One named like an entry's own field is ignored.
    static void AddMeta(const std::string& key, const std::string& value);
    static void RemoveMeta(const std::string& key);
    virtual void AddMeta(const engine::StringMap& meta) { mMeta = meta; }

    /// Forwards a plain entry that is not in the engine's log.
    static void Log(const std::string& data, QzDebug::Mask mask = QzDebug::Mask::None);

    void ApplyConfig(const std::optional<LoggingConfig>& config);

    /// Whether the same problem (`LogEntry::ProblemKey`) goes out only once in a run.
    bool _SkipDuplicates = true;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Posts the entry at once when nothing else is waiting. It heads the queue while it is being sent.
    virtual void AddToQueue(const LogData& entry);
    virtual void PostLog(const LogData& /*entry*/) {}
    /// Called once a minute.
    virtual void OnTimerElapsed() {}
    /// Remembers the problem, by its `LogEntry::ProblemKey`, and says whether it was seen before.
    virtual bool IsDuplicate(const std::string& problemKey);

    /// Takes the head off the queue and posts the next entry, if any.
    void PostFollowingLog();

    /// What describes the build and the device.
    static void AddCommonData(engine::StringMap& fields);
    /// The common fields, the entry's own and the extra ones.
    engine::StringMap FieldsOf(const LogData& entry) const;
    static engine::HttpForm FormOf(const engine::StringMap& fields);

    std::deque<LogData> mLogData;

private:
    void OnLogEntry(const engine::LogEntry& entry);

    engine::StringMap mMeta;
    std::unordered_set<std::string> mSentMessageHash;
    /// The same digests, the one sent longest ago first.
    std::deque<std::string> mSentOrder;
    float mSecondsOfPeriod = 0;
};

}  // namespace QuivaneGames
