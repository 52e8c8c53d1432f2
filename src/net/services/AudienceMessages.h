#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/JsonValue.h"
#include "ioc/Signal.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace KestwoldGames {

/// Travels by name, in messages and in the audience service's address.
enum class Organization { None, Kestwold, Quivane };

/// One entry of the list of in-app communications.
struct SM_INAPP_LIST {
    std::string id;
    std::int64_t userId = 0;
    std::string trackingID;
    std::string CommName;
    double startTime = 0;
    double endTime = 0;
    JsonValue customData;

    void DescribeJson(JsonRecord& json);
};

/// The withdrawal of an in-app communication.
struct SM_INAPP_DELETE {
    Organization organization = Organization::None;
    std::int64_t userId = 0;
    std::string trackingID;
    bool notify = false;

    void DescribeJson(JsonRecord& json);
};

namespace Audience {

/// The values of `AudienceMessage::action`.
struct ActionType {
    static constexpr const char* SM_INAPP_LIST = "sm-inapp-list";
    static constexpr const char* SM_INAPP = "sm-inapp";
    static constexpr const char* SM_INAPP_DELETE = "sm-inapp-delete";
    static constexpr const char* SM_MISSION_STATUS = "sm-mission-status";
    static constexpr const char* SM_MISSION_STATUS_UPDATE = "sm-mission-status-update";
    static constexpr const char* SM_ERROR = "sm-error";
};

/// The envelope of every message from the audience service.
struct AudienceMessage {
    std::string action;
    JsonValue data;

    void DescribeJson(JsonRecord& json);
};

/// One in-app communication.
struct SM_INAPP {
    std::int64_t userId = 0;
    std::string trackingID;
    double timeStamp = 0;
    Organization organization = Organization::None;
    std::string commName;
    std::string deepLink;
    std::int64_t rank = 0;
    double startTime = 0;
    double endTime = 0;
    std::string content;
    int deliveryChannel = 0;
    JsonValue customData;
    bool isVolatile = false;
    std::string id;

    void DescribeJson(JsonRecord& json);
};

struct SM_MISSION_STATUS {
    Organization organization = Organization::None;
    std::int64_t userId = 0;

    void DescribeJson(JsonRecord& json);
};

struct SM_MISSION_STATUS_UPDATE {
    void DescribeJson(JsonRecord& /*json*/) {}
};

/// Opens the audience connection: user id, token.
class SigAudienceConnect : public Signal<std::int64_t, std::string> {};
class SigAudienceOnInappList : public Signal<std::vector<SM_INAPP_LIST>> {};
class SigAudienceOnInapp : public Signal<SM_INAPP> {};
class SigAudienceOnInappDelete : public Signal<SM_INAPP_DELETE> {};
class SigAudienceOnMissionStatus : public Signal<SM_MISSION_STATUS> {};
class SigAudienceOnMissionStatusUpdate : public Signal<SM_MISSION_STATUS_UPDATE> {};
/// The service's error as JSON text, when it sent one.
class SigAudienceOnError : public Signal<std::optional<std::string>> {};

}  // namespace Audience
}  // namespace KestwoldGames
