#include "foundation/scene/TransformExtensions.h"

#include "engine/device/Preferences.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/collections/ListExtensionMethods.h"

namespace QuivaneGames {
namespace {

using engine::Preferences;
using engine::Vec3;
using TransformRef = TransformExtensions::TransformRef;

constexpr const char* kPositionSuffix = "-pos";
constexpr const char* kRotationSuffix = "-rot";
constexpr const char* kScaleSuffix = "-scale";

void SaveVector(const std::string& key, Vec3 vector) {
    Preferences::SetString(key, ExtensionMethods::ToJson(vector));
}

Vec3 LoadVector(const std::string& key) {
    return ExtensionMethods::FromJson<Vec3>(Preferences::GetString(key));
}

}  // namespace

void TransformExtensions::DestroyChildren(const TransformRef& node) {
    for (const TransformRef& child : node->ChildList()) {
        if (child) {
            engine::Destroy(child->Owner());
            child->SetParent(nullptr);
        }
    }
}

void TransformExtensions::ChangeParent(const TransformRef& node, const TransformRef& newParent,
                                       Vec3 localPosition, Vec3 localScale) {
    if (newParent && newParent->IsWithin(*node)) {
        throw std::invalid_argument("The new parent must lie outside " + node->Owner()->Path());
    }
    for (const TransformRef& child : node->ChildList()) {
        SetParent(child, newParent, localPosition, localScale, false);
    }
}

void TransformExtensions::SetParent(const TransformRef& node, const TransformRef& parent, Vec3 localPosition,
                                    Vec3 localScale, bool worldPositionStays) {
    node->SetParent(parent, worldPositionStays);
    node->SetLocalPosition(localPosition);
    node->SetLocalScale(localScale);
}

std::vector<TransformRef> TransformExtensions::GetChildList(const TransformRef& node, bool includeInactive) {
    std::vector<TransformRef> children = node ? node->ChildList() : std::vector<TransformRef>();
    if (!includeInactive) {
        std::erase_if(children, [](const TransformRef& child) { return !child->Owner()->IsActive(); });
    }
    return children;
}

int TransformExtensions::GetChildCount(const TransformRef& node, bool includeInactive) {
    return static_cast<int>(GetChildList(node, includeInactive).size());
}

TransformRef TransformExtensions::FirstChild(const TransformRef& node) {
    return node->ChildCount() > 0 ? node->Child(0) : nullptr;
}

TransformRef TransformExtensions::LastChild(const TransformRef& node) {
    return node->ChildCount() > 0 ? node->Child(node->ChildCount() - 1) : nullptr;
}

void TransformExtensions::Shuffle(const TransformRef& node) {
    std::vector<TransformRef> children = GetChildList(node, true);
    ListExtensionMethods::Shuffle(children);
    for (const TransformRef& child : children) {
        child->SetAsLastSibling();
    }
}

void TransformExtensions::ReverseOrderOfChildren(const TransformRef& node) {
    for (const TransformRef& child : node->ChildList()) {
        child->SetAsFirstSibling();
    }
}

void TransformExtensions::SaveState(const TransformRef& node, const std::string& key, bool local) {
    SaveVector(key + kPositionSuffix, local ? node->LocalPosition() : node->WorldPosition());
    SaveVector(key + kRotationSuffix,
               local ? glm::mod(node->LocalRotation(), 360.0F) : node->WorldRotation());
    SaveVector(key + kScaleSuffix, node->LocalScale());
    Preferences::Save();
}

bool TransformExtensions::LoadState(const TransformRef& node, const std::string& key, bool local,
                                    bool deleteAfterLoading) {
    if (!Preferences::HasKey(key + kPositionSuffix)) {
        return false;
    }
    const Vec3 position = LoadVector(key + kPositionSuffix);
    const Vec3 rotation = LoadVector(key + kRotationSuffix);
    node->SetLocalScale(LoadVector(key + kScaleSuffix));
    if (local) {
        node->SetLocalPosition(position);
        node->SetLocalRotation(rotation);
    } else {
        node->SetWorldPosition(position);
        node->SetWorldRotation(rotation);
    }
    if (deleteAfterLoading) {
        DeleteState(key);
    }
    return true;
}

bool TransformExtensions::DeleteState(const std::string& key) {
    if (!Preferences::HasKey(key + kPositionSuffix)) {
        return false;
    }
    for (const char* suffix : {kPositionSuffix, kRotationSuffix, kScaleSuffix}) {
        Preferences::DeleteKey(key + suffix);
    }
    Preferences::Save();
    return true;
}

}  // namespace QuivaneGames
