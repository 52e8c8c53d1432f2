#include "diagnostics/logs/CmdUploadDeviceLogs.h"

#include <algorithm>

#include "engine/core/Time.h"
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
    // Each upload keeps its own callback: the next dispatch overwrites the field.
    const auto onDone = [this, callback = *mCallback, took = mTookExceptionUpload](bool uploaded) {
        if (took && !uploaded) {
            mExceptionUploadsLeft = std::min(kExceptionUploadBurst, mExceptionUploadsLeft + 1);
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
    mTookExceptionUpload = false;
    if (mException->empty()) {
        return true;
    }
    const std::string hash = Utilities::MD5Hash(*mException);
    if (hash == mLastExceptionHash) {
        engine::Log::Info("Similar exception log, skipping upload");
        return false;
    }
    if (!TakeExceptionUpload()) {
        engine::Log::Info("Enough exception logs were uploaded a moment ago, skipping upload");
        return false;
    }
    mLastExceptionHash = hash;
    mTookExceptionUpload = true;
    return true;
}

bool CmdUploadDeviceLogs::TakeExceptionUpload() {
    const double now = engine::Time::RealSeconds();
    mExceptionUploadsLeft =
        std::min(kExceptionUploadBurst,
                 mExceptionUploadsLeft + (now - mExceptionBudgetAt) / kExceptionUploadRefillSeconds);
    mExceptionBudgetAt = now;
    if (mExceptionUploadsLeft < 1) {
        return false;
    }
    mExceptionUploadsLeft -= 1;
    return true;
}

void CmdUploadDeviceLogs::OnUploadDone(const engine::Callback<bool>& callback, bool uploaded) {
    callback(uploaded);
    Release();
}

}  // namespace QuivaneGames
