/*
 * Ties the fields of the audience messages to their JSON names, one description for each message
 * type. The strings belong to the service's format: a C++ field may be renamed, its string may
 * not.
 */
#include "net/services/AudienceMessages.h"

#include "foundation/json/JsonConverters.h"
#include "foundation/json/JsonRecord.h"

namespace KestwoldGames {

void SM_INAPP_LIST::DescribeJson(JsonRecord& json) {
    json.Member("ID", id)
        .Member("UserID", userId)
        .Member("TrackingID", trackingID)
        .Member("CommName", CommName)
        .Member("StartTime", startTime)
        .Member("EndTime", endTime)
        .Member("CustomData", customData);
}

void SM_INAPP_DELETE::DescribeJson(JsonRecord& json) {
    // The converter makes the organisation travel by name: Quivane is "Quivane", not 2.
    json.Member("OrgID", organization, QVStringEnumConverter{})
        .Member("UserID", userId)
        .Member("TrackingID", trackingID)
        .Member("Notify", notify);
}

namespace Audience {

void AudienceMessage::DescribeJson(JsonRecord& json) {
    // The data stays a general JSON value, because its shape depends on the action.
    json.Member("action", action).Member("data", data);
}

void SM_INAPP::DescribeJson(JsonRecord& json) {
    json.Member("UserID", userId)
        .Member("TrackingID", trackingID)
        .Member("TS", timeStamp)
        .Member("OrgID", organization, QVStringEnumConverter{})
        .Member("CommName", commName)
        .Member("DeepLink", deepLink)
        .Member("Rank", rank)
        .Member("StartTime", startTime)
        .Member("EndTime", endTime)
        .Member("Content", content)
        .Member("DeliveryChannel", deliveryChannel)
        .Member("CustomData", customData)
        .Member("Volatile", isVolatile)
        .Member("ID", id);
}

void SM_MISSION_STATUS::DescribeJson(JsonRecord& json) {
    // The names here begin in lower case, "orgID" and "userID", where SM_INAPP has "OrgID" and
    // "UserID".
    json.Member("orgID", organization, QVStringEnumConverter{}).Member("userID", userId);
}

}  // namespace Audience
}  // namespace KestwoldGames
