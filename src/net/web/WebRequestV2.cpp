/*
 * Runs pooled web requests from creation to their single last event. Create takes an object from
 * the pool and resets it, then Execute sends the request and checks it once a frame.
 * OnRequestComplete decides between another attempt and the end; the end goes through Conclude,
 * which raises the event and disposes of the object. Because objects are reused, a use counter and
 * an ended flag keep one request's late steps from touching the next. Init must come before the
 * first Create.
 */
#include "net/web/WebRequestV2.h"

#include "app/ConnectivityMonitor.h"
#include "app/ServerTime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Scene.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/crypto/CryptoUtilities.h"
#include "foundation/pooling/PoolManager.h"
#include "foundation/text/StringExtensions.h"
#include "net/web/WebService.h"

namespace QuivaneGames::WebServices {
namespace {

// Applies only when no settings asset is loaded; otherwise _PoolSize counts, even at its default
// of 5.
constexpr int kPoolSizeWithoutSettings = 10;
constexpr int kStatusOk = 200;

// The string serves as a byte container here: zipped data may contain zero bytes, so its length
// must come from size() and not from a terminator.
std::string Zipped(const std::string& text) {
    const engine::Bytes bytes = StringExtensions::Zip(text);
    return {bytes.begin(), bytes.end()};
}

/// The reply's time: in its "meta" or, without one, at the top level.
std::optional<std::int64_t> TimeStampOf(const JsonValue& reply) {
    // {"meta":{"ts":5}} and {"ts":5} both give 5, and a reply with neither gives no time. Once
    // "meta" exists the top level is not consulted, so {"meta":{},"ts":5} throws.
    const JsonValue* meta = reply.Find("meta");
    const JsonValue* ts = (meta != nullptr ? *meta : reply).Find("ts");
    if (ts == nullptr && meta != nullptr) {
        throw JsonError("The meta data has no time.");
    }
    return ts != nullptr ? std::optional(ts->AsInt64()) : std::nullopt;
}

}  // namespace

// The settings have to be loaded before the pool is made, because CreatePool reads its size from
// them.
void WebRequestV2::Init() {
    GenerateMeta();
    WebRequestSettings::Init();
    CreatePool(engine::TypeOf<WebRequestV2>());
}

void WebRequestV2::DeInit() {
    if (QzDebug::CanLog(QzDebug::Mask::Game)) {
        engine::Log::Info("WebRequestV2 DeInit called");
    }
    // The pointer is cleared before the release, so IsInitialized is already false while the pool
    // is being taken down.
    if (mPool) {
        PoolManager::ReleasePool(std::exchange(mPool, nullptr));
    }
}

void WebRequestV2::CreatePool(const engine::TypeInfo& type) {
    const auto pattern = engine::SceneObject::MakeTemplate("WebRequestObj");
    pattern->AddComponent(type);
    const auto& settings = WebRequestSettings::pInstance();
    mPool = PoolManager::CreatePool("WebRequests", settings ? settings->_PoolSize : kPoolSizeWithoutSettings,
                                    pattern, true);
}

// Replaces the whole object, so entries added with AddOrUpdateMeta are lost and must be added
// again. "time" is the moment of this call, not that of a later request.
void WebRequestV2::GenerateMeta(int /*userId*/, const std::string& /*onesignalUserId*/,
                                const std::string& /*oneSignalPushToken*/) {
    const auto product = ProductSettings::pInstance();
    mMetaData = JsonValue::Object{
        {"platform", ToText(PlatformUtilities::GetCurrentPlatform())},
        {"device", PlatformUtilities::GetDeviceTypeString()},
        {"device_version", PlatformUtilities::GetDeviceModel()},
        {"device_os", PlatformUtilities::GetOSVersion()},
        {"app_version", ProductSettings::GetProductVersion()},
        {"build_number", product ? product->_BuildNumber : ""},
        {"env", ToText(PlatformUtilities::GetEnvironment())},
        {"app", product ? product->_AppName : ""},
        {"time", ServerTime::pCurrentTime()},
        {"uuid", Utilities::GetUniqueID()},
    };
}

engine::Ref<WebRequestV2> WebRequestV2::Create(const std::string& endPoint, const WSParams* wsParams,
                                               WebServiceEventHandler callbacks, std::any internalPayload,
                                               bool useCompression, bool skipResponseProcessing,
                                               engine::StringMap requestHeaders) {
    if (!mPool) {
        throw std::logic_error("There is no request pool: call Init first.");
    }
    auto request = mPool->Spawn()->GetComponent<WebRequestV2>();
    // Remembered per request, so that Dispose returns the object to the pool it came from even if
    // mPool has changed since. The reference is weak and does not keep a released pool alive.
    request->mHomePool = mPool;
    request->Init(endPoint, wsParams, std::move(requestHeaders), std::move(callbacks),
                  std::move(internalPayload), useCompression, skipResponseProcessing);
    return request;
}

// The object may have served another request, so everything that one left behind is overwritten
// here. An override must call this version or reset the same state itself.
void WebRequestV2::Init(const std::string& endPoint, const WSParams* wsParams,
                        engine::StringMap requestHeaders, WebServiceEventHandler callbacks,
                        std::any internalPayload, bool useCompression, bool skipResponseProcessing) {
    const APIConfig* config = WebRequestSettings::GetConfigData(endPoint);
    // A copy, so later edits to the settings do not reach a request that has been created. An
    // endpoint without an entry gets the defaults of APIConfigData: three retries and the
    // exchange's total time.
    mConfig = config != nullptr ? std::optional(*config) : std::nullopt;
    mMaxRetries = mConfig.value_or(APIConfig()).config.maxRetries;
    mTimeOut = mConfig.value_or(APIConfig()).config.timeOut;
    mRetryCount = 0;

    WebRequestData data{
        .api = endPoint, .ticks = ToText(WebService::pTicks()), .requestHeaders = std::move(requestHeaders)};
    if (wsParams != nullptr) {
        data.data = WebService::Cipher(ExtensionMethods::ToJson(*wsParams));
    }
    // The hash covers the data after Cipher, as it is sent, together with the same ticks that go
    // into the header. Retries do not come through here, so they repeat these ticks and this hash;
    // changing either value or the data afterwards would break the match.
    data.secure = CryptoUtilities::GetMd5Hash(Utilities::GetUniqueID(), data.ticks, data.data.value_or(""));
    mWebRequestData = std::move(data);

    // Detached first, so that the object is no longer below a parent that could go with its scene
    // when it is marked to be kept.
    GetTransform()->SetParent(nullptr);
    engine::Scene::KeepAcrossScenes(Owner());
    Owner()->SetActive(true);

    mCallbacks = std::move(callbacks);
    mInternalPayload = std::move(internalPayload);
    mUseCompression = useCompression;
    mSkipResponseProcessing = skipResponseProcessing;
    // Reset on each use, so SetCanBeKilled(false) has to be called after Create.
    mCanBeKilled = true;
    mHasEnded = false;
    // From here on, a Conclude still running for the previous use sees a different number and
    // leaves the object alone.
    ++mUseCount;
}

engine::Routine WebRequestV2::Execute(WebRequestType requestType) {
    mRequestType = requestType;
    std::unique_ptr<engine::HttpRequest> request;
    // The failure is stored because C++ does not allow co_await inside a catch handler, and the
    // frame has to pass before the error is raised.
    std::optional<std::string> unsendable;
    try {
        request = Send();
    } catch (const std::exception& failure) {
        QzDebug::LogException(failure);
        unsendable = failure.what();
    }
    // At least one frame, so that no last event arrives before the caller has its request.
    if (unsendable) {
        co_await engine::NextFrame();
        Conclude([&] { RaiseError(unsendable); });
        co_return;
    }
    // The connection is checked before each wait. Once it is found missing, the loop ends after
    // one more frame, and the request counts as offline even if its reply has arrived meanwhile.
    bool isOffline = false;
    do {
        isOffline = !ConnectivityMonitor::pIsInternetAvailable();
        if (!isOffline) {
            // The upload progress travels in the argument that carries the caller's payload in the
            // last event, so a handler must look at the event type before it reads that value.
            RaiseWebServiceEvent(mCallbacks, WebServiceEvent::PROGRESS, std::nullopt,
                                 request->UploadProgress());
        }
        co_await engine::NextFrame();
    } while (!isOffline && !request->IsDone());
    // This may have disposed of the object or started the next attempt, so no member may be used
    // after it.
    OnRequestComplete(*request, isOffline, false);
}

std::unique_ptr<engine::HttpRequest> WebRequestV2::Send() {
    // Written anew for each attempt, so a retry carries meta data changed since the last one. It
    // must precede GetRequestData, which serialises mWebRequestData.
    mWebRequestData.meta = ExtensionMethods::ToJson(mMetaData);
    const std::string& api = mWebRequestData.api;
    const std::string body = GetRequestData();
    const std::string upload = mUseCompression && !body.empty() ? Zipped(body) : body;
    QZ_LOG(WebService, "Sending WebRequest to API : {0} \nData : \"{1}\"", api, body);
    if (mUseCompression) {
        QZ_LOG(WebService, "API : {0} \nUncompressed size : {1}, Compressed size: {2}", api,
               Utilities::FormatBytes(Strings::Length(body)), Utilities::FormatBytes(std::ssize(upload)));
    }

    auto request = std::make_unique<engine::HttpRequest>(ToText(mRequestType), api);
    request->SetBody(upload)
        .SetHeader("Content-Type", "application/json")
        .SetHeader("secure", mWebRequestData.secure)
        .SetHeader("ticks", mWebRequestData.ticks);
    for (const auto& [name, value] : mWebRequestData.requestHeaders) {
        request->SetHeader(name, value);
    }
    if (mUseCompression) {
        request->SetHeader("Content-Encoding", "gzip");
    }
    // Called after all other headers are set and before sending, so an override receives the
    // otherwise complete request.
    AddHeaders(*request);

    engine::HttpRequest::ClearCookieCache();
    // Taken anew for each attempt, right before sending; a time kept from the first attempt would
    // count the failed ones as part of the round trip.
    mRequestTimeStamp = engine::Time::RealSeconds();
    request->SetDeadline({.totalSeconds = mTimeOut, .stallSeconds = engine::kExchangeDeadline.stallSeconds})
        .Send();
    return request;
}

std::string WebRequestV2::GetRequestData() {
    return ExtensionMethods::ToJson(mWebRequestData);
}

// Being offline ends the request at once, whatever retries remain. Other failures are retried
// while the count allows: with mMaxRetries 3 the attempts at counts 0, 1 and 2 lead to another,
// and the fourth failure is final. A reply that did not fail but has a status other than 200 goes
// to ProcessError without a retry.
void WebRequestV2::OnRequestComplete(const engine::HttpRequest& request, bool isOffline, bool isError) {
    const engine::HttpResponse& reply = request.Response();
    const std::string& url = request.GetUrl();
    QZ_LOG(WebService,
           "WebService Complete : API : {0} \nData : \"{1}\", responseCode: \"{2}\", result: \"{3}\" ", url,
           reply.body, reply.status, reply.result);
    if (isError) {
        engine::Log::Warning("Simulating WebRequest Error for: " + url);
    }
    // Status 0 counts as a failure even where the transfer itself reports success.
    const bool failed = !reply.Succeeded() || reply.status == 0 || isError;
    if (isOffline || reply.result == engine::HttpResult::ConnectionError) {
        QZ_LOG(WebService, "Offline while processing : API : {0}, isOffline?: {1}, Result: {2}", url,
               isOffline, reply.result);
        Conclude([&] { RaiseLastEvent(WebServiceEvent::OFFLINE, std::nullopt, {}); });
    } else if (failed && mRetryCount < mMaxRetries) {
        Retry();
    } else if (!failed && reply.status == kStatusOk) {
        Conclude([&] { ProcessResponse(reply.body, reply.headers); });
    } else {
        Conclude([&] { ProcessError(request); });
    }
}

// The next attempt starts at once, with no waiting time, and reuses the data, ticks and hash made
// in Init.
void WebRequestV2::Retry() {
    ++mRetryCount;
    QzDebug::Log(Format("Warning! WebService Failed : {0} Retrying {1}", mWebRequestData.api, mRetryCount),
                 QzDebug::Mask::WebService);
    // Ends the routine of the failed attempt so that only the new one drives this request. Other
    // routines started on this component stop as well.
    StopAllRoutines();
    StartRoutine(Execute(mRequestType));
}

// Raises the last event and then gives the object back. If processing throws before an event has
// gone out, the caller still gets an ERROR; if the callback itself threw, the ended flag is
// already set and RaiseError delivers nothing more.
void WebRequestV2::Conclude(const std::function<void()>& raiseLastEvent) {
    // Copied before the callback runs, since the callback can cause the member to change.
    const int use = mUseCount;
    try {
        raiseLastEvent();
    } catch (const std::exception& failure) {
        QzDebug::LogException(failure);
        if (use == mUseCount) {
            RaiseError(failure.what());
        }
    }
    // The callback may have killed this request and taken the same object for a new one.
    if (use == mUseCount) {
        Dispose();
    }
}

void WebRequestV2::ProcessResponse(const std::string& response, const engine::StringMap& responseHeaders) {
    // The raw path also skips the clock: a request created this way neither reads the reply's time
    // nor passes the text through Cipher.
    if (mSkipResponseProcessing) {
        CallCompleteCallback(response, responseHeaders);
        return;
    }
    try {
        const JsonValue reply = JsonValue::Parse(response);
        reply.RequireObject();
        // The clock is set before the callback runs, so the callback already sees the new time. A
        // reply without a time leaves the clock as it is.
        if (const auto ts = TimeStampOf(reply)) {
            RebaseServerTime(*ts);
        }
        const JsonValue* data = reply.Find("data");
        // Only the "data" part is delivered when there is one: {"ts":5,"data":{"a":1}} yields the
        // text of {"a":1}. Otherwise the whole response is passed on.
        const std::string result = WebService::Cipher(data != nullptr ? data->ToString() : response);
        QZ_LOG(WebService, "Decrypted : {0}", result);
        CallCompleteCallback(result, responseHeaders);
    } catch (const JsonError& failure) {
        QzDebug::LogException(
            Concat("Failed to deserialize server response: Exception: ", failure, ", response: ", response));
        engine::Log::Error(engine::StackTrace::Capture().Text());
        RaiseError("Failed to deserialize server response.", responseHeaders);
    }
}

// Assumes that both directions take equally long. Sent at 100.0 and handled at 100.4 with a server
// time of 5000, the clock is set to 5000.2. The wait for the frame that notices the reply is part
// of the measured time.
void WebRequestV2::RebaseServerTime(std::int64_t serverSeconds) const {
    ServerTime::Init(static_cast<double>(serverSeconds) +
                     (engine::Time::RealSeconds() - mRequestTimeStamp) / 2);
}

void WebRequestV2::ProcessError(const engine::HttpRequest& request) {
    const engine::HttpResponse& reply = request.Response();
    QZ_LOG_ERROR(WebService, "Error! WebService Failed : {0} Error : {1}", request.GetUrl(), reply.error);
    // An empty error text is passed on as no reason at all, so handlers can tell a missing reason
    // by the absent value.
    RaiseError(reply.error.empty() ? std::nullopt : std::optional(reply.error), reply.headers);
}

void WebRequestV2::CallCompleteCallback(const std::string& data, const engine::StringMap& responseHeaders) {
    RaiseLastEvent(WebServiceEvent::COMPLETE, data, responseHeaders);
}

void WebRequestV2::RaiseError(const std::optional<std::string>& reason,
                              const engine::StringMap& responseHeaders) {
    // With no callback set nobody would hear of the failure, so it is at least logged.
    if (!mCallbacks.IsSet()) {
        QzDebug::LogException("Failed to load data from server");
    }
    RaiseLastEvent(WebServiceEvent::ERROR, reason, responseHeaders);
}

void WebRequestV2::RaiseLastEvent(WebServiceEvent event, const std::optional<std::string>& data,
                                  const engine::StringMap& responseHeaders) {
    // The flag is set before the callback is called, so a callback that throws or leads back here
    // cannot bring about a second last event.
    if (!std::exchange(mHasEnded, true)) {
        // A copy of the payload: the callback may dispose of this request.
        RaiseWebServiceEvent(mCallbacks, event, data, std::any(mInternalPayload), responseHeaders);
    }
}

// When killing is not allowed the request runs on and will still raise its last event.
bool WebRequestV2::Kill() {
    if (mCanBeKilled) {
        Dispose();
    }
    return mCanBeKilled;
}

void WebRequestV2::Dispose() {
    // Callback and payload are released now, since an object waiting in the pool would otherwise
    // keep what they hold alive until its next use.
    mCallbacks = nullptr;
    mInternalPayload.reset();
    // After DeInit the pool may be gone while this request was still under way; then there is
    // nowhere to return to and the object is destroyed.
    if (const auto pool = mHomePool.lock()) {
        pool->Despawn(Owner());
    } else {
        engine::Destroy(Owner());
    }
}

}  // namespace QuivaneGames::WebServices
