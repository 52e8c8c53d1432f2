#include "engine/device/RemoteSettingsSource.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/device/RemoteSettings.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::optional<RemoteSettings::Value> ValueOf(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
        return value.get<int>();
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

RemoteSettingsSource::RemoteSettingsSource(std::string url, std::filesystem::path keptAnswer)
    : mUrl(std::move(url)), mKeptAnswer(std::move(keptAnswer)) {
    if (mUrl.empty()) {
        return;
    }
    std::error_code ignored;
    if (!mKeptAnswer.empty() && std::filesystem::exists(mKeptAnswer, ignored)) {
        try {
            Apply(Files::ReadText(mKeptAnswer), mKeptAnswer.string());
        } catch (const FileError& error) {
            Log::Warning(std::string("Remote settings: the last answer is lost: ") + error.what());
        }
    }
    Runtime::On(Phase::Input).Add({this, &RemoteSettingsSource::TakeAnswer});
    Runtime::PauseChanged().Add({this, &RemoteSettingsSource::OnPauseChanged});
    Fetch();
}

RemoteSettingsSource::~RemoteSettingsSource() = default;

void RemoteSettingsSource::Fetch() {
    // One whose deadline passed in the background ends now, so that it does not hold up the new one.
    TakeAnswer();
    if (mUrl.empty() || mRequest) {
        return;
    }
    mRequest = std::make_unique<HttpRequest>("GET", mUrl);
    mRequest->SetLongestReply(kLongestAnswer).Send();
}

void RemoteSettingsSource::OnPauseChanged(bool paused) {
    if (!paused) {
        Fetch();
    }
}

void RemoteSettingsSource::TakeAnswer() {
    if (!mRequest || !mRequest->IsDone()) {
        return;
    }
    const std::unique_ptr<HttpRequest> request = std::move(mRequest);
    const HttpResponse& response = request->Response();
    if (!response.Succeeded()) {
        Log::Warning(fmt::format("Remote settings: nothing usable from {} ({}); the last good values stay",
                                 mUrl, response.error));
    } else if (Apply(response.body, mUrl) && !mKeptAnswer.empty()) {
        try {
            Files::Write(mKeptAnswer, response.body);
        } catch (const FileError& error) {
            Log::Warning(std::string("Remote settings: the answer is not kept: ") + error.what());
        }
    }
}

bool RemoteSettingsSource::Apply(std::string_view body, std::string_view from) {
    const Json answer = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!answer.is_object()) {
        Log::Warning(fmt::format(
            "Remote settings: the answer of {} is no JSON object; the last good values stay", from));
        return false;
    }
    std::map<std::string, RemoteSettings::Value> values;
    std::vector<std::string_view> leftOut;
    for (const auto& [key, value] : answer.items()) {
        if (auto plain = ValueOf(value)) {
            values.emplace(key, std::move(*plain));
        } else {
            leftOut.push_back(key);
        }
    }
    // One line, however many: the answer comes from outside.
    if (!leftOut.empty()) {
        constexpr std::size_t kNamed = 10;
        Log::Warning(fmt::format(
            "Remote settings: {} values of {} are not plain and are left out: {}{}", leftOut.size(), from,
            fmt::join(leftOut.begin(), leftOut.begin() + std::min(leftOut.size(), kNamed), ", "),
            leftOut.size() > kNamed ? ", ..." : ""));
    }
    Log::Info(fmt::format("Remote settings: {} values from {}", values.size(), from));
    RemoteSettings::Update(std::move(values));
    return true;
}

}  // namespace engine
