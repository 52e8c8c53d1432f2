/*
 * Carries one log to the upload service and reports the outcome through the callback. StartUpload
 * checks the fields and starts the Upload routine, which reads the log, posts it and has
 * WasAccepted judge the reply. Failures and the normal end alike go through Finish; a new early
 * exit must call it too, or the callback stays silent and the object lives on.
 */
#include "diagnostics/logs/UploadDeviceLogs.h"

#include "diagnostics/logs/LogConsole.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "foundation/QzDebug.h"
#include "foundation/collections/DictionaryExtensionMethods.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/json/JsonRecord.h"

namespace QuivaneGames {
namespace {

// Reading the device log file also empties it, as GetLogs hands it over and starts afresh. A
// missing file and an unreadable one both come out as empty text, which Upload takes as nothing to
// send.
std::string ReadLog(bool useLogFile) {
    return useLogFile ? std::string(engine::AsText(LogConsole::GetLogs().value_or(engine::Bytes())))
                      : QzDebug::GetLogString();
}

}  // namespace

void UploadDeviceLogsResponse::DescribeJson(JsonRecord& json) {
    json.Member("success", success).Member("error", error);
}

std::string UploadDeviceLogs::ServiceUrl(std::string_view path) {
    return ProductSettings::ServiceUrl(&ProductSettings::_LogUploadURL, path);
}

void UploadDeviceLogs::SetUrl(const std::string& url) {
    if (url.empty()) {
        QzDebug::LogException("Trying to set null/empty url");
    } else {
        _URL = url;
    }
}

bool UploadDeviceLogs::StartUpload(const engine::StringMap& data, engine::Callback<bool> callback,
                                   bool useLogFile) {
    mCallback = std::move(callback);
    if (!ContainsAllRequiredKeys(data)) {
        QzDebug::LogError(Concat("One or more Required key(s) are missing. Passed Data: ",
                                 DictionaryExtensionMethods::Printable(data)));
        Finish(false);
        return false;
    }
    engine::Scene::KeepAcrossScenes(Owner());
    StartRoutine(Upload(data, useLogFile));
    return true;
}

bool UploadDeviceLogs::ContainsAllRequiredKeys(const engine::StringMap& data) const {
    return DictionaryExtensionMethods::ContainsKeys(data, RequiredKeys);
}

// The fields come by value, so the coroutine keeps its own copy; a reference could outlive the
// caller's map across the co_await.
engine::Routine UploadDeviceLogs::Upload(engine::StringMap data, bool useLogFile) {
    // Tested before ReadLog, so that without an address the log file is not emptied for nothing.
    if (_URL.empty()) {
        QzDebug::LogWarning("No address is set for the log-upload service.");
        Finish(false);
        co_return;
    }
    engine::Log::Info(Concat("Uploading logs: ", DictionaryExtensionMethods::Printable(data)));
    std::string log = ReadLog(useLogFile);
    if (log.empty()) {
        engine::Log::Warning("Log file not found to upload.");
        Finish(false);
        co_return;
    }
    engine::HttpForm form;
    form.AddFile("file", std::move(log), "DeviceLogs.json", "text/plain");
    for (const auto& [name, value] : data) {
        form.AddField(name, value);
    }
    engine::HttpRequest request("POST", _URL);
    co_await request.SetForm(form).SetDeadline(engine::kUploadDeadline).SetLongestReply(kLongestReply).Send();
    // Set before Finish, because the callback may ask pReachedService.
    mReachedService = request.Response().reachedServer;
    Finish(WasAccepted(request.Response()));
}

// Three things must hold: the transfer succeeded, the body parses, and its success flag is set. A
// good transfer with a flag of false is still a failed upload.
bool UploadDeviceLogs::WasAccepted(const engine::HttpResponse& response) const {
    if (!response.Succeeded()) {
        const auto url = engine::Url::Parse(_URL);
        QzDebug::LogError(Concat("Failed to upload device logs, Error: ", response.error,
                                 ", URL:", url ? url->Origin() : ""));
        return false;
    }
    UploadDeviceLogsResponse reply;
    try {
        JsonConverter::Read(JsonValue::Parse(response.body), reply);
    } catch (const JsonError& error) {
        QzDebug::LogError(
            Concat("Failed to parse response of log uploader: ", response.body, "\nMessage:", error));
        return false;
    }
    if (reply.success) {
        engine::Log::Info("Device logs Uploaded!: " + response.body);
    } else {
        QzDebug::LogError("Failed to upload log file to server, Error: " + reply.error);
    }
    return reply.success;
}

void UploadDeviceLogs::Finish(bool uploaded) {
    engine::Destroy(Owner());
    mCallback(uploaded);
}

}  // namespace QuivaneGames
