/*
 * Gives the JSON names for a batch of clickstream events: a list under "events" beside one "visit"
 * object. ClickstreamManager converts the whole batch through the outermost type, whose members
 * bring in the other two descriptions.
 */
#include "net/services/ClickstreamEvent.h"

#include "foundation/json/JsonRecord.h"

namespace KestwoldGames::Analytics {

void ClickstreamEventData::DescribeJson(JsonRecord& json) {
    // The version and user id stand in each event as well as in the visit; ClickstreamManager
    // fills both from the same model.
    json.Member("appVersion", appVersion)
        .Member("clientTimestamp", clientTimestamp)
        .Member("eventMetadata", eventMetadata)
        .Member("name", name)
        .Member("userId", userId);
}

void ClickstreamVisitData::DescribeJson(JsonRecord& json) {
    // The product has no name converter, unlike the organisation in the audience messages, because
    // the collector knows products by number: End is 8.
    json.Member("appVersion", appVersion)
        .Member("channelId", channelId)
        .Member("clientTimestamp", clientTimestamp)
        .Member("productId", productId)
        .Member("userId", userId)
        .Member("deviceId", deviceId)
        .Member("manufacturersamsung", manufacturersamsung)
        .Member("model", model)
        .Member("networkOp", networkOp)
        .Member("networkType", networkType)
        .Member("osName", osName)
        .Member("osVersion", osVersion)
        .Member("refCode", refCode)
        .Member("refURL", refURL)
        .Member("serial", serial)
        .Member("utmCampaign", utmCampaign)
        .Member("utmContent", utmContent)
        .Member("utmMedium", utmMedium)
        .Member("utmSource", utmSource)
        .Member("utmTerm", utmTerm)
        .Member("googleAddId", googleAddId)
        .Member("id", id)
        .Member("sessionId", sessionId)
        .Member("uid", uid)
        .Member("creativeId", creativeId)
        .Member("partnerId", partnerId)
        .Member("providerId", providerId);
}

void ClickstreamEvent::DescribeJson(JsonRecord& json) {
    json.Member("events", events).Member("visit", visit);
}

}  // namespace KestwoldGames::Analytics
