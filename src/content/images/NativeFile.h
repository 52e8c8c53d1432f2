#pragma once

#include <string>

#include "engine/assets/ContentRequest.h"
#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::AssetLoading {

/// Reads a picture file of the device as a texture, on an object that lasts as long as the request.
class NativeFile : public engine::Component {
public:
    /// Takes the request, whose texture is the listener's to keep, and whether it succeeded.
    using LoadCallback = engine::Callback<const engine::ContentRequest&, bool>;

    static void Load(const std::string& filePath, LoadCallback callback);

private:
    engine::Routine Fetch(std::string address);

    LoadCallback mCallback;
};

}  // namespace QuivaneGames::AssetLoading
