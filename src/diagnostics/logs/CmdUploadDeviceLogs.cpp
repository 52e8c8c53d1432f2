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
    if (!mUploadDeviceLogs) {
        OnUploadDone(*mCallback, false);
        return;
    }
    // Each upload keeps its own callback: the next dispatch overwrites the field.
    const auto onDone = [this, callback = *mCallback](bool uploaded) { OnUploadDone(callback, uploaded); };
    mUploadDeviceLogs->StartUpload(*mData, {this, onDone}, false);
}

bool CmdUploadDeviceLogs::CanUpload() {
    if (mException->empty()) {
        return true;
    }
    const std::string hash = Utilities::MD5Hash(*mException);
    if (hash == std::exchange(mLastExceptionHash, hash)) {
        engine::Log::Info("Similar exception log, skipping upload");
        return false;
    }
    return true;
}

void CmdUploadDeviceLogs::OnUploadDone(const engine::Callback<bool>& callback, bool uploaded) {
    callback(uploaded);
    Release();
}

}  // namespace QuivaneGames
