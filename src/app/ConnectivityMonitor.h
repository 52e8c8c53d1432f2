#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Decides whether the device is online. Without check endpoints it follows the device's reachability;
/// with them, being online also takes an endpoint that answers "true". There is one, kept across scenes.
class ConnectivityMonitor : public engine::Component {
public:
    enum class Status { PendingVerification, Offline, Online };

    static void Describe(engine::Type<ConnectivityMonitor>& type);

    /// True also when there is no monitor.
    static bool pIsInternetAvailable();
    /// Offline when there is no monitor.
    static Status pStatus();

    /// The listener hears the present state at once (PendingVerification without a monitor), then each
    /// change.
    static void AddListener(const engine::Callback<Status>& listener);
    static void RemoveListener(const engine::Callback<Status>& listener);

    /// Lets the next frame start a check.
    static void ForceCheckConnection();
    static void SetInternetState(bool isDown);
    /// Sets the state from reachability.
    static void Init();
    static Status GetQuelixStatus();

    /// Passes each check's response time in milliseconds.
    static inline engine::Event<float> OnGetNetworkStrength;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;

private:
    void SetStatus(Status status);
    void ReadUpdateFrequency();
    void CountDownToCheck();
    engine::Routine CheckConnection(std::string url);
    void FinishRoundTrip();
    void OnConnectionVerified(bool isConnected);

    static inline engine::Event<Status> OnInternetStateChange;
    static inline engine::Ref<ConnectivityMonitor> mInstance;

    bool _ForceInternetDown = false;
    /// Seconds between checks.
    float mUpdateFrequency = 0;
    /// The failed checks after which a failure moves on to the following endpoints.
    int _MaxRetries = 2;
    std::vector<std::string> RemoteURL;
    Status mStatus = Status::PendingVerification;
    bool mIsChecking = false;
    float mTimer = 0;
    /// Failed checks since the last good one.
    int mRetryCount = 0;
    std::size_t mIndex = 0;
    float mRoundTripTime = 0;
    bool mCheckRTT = false;
};

}  // namespace QuivaneGames
