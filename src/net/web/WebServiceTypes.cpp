/*
 * Maps the error and request records to named JSON members, and keeps exceptions from event
 * handlers away from whoever raises the event.
 */
#include "net/web/WebServiceTypes.h"

#include "foundation/QzDebug.h"
#include "foundation/json/JsonRecord.h"

namespace QuivaneGames::WebServices {

void WSError::DescribeJson(JsonRecord& json) {
    json.Member("error", error).Member("code", code);
}

void WebRequestData::DescribeJson(JsonRecord& json) {
    json.Member("data", data).Member("meta", meta);
}

void RaiseWebServiceEvent(const WebServiceEventHandler& handler, WebServiceEvent event,
                          const std::optional<std::string>& data, const std::any& userData,
                          const engine::StringMap& headers) {
    try {
        handler(event, data, userData, headers);
    } catch (const std::exception& failure) {
        // Stops only what derives from std::exception; anything else thrown still reaches the
        // caller.
        QzDebug::LogException(failure);
    }
}

}  // namespace QuivaneGames::WebServices
