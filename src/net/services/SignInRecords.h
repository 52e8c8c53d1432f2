#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "net/web/WebServiceTypes.h"

namespace KestwoldGames::Authentication {

struct Context {
    int channelId = 0;
    std::string signature;

    void DescribeJson(JsonRecord& json);
};

/// Asks for a one-time password to be sent to a mobile number.
struct WSRequestOTPParams : WSParams {
    WSRequestOTPParams(int channelId, std::string signature) : context{channelId, std::move(signature)} {}

    std::optional<std::string> mobile;
    Context context;

    void DescribeJson(JsonRecord& json) override;
};

/// Signs in with the one-time password that the user received.
struct WSPerformOTPSignIn : WSRequestOTPParams {
    using WSRequestOTPParams::WSRequestOTPParams;

    int password = 0;

    void DescribeJson(JsonRecord& json) override;
};

struct RequestOTPResponse {
    std::int64_t userId = 0;
    bool passwordPresent = false;

    void DescribeJson(JsonRecord& json);
};

}  // namespace KestwoldGames::Authentication
