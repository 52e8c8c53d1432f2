#include "diagnostics/logs/CmdUploadDeviceLogs.h"

#include "foundation/Utilities.h"

namespace QuivaneGames {

void CmdUploadDeviceLogs::Execute() {
    if (CanUpload()) {
        Init();
        Start();
    } else {
        Skip();
    }
}

void CmdUploadDeviceLogs::Skip() {
    OnUploadDone(*mCallback, false);
}

void CmdUploadDeviceLogs::Init() {
    mUploadDeviceLogs = engine::SceneObject::Make("UploadDeviceLogs")->AddComponent<UploadDeviceLogs>();
}

void CmdUploadDeviceLogs::Start() {
    // Each upload keeps its own callback and uploader: the next dispatch overwrites the fields.
    const auto onDone = [this, callback = *mCallback, hash = mExceptionHash,
                         uploader = mUploadDeviceLogs](bool uploaded) {
        // One that the service refused has cost what an accepted one costs.
        const bool reached = uploaded || (uploader && uploader->pReachedService());
        if (!hash.empty()) {
            OnExceptionUploadDone(hash, reached);
        }
        OnUploadDone(callback, uploaded);
    };
    if (!mUploadDeviceLogs) {
        onDone(false);
        return;
    }
    mUploadDeviceLogs->StartUpload(*mData, {this, onDone}, false);
}

bool CmdUploadDeviceLogs::CanUpload() {
    mExceptionHash.clear();
    if (mException->empty()) {
        return true;
    }
    const std::string hash = Utilities::MD5Hash(*mException);
    if (hash == mLastExceptionHash) {
        engine::Log::Info("Similar exception log, skipping upload");
        return false;
    }
    if (!mExceptionUploads.Take()) {
        engine::Log::Info("Enough exception logs were uploaded a moment ago, skipping upload");
        return false;
    }
    // Held from now on, so that a repeat while this one is on its way is not sent as well.
    mLastExceptionHash = mExceptionHash = hash;
    return true;
}

void CmdUploadDeviceLogs::OnExceptionUploadDone(const std::string& hash, bool reachedService) {
    if (reachedService) {
        mDeliveredExceptionHash = hash;
        return;
    }
    // The service has not seen it, so a repeat is sent when it comes.
    mExceptionUploads.GiveBack();
    if (mLastExceptionHash == hash) {
        mLastExceptionHash = mDeliveredExceptionHash;
    }
}

void CmdUploadDeviceLogs::OnUploadDone(const engine::Callback<bool>& callback, bool uploaded) {
    callback(uploaded);
    Release();
}

}  // namespace QuivaneGames
