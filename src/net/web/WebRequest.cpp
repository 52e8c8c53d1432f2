/*
 * Sends a ciphered, signed form to the web service and turns the reply into an event for the
 * caller's handler. Execute starts the transfer and lists the request with WebRequestProcessor, a
 * scene component that polls its list each frame. While the transfer runs the handler hears
 * PROGRESS; then OnRequestComplete and ProcessReply settle on COMPLETE or ERROR, and End clears
 * the request before it raises that event. A request is used once, since its address and handler
 * are gone afterwards.
 */
#include "net/web/WebRequest.h"

#include "app/ServerTime.h"
#include "app/WQWebResponse.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Scene.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/crypto/CryptoUtilities.h"
#include "net/web/WebService.h"

namespace QuivaneGames::WebServices {
namespace {

// Compared with the code inside the JSON reply, not with the HTTP status.
constexpr int kCodeSuccess = 200;
constexpr engine::HttpDeadline kDeadline{.totalSeconds = WebRequest::kTimeOutSeconds};

// The result refers into the reply, which must outlive it. ProcessReply catches the JsonError.
const JsonValue& Required(const JsonValue& reply, const std::string& name) {
    const JsonValue* member = reply.Find(name);
    if (member == nullptr) {
        throw JsonError("The reply has no \"" + name + "\".");
    }
    return *member;
}

}  // namespace

// Builds the text anew, so a field given in an earlier call but left out of this one is gone. A
// negative userId leaves its field out, while 0 is sent as an id.
void WebRequest::GenerateMeta(int userId, const std::string& onesignalUserId,
                              const std::string& oneSignalPushToken) {
    const auto product = ProductSettings::pInstance();
    engine::StringMap meta{
        {mUUIDKey, Utilities::GetUniqueID()},
        {mPlatformKey, ToText(PlatformUtilities::GetCurrentPlatform())},
        {"app_version", ProductSettings::GetProductVersion()},
        {"app_version_major", ToText(ProductSettings::GetProductVersion(0))},
        {"app_version_minor", ToText(ProductSettings::GetProductVersion(1))},
        {"build_number", product ? product->_BuildNumber : ""},
        {"env", ToText(PlatformUtilities::GetEnvironment())},
        {"app", product ? product->_AppName : ""},
        {"device_os", PlatformUtilities::GetOSVersion()},
        {"device_model", PlatformUtilities::GetDeviceModel()},
    };
    if (userId >= 0) {
        meta["user_id"] = ToText(userId);
    }
    if (!onesignalUserId.empty()) {
        meta["one_signal_push_user_id"] = onesignalUserId;
    }
    if (!oneSignalPushToken.empty()) {
        meta["one_signal_push_token"] = oneSignalPushToken;
    }
    mMeta = ExtensionMethods::ToJson(meta);
}

WebRequest::WebRequest(std::string url, WebServiceEventHandler callback, std::any userData)
    : mURL(std::move(url)), mEvent(std::move(callback)), mUserData(std::move(userData)) {
    // Meta data generated earlier, perhaps with a user id, is kept and not replaced by the
    // defaults.
    if (mMeta.empty()) {
        GenerateMeta();
    }
}

WebRequest::~WebRequest() = default;

// Replaces earlier data and does not append to it; empty data leaves the earlier data in place.
void WebRequest::AddData(const std::string& data) {
    if (data.empty()) {
        QZ_LOG_WARNING(WebService, "Trying to post null/empty data.");
    } else {
        mData = data;
    }
}

void WebRequest::Execute(WebRequestType requestType) {
    try {
        QZ_LOG(WebService, "WebService calling :-> URL : {0}, Data : {1}, Meta : {2}", mURL, mData, mMeta);
        mRequestType = requestType;
        // Send comes first, so a request that fails in it is never listed, and its handler hears
        // ERROR before Execute returns. The request must be owned by a shared_ptr: otherwise
        // shared_from_this throws and the request ends the same way.
        Send();
        WebRequestProcessor::AddRequest(shared_from_this());
    } catch (const std::exception& failure) {
        QzDebug::LogError(Concat("Error executing : ", mURL, "\n Message : ", failure));
        End(WebServiceEvent::ERROR, failure.what());
    }
}

void WebRequest::Send() {
    // Ticks and data are each made once, because the hash has to cover the very values that go out
    // in the timer header and the form.
    const std::string ticks = ToText(WebService::pTicks());
    const std::string data = WebService::Cipher(mData);
    engine::HttpForm form;
    form.AddField(mContentTypeKey, form.ContentType()).AddField(mDataKey, data).AddField(mMetaKey, mMeta);

    engine::StringMap headers{
        {mContentTypeKey, form.ContentType()},
        {mTimerKey, ticks},
        {mSecureKey, CryptoUtilities::GetMd5Hash(Utilities::GetUniqueID(), ticks, data)},
        {mPlatformKey, ToText(PlatformUtilities::GetCurrentPlatform())},
        {mAppVersion, ProductSettings::GetProductVersion()},
    };
    // Header names know no letter case: "Secure" would replace the signature.
    for (const auto& [name, value] : mHeaders) {
        if (std::ranges::any_of(headers,
                                [&](const auto& set) { return engine::SameHeaderName(set.first, name); })) {
            throw std::invalid_argument("The header \"" + name + "\" is already set.");
        }
        // Joins the map that the test above searches, so X-Trace followed by x-trace in mHeaders
        // is refused too.
        headers.emplace(name, value);
    }

    // Every type but GET goes out as POST. The form travels in the body, so only a POST carries
    // it; the headers are built alike for both.
    const bool isGet = mRequestType == WebRequestType::GET;
    mWWWObj = std::make_unique<engine::HttpRequest>(isGet ? "GET" : "POST", mURL);
    for (const auto& [name, value] : headers) {
        mWWWObj->SetHeader(name, value);
    }
    mWWWObj->SetBody(isGet ? "" : form.Body()).SetDeadline(kDeadline).Send();
}

// A killed request ends in silence, since Dispose drops its handler and raises nothing. The result
// tells KillAll whether to take it off the list.
bool WebRequest::Kill() {
    if (mCanBeKilled) {
        Dispose();
    }
    return mCanBeKilled;
}

void WebRequest::Dispose() {
    mURL.clear();
    mData.clear();
    mEvent = nullptr;
    mUserData.reset();
    mHeaders.clear();
    // A null mWWWObj is the mark of a request that is over: the processor skips it and then
    // removes it.
    mWWWObj.reset();
}

bool WebRequest::IsDone() const {
    return mWWWObj->IsDone();
}

void WebRequest::UpdateProgress() const {
    // The figure is that of the upload; while the server prepares its reply the event still comes
    // each frame.
    RaiseWebServiceEvent(mEvent, WebServiceEvent::PROGRESS, std::nullopt, mWWWObj->UploadProgress());
}

void WebRequest::OnRequestComplete() {
    // Held as a local copy, because End destroys the HttpRequest before the handler receives the
    // headers.
    const engine::HttpResponse reply = mWWWObj->Response();
    const bool timedOut = reply.result == engine::HttpResult::TimedOut;
    if (timedOut) {
        QzDebug::LogError("Internal Time out : " + mURL);
    }
    const std::string error = timedOut ? "Internal system error : Timed out" : reply.error;
    if (!error.empty()) {
        QzDebug::LogError("Error! WebService Failed : " + mURL + " Error : " + error,
                          QzDebug::Mask::WebService);
        End(WebServiceEvent::ERROR, error);
    } else if (mEvent.IsSet()) {
        ProcessReply(reply);
    } else {
        // Without a handler the reply is not even parsed, so it does not set the server time
        // either.
        Dispose();
    }
}

void WebRequest::ProcessReply(const engine::HttpResponse& reply) {
    try {
        const JsonValue json = JsonValue::Parse(reply.body);
        // Runs before the verdict is read, so a refusal sets the server time too. An empty JSON
        // object has no "ts": Required throws, and the handler hears "Empty response".
        ServerTime::Init(static_cast<double>(Required(json, "ts").AsInt64()));
        const auto verdict = ExtensionMethods::FromJson<WQWebResponse>(reply.body);
        if (verdict.code == kCodeSuccess) {
            const std::string result = WebService::Cipher(Required(json, mDataKey).ToString());
            QZ_LOG(WebService, "{0} : {1}", mURL, result);
            End(WebServiceEvent::COMPLETE, result, reply.headers);
        } else {
            QzDebug::LogError(Concat("WebService Error!! ", mURL, " :->", verdict));
            End(WebServiceEvent::ERROR, verdict.message, reply.headers);
        }
    } catch (const JsonError& failure) {
        QzDebug::LogException(failure);
        End(WebServiceEvent::ERROR, "Empty response");
    }
}

void WebRequest::End(WebServiceEvent event, const std::string& data, const engine::StringMap& headers) {
    // Copied because Dispose clears both members. The request is over before the handler runs, so
    // the handler may start or kill requests. For the same reason data and headers must not refer
    // to members of this request.
    const WebServiceEventHandler handler = mEvent;
    const std::any userData = mUserData;
    Dispose();
    RaiseWebServiceEvent(handler, event, data, userData, headers);
}

void WebRequestProcessor::Init() {
    if (!mInstance) {
        mInstance = engine::SceneObject::Make("WebRequestProcessor")->AddComponent<WebRequestProcessor>();
        engine::Scene::KeepAcrossScenes(mInstance->Owner());
    }
}

void WebRequestProcessor::AddRequest(std::shared_ptr<WebRequest> request) {
    Init();
    mInstance->mRequests.push_back(std::move(request));
}

void WebRequestProcessor::KillAll() {
    if (mInstance) {
        // Requests that refuse to be killed stay listed and run on to their normal end.
        std::erase_if(mInstance->mRequests, [](const auto& request) { return request->Kill(); });
    }
}

// Over a copy, since a callback may add and kill requests. One that has ended or was killed has no transfer.
void WebRequestProcessor::OnUpdate() {
    for (const auto& request : std::vector(mRequests)) {
        if (request->WWWObj() == nullptr) {
            continue;
        }
        if (request->IsDone()) {
            request->OnRequestComplete();
        } else {
            request->UpdateProgress();
        }
    }
    // Removal waits until the pass is done and covers requests that ended in it or were killed by
    // a handler. One that a handler has just added has its transfer and stays.
    std::erase_if(mRequests, [](const auto& request) { return request->WWWObj() == nullptr; });
}

}  // namespace QuivaneGames::WebServices
