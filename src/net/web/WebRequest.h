#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "net/web/WebServiceTypes.h"

namespace engine {
class HttpRequest;
struct HttpResponse;
}  // namespace engine

namespace QuivaneGames::WebServices {

/// The older kind of request: a signed, URL-encoded form that is never retried. Make it with
/// `std::make_shared`; once executed, it is kept until it has ended.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static constexpr const char* mUUIDKey = "uuid";
    static constexpr const char* mContentTypeKey = "Content-Type";
    static constexpr const char* mDataKey = "data";
    static constexpr const char* mMetaKey = "meta";
    static constexpr const char* mTimerKey = "ticks";
    static constexpr const char* mPlatformKey = "platform";
    static constexpr const char* mSecureKey = "secure";
    static constexpr const char* mTokenKey = "token";
    static constexpr const char* mAppVersion = "AppVersion";
    /// What these older requests have always allowed a form post, on the engine's clock: far beyond an
    /// exchange's, and no stall limit.
    static constexpr float kTimeOutSeconds = 360;

    /// Renews the meta data that goes with every request. A negative id and empty texts are left out.
    static void GenerateMeta(int userId = -1, const std::string& onesignalUserId = {},
                             const std::string& oneSignalPushToken = {});

    WebRequest(std::string url, WebServiceEventHandler callback, std::any userData = {});
    ~WebRequest();

    /// Replaces the data, unless the text is empty.
    void AddData(const std::string& data);
    engine::StringMap& pHeaders() { return mHeaders; }
    bool pCanBeKilled() const { return mCanBeKilled; }
    void SetCanBeKilled(bool canBeKilled) { mCanBeKilled = canBeKilled; }
    /// The transfer; null unless it is under way.
    const engine::HttpRequest* WWWObj() const { return mWWWObj.get(); }

    /// GET sends no body; any other type posts the form.
    void Execute(WebRequestType requestType);
    /// Ends the request without a last event, if it can be killed.
    bool Kill();
    void RemoveAllListeners() { ClearCallBack(); }
    void ClearCallBack() { mEvent = nullptr; }
    void Dispose();

private:
    friend class WebRequestProcessor;

    void Send();
    bool IsDone() const;
    void UpdateProgress() const;
    void OnRequestComplete();
    void ProcessReply(const engine::HttpResponse& reply);
    void End(WebServiceEvent event, const std::string& data, const engine::StringMap& headers = {});

    static inline std::string mMeta;

    std::string mURL;
    std::string mData = "{}";
    WebServiceEventHandler mEvent;
    std::unique_ptr<engine::HttpRequest> mWWWObj;
    WebRequestType mRequestType = WebRequestType::GET;
    std::any mUserData;
    engine::StringMap mHeaders;
    bool mCanBeKilled = true;
};

/// Gives the running `WebRequest`s their frames. It makes itself when the first one is sent.
class WebRequestProcessor : public engine::Component {
public:
    static void Init();
    static void AddRequest(std::shared_ptr<WebRequest> request);
    /// Kills the requests that can be killed.
    static void KillAll();

protected:
    void OnUpdate() override;

private:
    static inline engine::Ref<WebRequestProcessor> mInstance;

    std::vector<std::shared_ptr<WebRequest>> mRequests;
};

}  // namespace QuivaneGames::WebServices
