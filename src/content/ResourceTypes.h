#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/OrderedMap.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace QuivaneGames::AssetLoading {

enum class ResourceEvent { ERROR, COMPLETE, PROGRESS };

/// What a path is loaded as. An `Object` is one asset or template of a bundle.
enum class ResourceType { Text, AssetBundle, Object, Texture, Video, AudioClip, Pdf, NONE };

enum class InitMode {
    Default,  ///< The ready callbacks run when everything has been loaded.
    Delayed,  ///< They run at once, and loading goes on in the background.
};

/// What comes with a resource event. With ERROR it is empty.
struct ResourceObject {
    /// Empty when there is no object or it is not a T.
    template <class T>
    engine::Ref<T> As() const {
        return object.As<T>();
    }

    /// COMPLETE: the bundle, asset, template, texture or clip.
    engine::Ref<engine::Object> object;
    /// COMPLETE: the text, or the bytes of a video or a document.
    std::string data;
    /// PROGRESS: from 0 to 1.
    float progress = 0;
    std::uint64_t downloadedBytes = 0;
};

/// Takes the event, the path, what was loaded and the caller's user data. It gets PROGRESS once a frame while
/// it waits, and then exactly one COMPLETE or ERROR.
using ResourceCallback = engine::Callback<ResourceEvent, std::string, ResourceObject, std::any>;

/// One entry of the version list.
struct AssetData {
    void DescribeJson(JsonRecord& json);

    std::string hash;
    std::uint64_t size = 0;
};

/// By bundle or file name: the current version on the content server.
using VersionList = engine::OrderedMap<std::string, AssetData>;

}  // namespace QuivaneGames::AssetLoading
