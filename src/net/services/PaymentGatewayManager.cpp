/*
 * Listens for a payment request, starts the checkout through the Android activity and later
 * receives the outcome as JSON text. A start that fails is answered at once with
 * `mSigPaymentFailed`; after a successful start the answer comes through one of the two
 * `OnPayment...` methods. The activity is looked up in `OnCreate`, before `OnStart` subscribes to
 * requests.
 */
#include "net/services/PaymentGatewayManager.h"

#include "engine/device/Device.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames::PaymentGateway {

void PaymentGatewayManager::Describe(engine::Type<PaymentGatewayManager>& type) {
    type.Extends<BaseBehaviour>()
        .Method("OnPaymentSuccessRazorPay", &PaymentGatewayManager::OnPaymentSuccessRazorPay)
        .Method("OnPaymentErrorRazorPay", &PaymentGatewayManager::OnPaymentErrorRazorPay);
}

void PaymentGatewayManager::OnCreate() {
    BaseBehaviour::OnCreate();
    Owner()->SetName("PaymentGatewayManager");
    // The checkout may answer after the scene has changed, and its answer needs this object to be
    // there still.
    engine::Scene::KeepAcrossScenes(Owner());
    Init();
}

void PaymentGatewayManager::Init() {
    // Elsewhere `mCurrentActivity` stays null, so a request ends with `OpenCheckout` returning
    // false and a payment-failed signal.
    if (engine::Device::Facts().system != engine::DeviceSystem::Android) {
        return;
    }
    mCurrentActivity =
        engine::JavaObject::Class(engine::Java::kPlayerClass).Get<engine::JavaObject>("currentActivity");
    if (mCurrentActivity) {
        engine::Log::Info("Initialized PaymentGatewayManager.");
    } else {
        QzDebug::LogException("Could not find Current Activity! This is bad");
    }
}

void PaymentGatewayManager::OnStart() {
    // Subscribes with all three signals or not at all: `StartPayment` dispatches
    // `mSigPaymentFailed` without a check of its own, because it is reached only through this
    // listener.
    if (IsBound()) {
        mSigStartPayment->AddListener({this, &PaymentGatewayManager::StartPayment});
    }
}

void PaymentGatewayManager::OnDestroy() {
    if (IsBound()) {
        mSigStartPayment->RemoveListener({this, &PaymentGatewayManager::StartPayment});
    }
    BaseBehaviour::OnDestroy();
}

void PaymentGatewayManager::StartPayment(const PaymentRequest& data) {
    if (!OpenCheckout(data)) {
        mSigPaymentFailed->Dispatch("");
    }
}

bool PaymentGatewayManager::OpenCheckout(const PaymentRequest& data) {
    if (!mCurrentActivity) {
        QzDebug::LogException("StartPayment:: mCurrentActivity is null");
        return false;
    }
    // A Java failure becomes a plain false, so that `StartPayment` still answers the request.
    try {
        return mCurrentActivity.Call<bool>("StartPayment", data.amount, data.mobileNumber, data.email,
                                           data.description, data.orderId,
                                           ToText(PlatformUtilities::GetEnvironment()));
    } catch (const engine::JavaException& failure) {
        QzDebug::LogException(failure);
        return false;
    }
}

void PaymentGatewayManager::OnPaymentSuccessRazorPay(const std::string& jsonData) {
    const auto payment = ExtensionMethods::FromJson<RazorpayPaymentSuccess>(jsonData);
    // Only the two ids are logged, since the record also holds the signature.
    QZ_LOG(Purchasing, "OnPaymentSuccessRazorPay: payment {0}, order {1}", payment.razorpay_payment_id,
           payment.razorpay_order_id);
    if (IsBound()) {
        mSigVerifyPayment->Dispatch(payment);
    }
}

void PaymentGatewayManager::OnPaymentErrorRazorPay(const std::string& jsonData) {
    QZ_LOG(Purchasing, "OnPaymentErrorRazorPay: {0}", jsonData);
    if (IsBound()) {
        mSigPaymentFailed->Dispatch("");
    }
}

}  // namespace QuivaneGames::PaymentGateway
