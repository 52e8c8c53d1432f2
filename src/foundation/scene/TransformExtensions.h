#pragma once

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Operations on a node of the scene tree and its direct children.
class TransformExtensions {
public:
    using TransformRef = engine::Ref<engine::Transform>;

    /// The children leave the node at once and are destroyed at the end of the frame.
    static void DestroyChildren(const TransformRef& node);
    /// Moves the node's children, in order, under `newParent`. Raises std::invalid_argument, with nothing
    /// moved, when that is the node itself or lies below it.
    static void ChangeParent(const TransformRef& node, const TransformRef& newParent,
                             engine::Vec3 localPosition, engine::Vec3 localScale);
    static void SetParent(const TransformRef& node, const TransformRef& parent, engine::Vec3 localPosition,
                          engine::Vec3 localScale, bool worldPositionStays);
    static void SetActive(const TransformRef& node, bool value) { node->Owner()->SetActive(value); }

    /// Without `includeInactive`, only children that are active in the scene. Empty for no node.
    static std::vector<TransformRef> GetChildList(const TransformRef& node, bool includeInactive);
    static int GetChildCount(const TransformRef& node, bool includeInactive);
    static TransformRef FirstChild(const TransformRef& node);
    static TransformRef LastChild(const TransformRef& node);
    static void Shuffle(const TransformRef& node);
    static void ReverseOrderOfChildren(const TransformRef& node);
    static engine::Vec2 GetSize(const TransformRef& node) { return node->SizeDelta(); }

    /// Keeps position, rotation (both local or both in the world) and local scale in the preferences.
    static void SaveState(const TransformRef& node, const std::string& key, bool local);
    /// False when nothing is saved under the key.
    static bool LoadState(const TransformRef& node, const std::string& key, bool local,
                          bool deleteAfterLoading = true);
    static bool DeleteState(const std::string& key);
};

}  // namespace QuivaneGames
