#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class HttpRequest;

/// Fills `RemoteSettings` from a service that answers a GET with one JSON object of keys and plain values.
/// It asks when made and on every return from the background. The last good answer is kept in a file, so
/// that the next start has it at once; a bad or missing answer leaves the values as they are.
class RemoteSettingsSource : public Object {
public:
    /// Far more than the settings of any build: a few dozen keys of short values. A longer answer is turned
    /// down as it arrives, so that a hostile service costs neither the frame nor the memory.
    static constexpr std::size_t kLongestAnswer = 1 << 20;

    /// Without an address it does nothing; without a file nothing is kept.
    RemoteSettingsSource(std::string url, std::filesystem::path keptAnswer);
    RemoteSettingsSource(const RemoteSettingsSource&) = delete;
    RemoteSettingsSource& operator=(const RemoteSettingsSource&) = delete;
    ~RemoteSettingsSource() override;

    /// Asks again, unless a request is on its way.
    void Fetch();

private:
    void OnPauseChanged(bool paused);
    void TakeAnswer();
    /// Applies an answer; false, with the reason in the log, when it cannot be used.
    bool Apply(std::string_view body, std::string_view from);

    std::string mUrl;
    std::filesystem::path mKeptAnswer;
    std::unique_ptr<HttpRequest> mRequest;
};

}  // namespace engine
