#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/BaseBehaviour.h"
#include "engine/core/OrderedMap.h"

namespace engine {
struct HttpResponse;
}

namespace QuivaneGames {

class JsonRecord;

/// What the log-upload service answers.
struct UploadDeviceLogsResponse {
    void DescribeJson(JsonRecord& json);

    bool success = false;
    std::string error;
};

/// Sends one log to the log-upload service as a multipart form, reports the outcome and destroys its object.
/// Nothing that goes wrong here is logged as an exception, because that would ask for another upload.
class UploadDeviceLogs : public BaseBehaviour {
public:
    /// Far more than the service's answer, a flag and a line of text; a longer one is refused as it arrives,
    /// since it is read on the frame.
    static constexpr std::size_t kLongestReply = 64 * 1024;

    /// The address of one of the service's paths, by the product settings; empty when the service is off.
    static std::string ServiceUrl(std::string_view path);

    /// An empty address is refused.
    void SetUrl(const std::string& url);

    /// Sends the in-memory debug log, or with `useLogFile` the device log file, together with the fields.
    /// With a required field missing it returns false, having called back and ended at once.
    virtual bool StartUpload(const engine::StringMap& data, engine::Callback<bool> callback,
                             bool useLogFile = false);

    /// Whether the upload went out to the service, whatever it answered; read when called back.
    bool pReachedService() const { return mReachedService; }

protected:
    virtual bool ContainsAllRequiredKeys(const engine::StringMap& data) const;

    std::vector<std::string> RequiredKeys{"UserId", "Game", "FileName", "Version"};

private:
    engine::Routine Upload(engine::StringMap data, bool useLogFile);
    bool WasAccepted(const engine::HttpResponse& response) const;
    void Finish(bool uploaded);

    std::string _URL = ServiceUrl("/UploadDeviceLogsMP");
    engine::Callback<bool> mCallback;
    bool mReachedService = false;
};

}  // namespace QuivaneGames
