/*
 * Names the JSON members of the sign-in requests and of the reply to a one-time password request.
 */
#include "net/services/SignInRecords.h"

#include "foundation/json/JsonRecord.h"

namespace KestwoldGames::Authentication {

void Context::DescribeJson(JsonRecord& json) {
    json.Member("channelId", channelId).Member("signature", signature);
}

void WSRequestOTPParams::DescribeJson(JsonRecord& json) {
    json.Member("mobile", mobile).Member("context", context);
}

void WSPerformOTPSignIn::DescribeJson(JsonRecord& json) {
    // Adds `mobile` and `context`. An override does not run the base version by itself, so without
    // this call the sign-in would go out without them.
    WSRequestOTPParams::DescribeJson(json);
    json.Member("password", password);
}

void RequestOTPResponse::DescribeJson(JsonRecord& json) {
    json.Member("userId", userId).Member("passwordPresent", passwordPresent);
}

}  // namespace KestwoldGames::Authentication
