#pragma once

#include "app/BaseBehaviour.h"
#include "engine/device/Java.h"
#include "net/services/PaymentRecords.h"

namespace QuivaneGames::PaymentGateway {

/// Hands a payment to the host's activity, where the checkout runs, and turns its answer into a signal.
/// A game that uses it binds its three signals; without them it does nothing.
class PaymentGatewayManager : public BaseBehaviour {
public:
    static void Describe(engine::Type<PaymentGatewayManager>& type);

    // The activity calls these by name, on the object "PaymentGatewayManager".
    void OnPaymentSuccessRazorPay(const std::string& jsonData);
    void OnPaymentErrorRazorPay(const std::string& jsonData);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static void Init();
    /// False when the checkout did not start.
    static bool OpenCheckout(const PaymentRequest& data);

    bool IsBound() const { return mSigStartPayment && mSigVerifyPayment && mSigPaymentFailed; }
    void StartPayment(const PaymentRequest& data);

    static inline engine::JavaObject mCurrentActivity;

    InjectSignal<SigStartPayment> mSigStartPayment{this};
    InjectSignal<SigVerifyPayment> mSigVerifyPayment{this};
    InjectSignal<SigPaymentFailed> mSigPaymentFailed{this};
};

}  // namespace QuivaneGames::PaymentGateway
