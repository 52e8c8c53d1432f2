/*
 * Fills a JSON template with the message and posts it over HTTP. Init fetches the template, puts
 * in the escaped text and hands the result to a routine on a newly made scene object. That routine
 * sends the request, waits for it and then destroys the object.
 */
#include "app/SendMail.h"

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/TextAsset.h"
#include "engine/device/RemoteSettings.h"
#include "engine/net/HttpRequest.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/json/JsonValue.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

constexpr const char* kConfigName = "EmailConfig";

std::string WithParticulars(const std::string& body) {
    return Concat(body, "<br> Version : ", ProductSettings::GetProductVersion(),
                  "<br> Build : ", ProductSettings::pInstance()->_BuildNumber,
                  "<br> Environemnt : ", PlatformUtilities::GetEnvironment(),
                  "<br> Device Model : ", PlatformUtilities::GetDeviceModel(),
                  "<br> UUID : ", Utilities::GetUniqueID());
}

/// The text as it must stand between the quotes of a JSON string.
std::string Escaped(const std::string& text) {
    // Dump adds the outer quotes and escapes what lies between, and substr takes off the first and
    // last character. A line break in the text thus becomes a backslash and an n, and the
    // template's string stays whole.
    const std::string quoted = JsonValue(text).Dump();
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

void SendMail::Init(const std::string& body) {
    // A missing template and an empty one end the same way: nothing is sent.
    const std::string config = GetConfig().value_or("");
    if (config.empty()) {
        QzDebug::LogException("Failed to load config to send mail");
        return;
    }
    // The device lines are appended before the escaping, so they are escaped with the message. The
    // template must hold {BODY} inside quotes of its own.
    const std::string json = Strings::Replace(config, "{BODY}", Escaped(WithParticulars(body)));
    QzDebug::LogException("Sending mail " + json);
    const auto sender = engine::SceneObject::Make("SendMail")->AddComponent<SendMail>();
    sender->StartRoutine(sender->Execute(json));
}

std::optional<std::string> SendMail::GetConfig() {
    // An empty remote value counts as not set and leads to the built-in text.
    if (std::string remote = engine::RemoteSettings::GetString("app_not_loading_config"); !remote.empty()) {
        return remote;
    }
    if (const auto builtIn = engine::BuiltInResources::Load<engine::TextAsset>(kConfigName)) {
        return builtIn->Text();
    }
    QzDebug::LogException(Concat("Failed to load ", kConfigName));
    return std::nullopt;
}

// The text is taken by value because the routine can outlive the local string in Init.
engine::Routine SendMail::Execute(std::string json) {
    const std::string url = ProductSettings::ServiceUrl(&ProductSettings::_MailServiceURL, "/v3/mail/send");
    if (!url.empty()) {
        engine::HttpRequest request("POST", url);
        request.SetHeader("Content-Type", "application/json")
            .SetHeader("Authorization", "NA")
            .SetBody(std::move(json));
        co_await request.Send();
    }
    // Reached without a service address too, so the object does not stay behind when nothing was
    // sent.
    engine::Destroy(Owner());
}

}  // namespace QuivaneGames
