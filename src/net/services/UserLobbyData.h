/*
 * Holds a lobby user's values and registers them with the engine's type description, so that scene
 * data can refer to them by name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Type.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames::Lobby {

/// The lobby's user, as scene data can hold one.
struct UserLobbyData {
    static void Describe(engine::Type<UserLobbyData>& type) {
        // The engine learns of a field only through its entry here, so a new field needs one too.
        type.Field("environment", &UserLobbyData::environment)
            .Field("name", &UserLobbyData::name)
            .Field("id", &UserLobbyData::id)
            .Field("lat", &UserLobbyData::lat)
            .Field("lng", &UserLobbyData::lng)
            .Field("avatarId", &UserLobbyData::avatarId)
            .Field("cookie", &UserLobbyData::cookie);
    }

    // Starts as `dev`, so another environment has to be set explicitly.
    PlatformUtilities::Environment environment = PlatformUtilities::Environment::dev;
    std::string name;
    std::int64_t id = 0;
    std::string lat;
    std::string lng;
    int avatarId = 0;
    std::string cookie;
};

}  // namespace QuivaneGames::Lobby
