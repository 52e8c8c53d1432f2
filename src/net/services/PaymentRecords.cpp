/*
 * Names the JSON members of the checkout's success and failure records. The strings are the keys
 * in the text, so a C++ field can be renamed freely but its string cannot.
 */
#include "net/services/PaymentRecords.h"

#include "foundation/json/JsonRecord.h"

namespace QuivaneGames::PaymentGateway {

void RazorpayPaymentSuccess::DescribeJson(JsonRecord& json) {
    json.Member("razorpay_payment_id", razorpay_payment_id)
        .Member("razorpay_order_id", razorpay_order_id)
        .Member("razorpay_signature", razorpay_signature);
}

void RazorpayPaymentFailedMetaData::DescribeJson(JsonRecord& json) {
    json.Member("order_id", order_id);
}

void RazorpayPaymentFailed::DescribeJson(JsonRecord& json) {
    json.Member("code", code).Member("description", description).Member("metadata", metadata);
}

}  // namespace QuivaneGames::PaymentGateway
