#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Namespaces.h"
#include "foundation/json/JsonValue.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace KestwoldGames::Analytics {

/// The firm's products, by the numbers that the collector knows. Only this module's has a name here.
enum class Product { None = 0, Rura = 1, End = 8 };

/// The firm's distribution channels; the numbers go by title and store.
enum class ChannelId { None = 0, RuraAndroid = 1, RuraPlayStore = 2, RuraAppStore = 3 };

struct ClickstreamEventData {
    std::string appVersion;
    std::int64_t clientTimestamp = 0;  ///< Milliseconds since 1970 on the device's local clock.
    JsonValue eventMetadata;
    std::optional<std::string> name;
    std::int64_t userId = 0;

    void DescribeJson(JsonRecord& json);
};

/// Describes the visit that a batch belongs to. Texts that are not known are left out.
struct ClickstreamVisitData {
    using Text = std::optional<std::string>;

    std::string appVersion;
    int channelId = 0;
    std::int64_t clientTimestamp = 0;
    Product productId = Product::None;
    std::int64_t userId = 0;
    Text deviceId, manufacturersamsung, model, networkOp, networkType, osName, osVersion, refCode, refURL,
        serial;
    Text utmCampaign, utmContent, utmMedium, utmSource, utmTerm;
    Text googleAddId, id, sessionId, uid, creativeId, partnerId, providerId;

    void DescribeJson(JsonRecord& json);
};

/// One batch for the collector.
struct ClickstreamEvent {
    std::vector<ClickstreamEventData> events;
    ClickstreamVisitData visit;

    void DescribeJson(JsonRecord& json);
};

}  // namespace KestwoldGames::Analytics
