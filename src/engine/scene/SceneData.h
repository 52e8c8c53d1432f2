#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// Finds the asset or template at a content path; returns nothing, or throws, when there is none.
/// It may use `wanted` to choose between the forms of one asset, such as a sprite and its texture.
using AssetLookup = std::function<Ref<Object>(const std::string& path, const WantedClass& wanted)>;

/// Builds objects from JSON. They come back whole, linked and asleep, as templates. Anything wrong
/// throws DataError naming `file` and the place, and leaves nothing behind. An object is:
///
///     {"name": "Title", "active": true, "layer": 0, "tag": "",
///      "transform": {"anchor": "top", "position": [0, -40], "size": [600, 90]},
///      "components": {"Text": {"fontSize": 48}, "UiItem": {"_Text": "."}},
///      "children": [...]}
///
/// Components wake in the order written; a second one of a class is written "Class#2".
///
/// Members of "transform", all optional:
///   anchor        "center" (the default), "top", "bottom", "left", "right", "top-left", "top-right",
///                 "bottom-left", "bottom-right"; "stretch", "stretch-x", "stretch-y", "stretch-top",
///                 "stretch-bottom", "stretch-left", "stretch-right". The pivot stays in the middle.
///   anchorMin, anchorMax, pivot   [x, y] as fractions
///   position      the anchored position;   size   the size delta
///   inset         [left, top, right, bottom] or one number: distances inside the anchors, in place of
///                 position and size. Without anchors it implies "stretch".
///   rotation      degrees about z, or [x, y, z];   scale   one number, [x, y] or [x, y, z]
///
/// A reference to an object or component is a path from the object that holds the field: ".", "..",
/// "Panel/Title", "/Root/Panel" from a root of the file, or "#Title" for the nearest object of that
/// name (below, else below the parent, and so on), which may go on as in "#Panel/Title". The field's
/// class picks the component; "path@Class" names it. A reference to an asset or to a template is its
/// content path, "bundle/Name".
class SceneData {
public:
    static Ref<SceneObject> BuildTemplate(const nlohmann::ordered_json& object, const std::string& file,
                                          const AssetLookup& assets);

    /// Takes a list of objects; Scene::Open wakes the result.
    static std::vector<Ref<SceneObject>> BuildScene(const nlohmann::ordered_json& objects,
                                                    const std::string& file, const AssetLookup& assets);

    /// Takes `{"class": "ProductSettings", <fields>...}`.
    static Ref<Asset> BuildAsset(const nlohmann::ordered_json& asset, const std::string& file,
                                 const AssetLookup& assets);
};

}  // namespace engine
