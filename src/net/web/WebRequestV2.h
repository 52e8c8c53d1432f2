#pragma once

#include "engine/scene/Component.h"
#include "foundation/json/JsonValue.h"
#include "net/web/WebRequestSettings.h"
#include "net/web/WebServiceTypes.h"

namespace engine {
class HttpRequest;
}

namespace QuivaneGames {
namespace Pooling {
class Pool;
}

namespace WebServices {

/// One signed JSON request to a web service. It retries error replies and attempts that miss their
/// deadline (the exchange's, with the endpoint's time-out), sets the server clock by the reply, and goes back
/// to its pool by itself after its last event, so a caller must not keep it beyond that.
///
///     const auto request = WebRequestV2::Create(url, &parameters, {this, &Lobby::OnReply});
///     request->StartRoutine(request->Execute(WebRequestType::GET));
class WebRequestV2 : public engine::Component {
public:
    /// While on, data and result pass through `CryptoUtilities::EncryptOrDecrypt`.
    static inline bool pUseEncryption = false;

    /// Makes the meta data, loads the settings and creates a pool of this class.
    static void Init();
    /// Destroys the pool. Requests under way run to their end.
    static void DeInit();
    static bool IsInitialized() { return static_cast<bool>(mPool); }
    /// `type` is this class or one derived from it.
    static void CreatePool(const engine::TypeInfo& type);

    /// Renews the meta data that goes with every request. The arguments are not part of it.
    static void GenerateMeta(int userId = -1, const std::string& onesignalUserId = {},
                             const std::string& oneSignalPushToken = {});
    static void AddOrUpdateMeta(const std::string& key, JsonValue value) {
        mMetaData[key] = std::move(value);
    }

    /// Takes a request from the pool. `wsParams` may be null. With `skipResponseProcessing` the result is
    /// the reply as it came.
    static engine::Ref<WebRequestV2> Create(const std::string& endPoint, const WSParams* wsParams,
                                            WebServiceEventHandler callbacks, std::any internalPayload = {},
                                            bool useCompression = false, bool skipResponseProcessing = false,
                                            engine::StringMap requestHeaders = {});

    /// Sends the request; start it on this component.
    engine::Routine Execute(WebRequestType requestType);

    /// Ends the request without a last event, if it can be killed.
    virtual bool Kill();
    virtual void ClearCallBack() { mCallbacks = nullptr; }
    virtual void Dispose();

    bool pCanBeKilled() const { return mCanBeKilled; }
    void SetCanBeKilled(bool canBeKilled) { mCanBeKilled = canBeKilled; }

protected:
    virtual void Init(const std::string& endPoint, const WSParams* wsParams, engine::StringMap requestHeaders,
                      WebServiceEventHandler callbacks, std::any internalPayload, bool useCompression,
                      bool skipResponseProcessing);
    /// The body.
    virtual std::string GetRequestData();
    virtual void AddHeaders(engine::HttpRequest& /*request*/) {}
    /// Retries, or raises the last event and disposes. `isError` makes a good attempt count as failed.
    virtual void OnRequestComplete(const engine::HttpRequest& request, bool isOffline, bool isError);
    virtual void ProcessResponse(const std::string& response, const engine::StringMap& responseHeaders);
    virtual void ProcessError(const engine::HttpRequest& request);

    // Only the first of these calls raises an event, and neither passes on what the callback raises.
    virtual void CallCompleteCallback(const std::string& data, const engine::StringMap& responseHeaders);
    virtual void RaiseError(const std::optional<std::string>& reason,
                            const engine::StringMap& responseHeaders = {});

    /// Sets the server clock to the reply's time plus half the round trip.
    void RebaseServerTime(std::int64_t serverSeconds) const;

    WebRequestData mWebRequestData;
    double mRequestTimeStamp = 0;  ///< `engine::Time::RealSeconds` when the attempt was sent.

private:
    std::unique_ptr<engine::HttpRequest> Send();
    void Retry();
    void Conclude(const std::function<void()>& raiseLastEvent);
    void RaiseLastEvent(WebServiceEvent event, const std::optional<std::string>& data,
                        const engine::StringMap& responseHeaders);

    static inline JsonValue mMetaData;
    static inline std::shared_ptr<Pool> mPool;

    std::weak_ptr<Pool> mHomePool;
    WebServiceEventHandler mCallbacks;
    WebRequestType mRequestType = WebRequestType::GET;
    std::any mInternalPayload;
    std::optional<APIConfig> mConfig;
    int mRetryCount = 0;
    int mMaxRetries = 0;
    float mTimeOut = 0;  ///< Seconds that one attempt may take.
    bool mCanBeKilled = true;
    bool mUseCompression = false;
    bool mSkipResponseProcessing = false;
    bool mHasEnded = false;
    int mUseCount = 0;  ///< Tells this request from the next one that the object serves.
};

}  // namespace WebServices
}  // namespace QuivaneGames
