/*
 * Sends the device log file inside a JSON request, as Base64 text in one of its members. Upload
 * fills that member from LogConsole, builds the request and starts its routine; the outcome
 * reaches the caller through the callback.
 */
#include "diagnostics/logs/WSUploadDeviceLogs.h"

#include "diagnostics/logs/LogConsole.h"
#include "diagnostics/logs/UploadDeviceLogs.h"
#include "foundation/crypto/Base64.h"
#include "foundation/json/JsonConverters.h"
#include "net/web/WebRequestV2.h"

namespace QuivaneGames {
namespace {

struct Base64Converter {
    JsonValue Write(const std::optional<engine::Bytes>& bytes) const {
        // Base64 turns every 3 bytes into 4 characters, so a log of 3,000 bytes travels as 4,000.
        return bytes ? JsonValue(Base64::Encode(*bytes)) : JsonValue();
    }

    void Read(const JsonValue& json, std::optional<engine::Bytes>& bytes) const {
        bytes = Base64::Decode(json.AsString());
    }
};

}  // namespace

void WSDeviceLogsParams::DescribeJson(JsonRecord& json) {
    json.Member("game", game, QVStringEnumConverter{})
        .Member("userId", userId)
        .Member("gameId", gameId)
        .Member("tableId", tableId)
        .Member("data", data, Base64Converter{});
}

engine::Ref<WebRequestV2> WSUploadDeviceLogs::Upload(WebServiceEventHandler callback,
                                                     WSDeviceLogsParams parameters, std::any userData,
                                                     bool useCompression) {
    const std::string url = UploadDeviceLogs::ServiceUrl("/UploadDeviceLogs");
    // Settled before GetLogs, which empties the log file: with the service off, the log stays
    // where it is.
    if (url.empty()) {
        RaiseWebServiceEvent(callback, WebServiceEvent::ERROR,
                             "No address is set for the log-upload service.", userData);
        return nullptr;
    }
    // Replaces any data the caller passed. With no log to hand over it is none, and the request
    // goes out all the same.
    parameters.data = LogConsole::GetLogs();
    const auto request = WebRequestV2::Create(url, &parameters, std::move(callback), std::move(userData),
                                              useCompression, true);
    request->StartRoutine(request->Execute(WebRequestType::POST));
    return request;
}

}  // namespace QuivaneGames
