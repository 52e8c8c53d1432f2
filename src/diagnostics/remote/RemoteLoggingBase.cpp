/*
 * Turns log entries into queued posts. The listener registered in OnCreate brings them to
 * OnLogEntry, which filters them, checks them against the remembered digests and passes the rest
 * to AddToQueue. PostLog of a subclass sends the head of the queue; a subclass that uses the queue
 * has to call PostFollowingLog once per finished entry, or the queue stands still. FieldsOf and
 * FormOf prepare the content when it is sent, not when it is logged.
 */
#include "diagnostics/remote/RemoteLoggingBase.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/net/HttpForm.h"
#include "foundation/Utilities.h"
#include "foundation/config/ProductSettings.h"

namespace QuivaneGames {
namespace {

constexpr float kPeriodSeconds = 60;

}  // namespace

void RemoteLoggingBase::Describe(engine::Type<RemoteLoggingBase>& type) {
    type.Extends<LogListener>().Field("_SkipDuplicates", &RemoteLoggingBase::_SkipDuplicates);
}

void RemoteLoggingBase::AddMeta(const std::string& key, const std::string& value) {
    if (Instance) {
        Instance->mMeta[key] = value;
    }
}

void RemoteLoggingBase::RemoveMeta(const std::string& key) {
    if (Instance) {
        Instance->mMeta.erase(key);
    }
}

// The text takes the same way as the engine's entries of kind Info, so the filter and the
// duplicate check can hold it back too.
void RemoteLoggingBase::Log(const std::string& data, QzDebug::Mask /*mask*/) {
    if (Instance) {
        Instance->OnLogEntry({engine::LogKind::Info, data, engine::StackTrace::Capture(1)});
    }
}

// Without a config the fields stay as they are. The listener is not touched: OnCreate decides on
// it from _EnableLog, so changing that flag later neither registers nor removes it.
void RemoteLoggingBase::ApplyConfig(const std::optional<LoggingConfig>& config) {
    if (config) {
        _EnableLog = config->enable;
        _ShowLog = config->showLog;
        _ShowWarning = config->showWarning;
        _ShowError = config->showError;
        _ShowStackTrace = config->showStackTrace;
        _SkipDuplicates = config->skipDuplicates;
    }
}

void RemoteLoggingBase::OnCreate() {
    BaseBehaviour::OnCreate();
    // Being switched off destroys the whole owner, not just this component, and leaves Instance as
    // it was.
    if (!_EnableLog) {
        engine::Destroy(Owner());
        return;
    }
    Instance = this;
    engine::Scene::KeepAcrossScenes(Owner());
    engine::Log::AddListener({this, &RemoteLoggingBase::OnLogEntry});
}

void RemoteLoggingBase::OnUpdate() {
    mSecondsOfPeriod += engine::Time::Delta();
    if (mSecondsOfPeriod >= kPeriodSeconds) {
        // What exceeds the period is discarded: at 59.9 seconds a frame of 0.3 gives 60.2, which
        // makes one call and starts again from 0.
        mSecondsOfPeriod = 0;
        OnTimerElapsed();
    }
}

void RemoteLoggingBase::OnDestroy() {
    engine::Log::RemoveListener({this, &RemoteLoggingBase::OnLogEntry});
    BaseBehaviour::OnDestroy();
}

void RemoteLoggingBase::OnLogEntry(const engine::LogEntry& entry) {
    // Comes before the duplicate check, so that an entry filtered out now is not remembered as
    // sent.
    if (!Passes(entry.kind)) {
        return;
    }
    if (!IsDuplicate(entry.ProblemKey())) {
        AddToQueue(
            {entry.text, entry.stack.Text(), DateTime::Now().ToString("dd:MM:yy HH:mm:ss.fff"), entry.kind});
    }
}

// The set answers the lookup and the deque keeps the order, so both must hold the same digests.
// With 1000 remembered, a new problem makes 1001 and the oldest leaves both; it would count as new
// if it came again. A repeat does not renew its place in the order.
bool RemoteLoggingBase::IsDuplicate(const std::string& problemKey) {
    if (!_SkipDuplicates) {
        return false;
    }
    std::string digest = Utilities::MD5Hash(engine::ToBytes(problemKey));
    if (!mSentMessageHash.insert(digest).second) {
        return true;
    }
    // A server that sends endless texts of its own must not make the list grow for the rest of the run.
    mSentOrder.push_back(std::move(digest));
    if (mSentOrder.size() > kMostRemembered) {
        mSentMessageHash.erase(mSentOrder.front());
        mSentOrder.pop_front();
    }
    return false;
}

void RemoteLoggingBase::AddToQueue(const LogData& entry) {
    if (mLogData.size() < kMaxQueued) {
        mLogData.push_back(entry);
    }
    // A size of 1 means that the queue was empty before, so nothing is being sent. With 200
    // waiting, the new entry is not added and no post starts either.
    if (mLogData.size() == 1) {
        PostLog(entry);
    }
}

void RemoteLoggingBase::PostFollowingLog() {
    // Needs a queue that is not empty: the entry just dealt with is still its head.
    mLogData.pop_front();
    if (!mLogData.empty()) {
        PostLog(mLogData.front());
    }
}

void RemoteLoggingBase::AddCommonData(engine::StringMap& fields) {
    const auto settings = ProductSettings::pInstance();
    fields["Build"] = settings ? settings->_BuildNumber : "";
    fields["Version"] = ProductSettings::GetProductVersion();
    fields["Platform"] = ToText(engine::Device::Facts().system);
    fields["NetWorkType"] = ToText(engine::Device::GetReachability());
    fields["DeviceModel"] = PlatformUtilities::GetDeviceModel();
    fields["DeviceOS"] = PlatformUtilities::GetOSVersion();
}

engine::StringMap RemoteLoggingBase::FieldsOf(const LogData& entry) const {
    engine::StringMap fields;
    // Read at sending time, so the network type may differ from the one at the moment that Time
    // names.
    AddCommonData(fields);
    fields["Type"] = QzDebug::KindName(entry.logType);
    // An entry that waited may hold a secret that was learnt meanwhile.
    fields["Message"] = engine::Log::Concealed(entry.logString);
    fields["Time"] = entry.time;
    // Misnamed, but the readers of these entries know the time by this name too.
    fields["ProcessorCount"] = entry.time;
    if (_ShowStackTrace) {
        fields["StackTrace"] = entry.stackTrace;
    }
    // emplace keeps a field that is already there. With stack traces off there is no such field,
    // so an extra one named StackTrace does get through.
    for (const auto& [key, value] : mMeta) {
        fields.emplace(key, value);
    }
    return fields;
}

engine::HttpForm RemoteLoggingBase::FormOf(const engine::StringMap& fields) {
    engine::HttpForm form;
    for (const auto& [name, value] : fields) {
        form.AddField(name, value);
    }
    return form;
}

}  // namespace QuivaneGames
