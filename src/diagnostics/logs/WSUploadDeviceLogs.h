#pragma once

#include <any>
#include <cstdint>
#include <optional>

#include "engine/core/Files.h"
#include "foundation/config/Game.h"
#include "net/web/WebServiceTypes.h"

namespace QuivaneGames {

namespace WebServices {
class WebRequestV2;
}

struct WSDeviceLogsParams : WSParams {
    void DescribeJson(JsonRecord& json) override;

    KestwoldGames::Game game = KestwoldGames::Game::None;
    std::int64_t userId = 0;
    std::int64_t gameId = 0;
    std::int64_t tableId = 0;
    /// Travels as Base64.
    std::optional<engine::Bytes> data;
};

/// Uploads the device log file as a signed JSON request. The reply is an UploadDeviceLogsResponse.
class WSUploadDeviceLogs {
public:
    /// When the service is off, the callback hears an error at once and there is no request.
    static engine::Ref<WebRequestV2> Upload(WebServiceEventHandler callback, WSDeviceLogsParams parameters,
                                            std::any userData = {}, bool useCompression = false);
};

}  // namespace QuivaneGames
