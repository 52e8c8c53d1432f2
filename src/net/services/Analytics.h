#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "foundation/json/JsonValue.h"
#include "ioc/QVModel.h"
#include "ioc/Signal.h"

// The framework's general analytics surface. A game that wants it binds these and connects them to its
// agents.
namespace QuivaneGames::Analytics {

using AnalyticsData = engine::OrderedMap<std::string, JsonValue>;

/// An outside analytics service.
class IAnalyticsAgent {
public:
    virtual ~IAnalyticsAgent() = default;

    virtual void OnCustomEvent(const std::string& eventName, const AnalyticsData& customData) = 0;
    virtual void OnRewardedVideoCompleted() = 0;
    virtual void OnWatchRewardedVideo() = 0;
    virtual void OnLevelEnd(const std::string& levelName, const AnalyticsData& customParams) = 0;
    virtual void OnLevelStart(const std::string& levelName, const AnalyticsData& customParams) = 0;
};

/// The agent that reports to nobody.
class QuelixAnalytics : public IAnalyticsAgent {
public:
    void OnCustomEvent(const std::string& /*eventName*/, const AnalyticsData& /*customData*/) override {}
    void OnRewardedVideoCompleted() override {}
    void OnWatchRewardedVideo() override {}
    void OnLevelEnd(const std::string& /*levelName*/, const AnalyticsData& /*customParams*/) override {}
    void OnLevelStart(const std::string& /*levelName*/, const AnalyticsData& /*customParams*/) override {}
};

class AnalyticsModel : public QVModel {
public:
    AnalyticsData CommonData;  ///< What all events have in common.
};

class SigAnalyticsLevelStart : public Signal<std::string, AnalyticsData> {};
class SigAnalyticsLevelEnd : public Signal<std::string, AnalyticsData> {};
class SigAnalyticsWatchRewardVideo : public Signal<> {};
class SigAnalyticsRewardVideoCompleted : public Signal<> {};
class SigAnalyticsCustomEvent : public Signal<std::string, AnalyticsData> {};

}  // namespace QuivaneGames::Analytics
