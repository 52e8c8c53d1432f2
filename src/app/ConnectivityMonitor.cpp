/*
 * Keeps one connection status and tells listeners when it changes. OnUpdate reads the device's
 * reachability every frame; with endpoints in RemoteURL it also counts down to a CheckConnection
 * routine, whose outcome goes through OnConnectionVerified to SetStatus, the one place that
 * changes the status. mIsChecking stops the countdown while a request is out. The static methods
 * act on mInstance, which the first monitor to wake claims.
 */
#include "app/ConnectivityMonitor.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/RemoteSettings.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Scene.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ConfigKeys.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {
namespace {

using Status = ConnectivityMonitor::Status;

constexpr float kDefaultUpdateFrequency = 5;
}  // namespace

void ConnectivityMonitor::Describe(engine::Type<ConnectivityMonitor>& type) {
    type.Extends<Component>()
        .Field("_ForceInternetDown", &ConnectivityMonitor::_ForceInternetDown)
        .Field("_MaxRetries", &ConnectivityMonitor::_MaxRetries)
        .Field("RemoteURL", &ConnectivityMonitor::RemoteURL);
}

// PendingVerification counts as unavailable, so with a monitor this is false until a first
// verdict.
bool ConnectivityMonitor::pIsInternetAvailable() {
    return !mInstance || pStatus() == Status::Online;
}

// Being forced down masks mStatus without changing it, so SetInternetState by itself calls no
// listener.
Status ConnectivityMonitor::pStatus() {
    return mInstance && !mInstance->_ForceInternetDown ? mInstance->mStatus : Status::Offline;
}

void ConnectivityMonitor::AddListener(const engine::Callback<Status>& listener) {
    if (listener) {
        OnInternetStateChange.Add(listener);
        listener(mInstance ? pStatus() : Status::PendingVerification);
    }
}

void ConnectivityMonitor::RemoveListener(const engine::Callback<Status>& listener) {
    OnInternetStateChange.Remove(listener);
}

void ConnectivityMonitor::ForceCheckConnection() {
    if (mInstance) {
        // The next countdown then falls to zero or below at once. During a check this has no
        // effect, because FinishRoundTrip sets the timer anew.
        mInstance->mTimer = 0;
    }
}

void ConnectivityMonitor::SetInternetState(bool isDown) {
    if (mInstance) {
        mInstance->_ForceInternetDown = isDown;
    }
}

void ConnectivityMonitor::Init() {
    if (!mInstance) {
        QzDebug::LogException("ConnectivityMonitor instance is null");
        return;
    }
    mInstance->SetStatus(GetQuelixStatus());
    if (mInstance->RemoteURL.empty()) {
        engine::Log::Info(Concat("Remote URLs are empty, Checking for Quelix status, status : ", pStatus()));
    } else {
        mInstance->SetEnabled(true);
    }
}

Status ConnectivityMonitor::GetQuelixStatus() {
    return engine::Device::IsReachable() ? Status::Online : Status::Offline;
}

void ConnectivityMonitor::OnCreate() {
    // The first monitor stays; a later one takes its whole owner object with it.
    if (mInstance) {
        SetEnabled(false);
        engine::Destroy(Owner());
        return;
    }
    mInstance = this;
    engine::Scene::KeepAcrossScenes(Owner());
    // A forced outage set up in advance holds only in the editor.
    _ForceInternetDown = _ForceInternetDown && PlatformUtilities::IsEditor();
    ReadUpdateFrequency();
    engine::RemoteSettings::Updated().Add({this, [this] {
                                               ReadUpdateFrequency();
                                               engine::Log::Info(
                                                   Concat("NetConnectCheckFrequency ", mUpdateFrequency));
                                           }});
    if (RemoteURL.empty()) {
        SetStatus(GetQuelixStatus());
    }
}

void ConnectivityMonitor::OnUpdate() {
    if (GetQuelixStatus() == Status::Offline) {
        SetStatus(Status::Offline);
        mRoundTripTime = 0;
        mCheckRTT = false;
    } else if (RemoteURL.empty()) {
        SetStatus(Status::Online);
    } else if (!mIsChecking) {
        CountDownToCheck();
    }
    // The round trip is summed from frame times, so it is no finer than a frame: three frames of
    // 16 ms make about 48 ms.
    if (mCheckRTT) {
        mRoundTripTime += engine::Time::UnscaledDelta();
    }
}

void ConnectivityMonitor::OnFocus(bool focused) {
    if (focused) {
        mRoundTripTime = 0;
        ForceCheckConnection();
    }
}

void ConnectivityMonitor::OnPause(bool paused) {
    mCheckRTT = !paused;
    if (!paused) {
        mRoundTripTime = 0;
    }
}

void ConnectivityMonitor::SetStatus(Status status) {
    // OnUpdate can pass the same status every frame, and without this return listeners would be
    // called each time.
    if (status == mStatus) {
        return;
    }
    QzDebug::Log(Format("ConnectivityMonitor: status :{0}, previous: {1}", status, mStatus));
    mStatus = status;
    if (status == Status::Online) {
        mRetryCount = 0;
    }
    OnInternetStateChange.Invoke(status);
}

void ConnectivityMonitor::ReadUpdateFrequency() {
    mUpdateFrequency =
        engine::RemoteSettings::GetFloat(RemoteKeys::NetConnectCheckFrequency, kDefaultUpdateFrequency);
}

void ConnectivityMonitor::CountDownToCheck() {
    mTimer -= engine::Time::UnscaledDelta();
    if (mTimer <= 0) {
        mTimer = mUpdateFrequency;
        // Moves round the ring: with three endpoints, 0 leads to 1 and 2 leads back to 0. OnUpdate
        // has already ruled out an empty list.
        mIndex = (mIndex + 1) % RemoteURL.size();
        StartRoutine(CheckConnection(RemoteURL[mIndex]));
    }
}

// The address is taken by value because the routine lives on after its caller returns.
engine::Routine ConnectivityMonitor::CheckConnection(std::string url) {
    engine::HttpRequest request("GET", url);
    mIsChecking = true;
    mRoundTripTime = 0;
    mCheckRTT = true;
    co_await request.Send();
    FinishRoundTrip();

    const engine::HttpResponse& response = request.Response();
    // A reply that succeeds with another body, such as a public network's sign-in page, is not
    // logged but still counts as a failure below.
    if (!response.Succeeded() || _ForceInternetDown) {
        engine::Log::Error(Format("Response URL : {0}, Error : {1}, Response Code : {2}", url, response.error,
                                  response.status));
    } else if (response.body == "true" || response.body == "true\n") {
        OnConnectionVerified(true);
        co_return;
    }
    // With the default of 2, a first failure leaves the status alone and the second one acts.
    if (++mRetryCount >= _MaxRetries) {
        OnConnectionVerified(false);
    }
}

void ConnectivityMonitor::FinishRoundTrip() {
    mIsChecking = false;
    mTimer = mUpdateFrequency;
    // Nothing is reported if the device went offline or was paused meanwhile, since the time would
    // be wrong.
    if (std::exchange(mCheckRTT, false)) {
        OnGetNetworkStrength.Invoke(mRoundTripTime * 1000);
    }
    mRoundTripTime = 0;
}

void ConnectivityMonitor::OnConnectionVerified(bool isConnected) {
    // The retry count is not reset here, so each further failure comes straight back and tries the
    // next endpoint. Only when the last one fails does the status go offline.
    if (!isConnected && ++mIndex < RemoteURL.size()) {
        StartRoutine(CheckConnection(RemoteURL[mIndex]));
        return;
    }
    mIndex = 0;
    // Only failures in a row count: hours apart, they say nothing of the network.
    if (isConnected) {
        mRetryCount = 0;
    }
    SetStatus(isConnected && !_ForceInternetDown ? Status::Online : Status::Offline);
}

}  // namespace QuivaneGames
