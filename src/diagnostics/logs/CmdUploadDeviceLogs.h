#pragma once

#include "diagnostics/DiagnosticsSignals.h"
#include "diagnostics/logs/UploadDeviceLogs.h"
#include "engine/core/Budget.h"
#include "ioc/Command.h"

namespace QuivaneGames {

/// Answers SigUploadDeviceLogs by uploading the in-memory debug log. The same exception twice in a row is
/// uploaded once, unless the first upload never reached the service. So that a flood of faults costs a
/// handful of uploads, however long the host keeps the module and whatever the service answers, exception
/// uploads draw on a budget of `kExceptionUploadBurst` that regains one every `kExceptionUploadRefillSeconds`
/// of the engine's clock; an upload that never reached the service gives its share back. A report without an
/// exception is always uploaded. A caller whose upload is skipped hears false.
class CmdUploadDeviceLogs : public Command {
public:
    /// Enough for the first faults of a bad moment, which are the telling ones.
    static constexpr double kExceptionUploadBurst = 3;
    /// A fault that keeps coming back still shows up a few times an hour.
    static constexpr double kExceptionUploadRefillSeconds = 300;

    void Execute() override;

protected:
    /// Makes the uploader.
    virtual void Init();
    /// Uploads with `mData` and releases when that is done.
    virtual void Start();
    /// Remembers the exception that it lets through.
    virtual bool CanUpload();
    /// Tells the caller that nothing was uploaded, and releases.
    void Skip();

    InjectParameter<engine::StringMap> mData{this};
    InjectParameter<std::string> mException{this};
    InjectParameter<engine::Callback<bool>> mCallback{this};
    engine::Ref<UploadDeviceLogs> mUploadDeviceLogs;

private:
    void OnUploadDone(const engine::Callback<bool>& callback, bool uploaded);
    void OnExceptionUploadDone(const std::string& hash, bool reachedService);

    /// The exception that this command's upload is for, which drew on the budget; empty for none.
    std::string mExceptionHash;

    /// The last exception let through, and the last whose upload reached the service.
    static inline std::string mLastExceptionHash;
    static inline std::string mDeliveredExceptionHash;
    static inline engine::Budget mExceptionUploads{kExceptionUploadBurst, kExceptionUploadRefillSeconds};
};

}  // namespace QuivaneGames
