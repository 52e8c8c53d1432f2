/*
 * Gathers analytics events and posts them as one JSON batch. An AnalyticsEvent message enables the
 * component and adds an event; OnUpdate then counts the time, disables the component, sends the
 * batch and empties it. A cookie from one reply goes out with the next post.
 */
#include "net/services/ClickstreamManager.h"

#include "engine/core/Time.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/time/DateTimeExtensions.h"
#include "net/web/WebRequestHandlers.h"

namespace KestwoldGames::Analytics {

void ClickstreamManager::Describe(engine::Type<ClickstreamManager>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_APIPath", &ClickstreamManager::_APIPath)
        .Field("_TimeInterval", &ClickstreamManager::_TimeInterval)
        .Field("_ProductId", &ClickstreamManager::_ProductId)
        .Field("_ChannelId", &ClickstreamManager::_ChannelId)
        .Field("_Source", &ClickstreamManager::_Source);
}

void ClickstreamManager::OnFlutterMessage(const FlutterMessage& flutterMessage) {
    if (flutterMessage.type == FlutterMessageType::AnalyticsEvent) {
        // The timer is not restarted, so with an interval of 5 seconds an event 3 seconds after
        // the first waits only 2.
        SetEnabled(true);
        GetEventData(flutterMessage.data.value_or(""));
    }
}

ClickstreamEventData& ClickstreamManager::GetEventData(const std::string& /*flutterMessage*/) {
    ClickstreamVisitData& visit = mClickstreamEvent.visit;
    visit.appVersion = mClickstreamDataModel->appVersion;
    visit.userId = mClickstreamDataModel->userId;
    // The reference points into the vector: it holds only until the next event is added or the
    // batch is cleared.
    return mClickstreamEvent.events.emplace_back(ClickstreamEventData{
        .appVersion = visit.appVersion,
        .clientTimestamp = DateTimeExtensions::GetEpochTimeInMilliseconds(),
        .eventMetadata = JsonValue::Object{{"productID", static_cast<int>(_ProductId)}, {"src", _Source}},
        .userId = visit.userId,
    });
}

void ClickstreamManager::OnUpdate() {
    mTimer += engine::Time::Delta();
    if (mTimer >= _TimeInterval) {
        // Disabling and resetting come first because SendEvent may raise. The clear is then
        // skipped, and the kept events go out with the batch that the next event starts.
        SetEnabled(false);
        mTimer = 0;
        SendEvent();
        mClickstreamEvent.events.clear();
    }
}

void ClickstreamManager::SendEvent() {
    const std::string url = _APIPath.Path().value_or("");
    if (url.empty()) {
        return;
    }
    // The visit carries the time of sending, while each event keeps the time at which it was
    // collected.
    mClickstreamEvent.visit.clientTimestamp = DateTimeExtensions::GetEpochTimeInMilliseconds();
    Webrequets::WebRequestHandler2 post(url, std::bind_front(&ClickstreamManager::OnComplete, this),
                                        std::bind_front(&ClickstreamManager::OnFailed, this));
    post.Run(ExtensionMethods::ToJson(mClickstreamEvent), mCookie);
}

void ClickstreamManager::OnFailed(const std::string& error) {
    QzDebug::LogError("Failed to publish cliclstream events: " + error, QzDebug::Mask::Analytics);
}

void ClickstreamManager::OnComplete(const std::string& data, const engine::StringMap& headers) {
    // Cleared first, so after a reply without a cookie the next post carries none.
    mCookie.clear();
    engine::StringMap others;
    // Header names may come in any letter case. The cookie is kept apart so that the entry below
    // logs only the other headers.
    for (const auto& [name, value] : headers) {
        (Strings::EqualsIgnoreCase(name, "set-cookie") ? mCookie : others[name]) = value;
    }
    QZ_LOG(Analytics, "Successfully published clickstream events\n {0} \n{1}", data,
           ExtensionMethods::ToJson(others));
}

}  // namespace KestwoldGames::Analytics
