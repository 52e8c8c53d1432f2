#pragma once

#include <any>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/OrderedMap.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

class JsonRecord;

namespace WebServices {

enum class WebServiceEvent { NONE, PROGRESS, COMPLETE, ERROR, OFFLINE };

enum class WebRequestType { POST, GET, PUT };

/// Takes the event, the result or the reason, the request's user data and the reply's headers. It gets any
/// number of PROGRESS events, whose user data is the upload progress (a float), and then exactly one other.
using WebServiceEventHandler =
    engine::Callback<WebServiceEvent, std::optional<std::string>, std::any, engine::StringMap>;

/// The base of a request's parameters, whose JSON becomes its data.
struct WSParams {
    WSParams() = default;
    WSParams(const WSParams&) = default;
    WSParams& operator=(const WSParams&) = default;
    virtual ~WSParams() = default;

    virtual void DescribeJson(JsonRecord& /*json*/) {}
};

struct WSResponse {
    void DescribeJson(JsonRecord& /*json*/) {}
};

struct WSError {
    std::optional<std::string> error;
    int code = 200;

    void DescribeJson(JsonRecord& json);
};

/// What one request sends. Its JSON holds only `data` and `meta`, each as JSON text inside a string.
struct WebRequestData {
    std::string api;
    std::string ticks;   ///< The signing time.
    std::string secure;  ///< The signing digest.
    std::optional<std::string> data;
    std::string meta;
    engine::StringMap requestHeaders;

    void DescribeJson(JsonRecord& json);
};

/// Calls `handler`, and logs what it raises: a faulty handler must not change how a request ends.
void RaiseWebServiceEvent(const WebServiceEventHandler& handler, WebServiceEvent event,
                          const std::optional<std::string>& data, const std::any& userData,
                          const engine::StringMap& headers = {});

}  // namespace WebServices
}  // namespace QuivaneGames
