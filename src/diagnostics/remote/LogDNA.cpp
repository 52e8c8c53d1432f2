/*
 * Sends one queued entry per coroutine run: the base calls PostLog for the head of its queue,
 * Deliver posts it as a form and then has the base move on. Of the entry itself only the text
 * travels; its kind, time and stack trace are left out, and so are the extra fields set with
 * AddMeta.
 */
#include "diagnostics/remote/LogDNA.h"

#include "engine/core/Log.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {
void LogDNA::Describe(engine::Type<LogDNA>& type) {
    type.Extends<RemoteLoggingBase>()
        .Field("_url", &LogDNA::_url)
        .Field("_host", &LogDNA::_host)
        .Field("_username", &LogDNA::_username)
        .Field("_password", &LogDNA::_password);
}

void LogDNA::OnCreate() {
    // Leaving before the base's OnCreate means that no listener is registered and Instance stays
    // as it was.
    if (_url.empty()) {
        SetEnabled(false);
        return;
    }
    _host += ToText(PlatformUtilities::GetEnvironment());
    RemoteLoggingBase::OnCreate();
}

void LogDNA::PostLog(const LogData& entry) {
    StartRoutine(Deliver(entry.logString));
}

engine::Routine LogDNA::Deliver(std::string text) {
    engine::StringMap fields;
    AddCommonData(fields);
    engine::HttpForm form = FormOf(fields);
    // An entry that waited may hold a secret that was learnt meanwhile.
    form.AddField("Message", engine::Log::Concealed(std::move(text)))
        .AddField("hostname", _host)
        .AddField("NetWorkType", fields.at("NetWorkType"));

    engine::HttpRequest request("POST", _url);
    request.SetForm(form)
        .SetHeader("Content-Type", "application/json")
        .SetHeader("charset", "UTF-8")
        .SetHeader("Authorization", "Bearer " + _username);
    co_await request.Send();
    // Without this call the sent entry would stay at the head, and later ones would only pile up
    // behind it.
    PostFollowingLog();
}

}  // namespace QuivaneGames
