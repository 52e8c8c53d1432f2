#pragma once

#include "diagnostics/DiagnosticsSignals.h"
#include "diagnostics/logs/UploadDeviceLogs.h"
#include "ioc/Command.h"

namespace QuivaneGames {

/// Answers SigUploadDeviceLogs by uploading the in-memory debug log. The same exception twice in a row is
/// uploaded once. So that a flood of faults costs a handful of uploads, an exception is also skipped within
/// `kExceptionUploadGap` of the last one uploaded, and after `kExceptionUploadsPerRun` of them. A report
/// without an exception is always uploaded. A caller whose upload is skipped hears false.
class CmdUploadDeviceLogs : public Command {
public:
    static constexpr double kExceptionUploadGap = 60;
    static constexpr int kExceptionUploadsPerRun = 5;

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

    static inline std::string mLastExceptionHash;
    static inline int mExceptionUploads = 0;
    /// In real seconds.
    static inline double mLastExceptionUploadAt = 0;
};

}  // namespace QuivaneGames
