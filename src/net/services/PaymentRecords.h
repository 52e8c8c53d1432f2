#pragma once

#include <optional>
#include <string>

#include "ioc/Signal.h"

namespace QuivaneGames {

class JsonRecord;

namespace PaymentGateway {

struct PaymentRequest {
    int amount = 0;  ///< In the unit that the host's checkout expects.
    std::string mobileNumber;
    std::string email;
    std::string description;
    std::string orderId;
};

struct RazorpayPaymentSuccess {
    std::string razorpay_payment_id;
    std::string razorpay_order_id;
    std::string razorpay_signature;  ///< A secret: never log it.

    void DescribeJson(JsonRecord& json);
};

struct RazorpayPaymentFailedMetaData {
    std::string order_id;

    void DescribeJson(JsonRecord& json);
};

struct RazorpayPaymentFailed {
    std::string code;
    std::string description;
    std::optional<RazorpayPaymentFailedMetaData> metadata;

    void DescribeJson(JsonRecord& json);
};

class SigStartPayment : public Signal<PaymentRequest> {};
/// The checkout reports success, which a server has yet to confirm.
class SigVerifyPayment : public Signal<RazorpayPaymentSuccess> {};
/// Always carries the empty text.
class SigPaymentFailed : public Signal<std::string> {};
class SigPaymentCompleted : public Signal<std::string> {};

}  // namespace PaymentGateway
}  // namespace QuivaneGames
