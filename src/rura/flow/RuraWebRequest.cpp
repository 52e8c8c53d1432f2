/*
 * Turns the answer to a web request into one of two outcomes for its caller: the complete callback
 * with the reply's data, or an error. A reply that came through is parsed, its time stamp rebases
 * the server time, and its "data", or else its "error", is passed on as text. A request that
 * failed takes a second path, where the service's own error text is preferred to that of the
 * transport.
 */
#include "rura/flow/RuraWebRequest.h"

#include "engine/core/Type.h"
#include "engine/net/HttpRequest.h"
#include "foundation/QzDebug.h"
#include "foundation/json/JsonRecord.h"
#include "net/web/WebRequestSettings.h"

namespace KestwoldGames::Rura {
namespace {

// An absent member gives no value rather than an empty text, and ProcessResponse relies on that to
// tell a success from an error.
std::optional<std::string> MemberText(const JsonValue& reply, std::string_view name) {
    reply.RequireObject();
    const JsonValue* member = reply.Find(name);
    return member != nullptr ? std::optional(member->ToString()) : std::nullopt;
}

// The time stamp is required: without meta.ts this throws, and ProcessResponse reports a parse
// failure even when the reply carries data.
std::int64_t TimeStampOf(const JsonValue& reply) {
    const JsonValue* meta = reply.Find("meta");
    const JsonValue* ts = meta != nullptr ? meta->Find("ts") : nullptr;
    if (ts == nullptr) {
        throw JsonError("The reply has no meta.ts");
    }
    return ts->AsInt64();
}

}  // namespace

void RuraWebRequest::Init() {
    GenerateMeta(-1);
    WebRequestSettings::Init();
    CreatePool(engine::TypeOf<RuraWebRequest>());
}

std::string RuraWebRequest::GetRequestData() {
    return mWebRequestData.data.value_or("");
}

void RuraWebRequest::AddHeaders(engine::HttpRequest& request) {
    if (!cookie.empty()) {
        request.SetHeader("cookie", cookie);
    }
    request.SetHeader("channelid", std::to_string(channelId));
}

void RuraWebRequest::ProcessResponse(const std::string& response, const engine::StringMap& responseHeaders) {
    try {
        const JsonValue reply = JsonValue::Parse(response);
        // Comes before the callback, so that what the callback does already runs on the new server
        // time. A reply that carries an error rebases it too.
        RebaseServerTime(TimeStampOf(reply));
        if (const auto data = MemberText(reply, "data")) {
            CallCompleteCallback(*data, responseHeaders);
        } else {
            RaiseError(MemberText(reply, "error"));
        }
    } catch (const JsonError& failure) {
        QzDebug::LogException(failure);
        engine::Log::Error(engine::StackTrace::Capture().Text());
        RaiseError("Failed to parse server response.");
    }
}

void RuraWebRequest::ProcessError(const engine::HttpRequest& request) {
    const engine::HttpResponse& reply = request.Response();
    QzDebug::LogError(Format("WebService Error!! {0} :-> {1}, Error: {2}, responseCode: {3}",
                             request.GetUrl(), reply.body, reply.error, reply.status));
    try {
        if (!reply.body.empty()) {
            // A body of {"error": ...} gives its own text; a body without that member gives the
            // transport's error.
            RaiseError(MemberText(JsonValue::Parse(reply.body), "error").value_or(reply.error),
                       reply.headers);
            // One failure raises one error; the call at the end is for a body that is empty or
            // cannot be parsed.
            return;
        }
    } catch (const JsonError& failure) {
        QzDebug::LogException(Concat("Failed to parse response for ", request.GetUrl(), " : ", reply.body,
                                     ", Excepetion:", failure));
    }
    RaiseError(reply.error);
}

void WSError::DescribeJson(JsonRecord& json) {
    json.Member("message", message).Member("code", code);
}

engine::Ref<WebRequestV2> WSLobbyRura::GetTemplates(const std::string& url, WebServiceEventHandler handler,
                                                    std::any userData) {
    const WSConfigRequest parameters;
    const auto request = WebRequestV2::Create(url, &parameters, std::move(handler), std::move(userData));
    request->StartRoutine(request->Execute(WebRequestType::GET));
    return request;
}

}  // namespace KestwoldGames::Rura
