/*
 * Gathers the text keys for preferences and remote settings as compile-time constants, so that
 * readers and writers can share one spelling. Some remote keys exist both as a prefix and as a
 * complete key for the Live environment.
 */
#pragma once

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Keys of preferences.
struct GameConfig {
    // The text is the key, not the member's name, and the two can differ. Changing the text loses
    // sight of values stored under the old one.
    static constexpr const char* Mask = "DebugMask";
    static constexpr const char* LogPriority = "LogPriority";
    static constexpr const char* Guestkey = "UNIQUE_ID";
    static constexpr const char* FBLinked = "FB_Linked";
    static constexpr const char* LocalTimeKey = "UseLocalTime";
    static constexpr const char* Language = "UserLanguage";
};

/// Keys of remote settings. Each reader has its own default.
struct RemoteKeys {
    /// Prefixes, to which an environment's name is appended.
    static constexpr const char* mApiBaseURL = "ApiBaseURL-";
    // The hyphen belongs to the prefix: appending "Live" gives exactly the ReloadWaitTime key
    // below.
    static constexpr const char* mReloadWaitTime = "ReloadWaitTime-";
    static constexpr const char* mVideoAdReward = "VideoAdReward-";
    static constexpr const char* mShowVideoAdReward = "ShowVideoAdReward-";

    // These must stay equal to their prefix plus "Live", or the two ways of building a key would
    // read different settings.
    static constexpr const char* ApiBaseURL = "ApiBaseURL-Live";
    static constexpr const char* ReloadWaitTime = "ReloadWaitTime-Live";
    static constexpr const char* VideoAdReward = "VideoAdReward-Live";
    static constexpr const char* NetConnectCheckFrequency = "NetConnectCheckFrequency";
    static constexpr const char* RateUsWaitTimeKey = "RateUsWaitTime";
    static constexpr const char* MinMemory = "MinMemory";
    static constexpr const char* VersionListTimeOut = "VersionListTimeOut";
    static constexpr const char* ManifestTimeOut = "ManifestTimeOut";
    static constexpr const char* NotificationsData = "notifications_data";
    static constexpr const char* RateUsURL = "app_rating_url";
    static constexpr const char* RateUsKey = "RateUsPrompt";
    static constexpr const char* IAPItems = "IAPItems";
    static constexpr const char* ConsoleEnablePattern = "ConsoleEnablePattern";
};

}  // namespace QuivaneGames
