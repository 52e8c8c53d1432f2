#pragma once

#include <any>
#include <string>

#include "net/web/WebRequestV2.h"

namespace KestwoldGames::Rura {

/// A request to the game's web services: the body is the bare data, and a reply is {meta, data or error}.
class RuraWebRequest : public WebRequestV2 {
public:
    /// Sent as headers with every request; the cookie only once it is set.
    static inline std::string cookie;
    static inline int channelId = 0;

    /// Makes the meta data, loads the settings and fills the request pool with this class.
    static void Init();

protected:
    using WebRequestV2::Init;

    std::string GetRequestData() override;
    void AddHeaders(engine::HttpRequest& request) override;
    void ProcessResponse(const std::string& response, const engine::StringMap& responseHeaders) override;
    void ProcessError(const engine::HttpRequest& request) override;
};

/// The "error" of a reply.
struct WSError {
    std::string message;
    int code = 0;

    void DescribeJson(JsonRecord& json);
};

/// The lobby's web service.
class WSLobbyRura {
public:
    struct WSConfigRequest : WSParams {};

    static engine::Ref<WebRequestV2> GetTemplates(const std::string& url, WebServiceEventHandler handler,
                                                  std::any userData = {});
};

}  // namespace KestwoldGames::Rura
