/*
 * Holds the trees in play and the templates outside them as two process-wide lists of roots, and
 * moves a root from one to the other when it enters the scene. Open and Clear destroy roots newest
 * first, and Find searches active objects by path. Cloning builds a sleeping copy in two passes,
 * structure and then fields, and Scene::Add wakes it at the end.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct SceneState {
    std::string name;
    double openedAt = 0;
    std::vector<Transform*> roots;
    std::vector<Transform*> templates;
    Event<std::string> opened;
    std::uint64_t revision = 0;
};

SceneState& State() {
    static auto* state = new SceneState;
    return *state;
}

// Returns a copy holding Refs, so callers can destroy objects while walking it without depending
// on the live list.
std::vector<Ref<SceneObject>> RootsNewestFirst() {
    std::vector<Ref<SceneObject>> roots;
    for (const Transform* root : State().roots) {
        roots.push_back(root->Owner());
    }
    std::reverse(roots.begin(), roots.end());
    return roots;
}

// Searches depth first and skips an inactive node with all below it. With `atAnyDepth` the whole
// path is tried afresh below each node where it did not match; without it the path must start
// among `nodes`.
Ref<SceneObject> FindAmong(std::span<Transform* const> nodes, std::string_view path, bool atAnyDepth) {
    const std::size_t slash = path.find('/');
    for (const Transform* node : nodes) {
        if (!node->Owner()->IsActive()) {
            continue;
        }
        Ref<SceneObject> found;
        if (node->Name() == path.substr(0, slash)) {
            // For "Menu/Play", a node named "Menu" matches and "Play" is then sought among its
            // direct children only.
            found = slash == std::string_view::npos
                        ? node->Owner()
                        : FindAmong(node->Children(), path.substr(slash + 1), false);
        }
        if (!found && atAnyDepth) {
            found = FindAmong(node->Children(), path, true);
        }
        if (found) {
            return found;
        }
    }
    return nullptr;
}

/// Builds the same objects and components, with default fields, and notes each pair in `clones`.
Ref<SceneObject> CopyStructure(const SceneObject& original, const Ref<Transform>& parent, CloneMap& clones) {
    // Made as a template, so nothing wakes while the fields still have their defaults.
    Ref<SceneObject> copy = SceneObject::MakeTemplate(original.Name());
    copy->SetActive(original.IsActiveSelf());
    copy->SetLayer(original.Layer());
    copy->SetTag(original.Tag());
    copy->GetTransform()->SetParent(parent, false);
    copy->GetTransform()->CopyPlacement(*original.GetTransform());
    clones[&original] = copy.Get();
    for (const Component* component : original.Components()) {
        // The new object already has its transform, so that one is paired with the original's;
        // other components are added by their class.
        clones[component] = component == original.GetTransform().Get()
                                ? copy->GetTransform().Get()
                                : copy->AddComponent(*TypeInfo::Of(*component)).Get();
    }
    for (const Transform* child : original.GetTransform()->Children()) {
        CopyStructure(*child->Owner(), copy->GetTransform(), clones);
    }
    return copy;
}

}  // namespace

const std::string& Scene::Name() {
    return State().name;
}

double Scene::Seconds() {
    return Time::Seconds() - State().openedAt;
}

std::span<Transform* const> Scene::Roots() {
    return State().roots;
}

std::span<Transform* const> Scene::Templates() {
    return State().templates;
}

std::vector<Transform*>& Scene::RootList(bool inScene) {
    return inScene ? State().roots : State().templates;
}

void Scene::Open(std::string name, const std::vector<Ref<SceneObject>>& roots, bool additive) {
    for (const Ref<SceneObject>& root : RootsNewestFirst()) {
        // Destroying an earlier root may have taken this one along, hence the test for null.
        if (!additive && root && !root->mKeptAcrossScenes) {
            DestroyNow(root);
        }
    }
    State().name = name;
    // Also set by an additive Open, so Seconds starts again from 0 then too.
    State().openedAt = Time::Seconds();

    // All are in the scene before the first wakes, so that they can find one another.
    std::vector<Ref<Component>> waking;
    for (const Ref<SceneObject>& root : roots) {
        // A root stands in one of the two lists, so it leaves the templates as it joins the scene.
        std::erase(State().templates, root->GetTransform().Get());
        State().roots.push_back(root->GetTransform().Get());
        root->mInScene = true;
        root->UpdateActiveFlags(waking);
    }
    SceneObject::Refresh(waking);
    // Passes the local name, which stays the same even if a listener opens another scene and
    // changes the stored one.
    Opened().Invoke(name);
}

Event<std::string>& Scene::Opened() {
    return State().opened;
}

void Scene::KeepAcrossScenes(const Ref<SceneObject>& object) {
    // Marks the root, whichever object was given, because Open looks at the flag on roots only.
    object->GetTransform()->Root()->Owner()->mKeptAcrossScenes = true;
}

void Scene::Clear() {
    for (const Ref<SceneObject>& root : RootsNewestFirst()) {
        DestroyNow(root);
    }
}

void Scene::Add(const Ref<SceneObject>& root, const Ref<Transform>& parent) {
    if (parent) {
        root->GetTransform()->SetParent(parent, false);
    } else if (std::erase(State().templates, root->GetTransform().Get()) > 0) {
        State().roots.push_back(root->GetTransform().Get());
        root->mInScene = true;
        root->RefreshActive();
    }
}

Ref<SceneObject> Scene::Find(std::string_view path) {
    const bool fromRoots = path.starts_with('/');
    // "/Menu/Play" is sought as "Menu/Play" from the roots only, while "Menu/Play" may start at
    // any active object.
    return FindAmong(Roots(), path.substr(fromRoots ? 1 : 0), !fromRoots);
}

std::uint64_t Scene::Revision() {
    return State().revision;
}

void Scene::MarkChanged() {
    ++State().revision;
}

Ref<SceneObject> CloneAsleep(const Ref<SceneObject>& original) {
    CloneMap clones;
    Ref<SceneObject> copy = CopyStructure(*original, nullptr, clones);
    // The fields come second, when `clones` knows every pair, so a reference to an object later in
    // the tree can be turned to its copy as well. Inactive objects are included.
    for (const Ref<Component>& component : original->GetComponentsInChildren<Component>(true)) {
        TypeInfo::Of(*component)
            ->Copy(InstanceOf(*component), InstanceOf(*clones.at(component.Get())), clones);
    }
    return copy;
}

Ref<SceneObject> Clone(const Ref<SceneObject>& original, const Ref<Transform>& parent) {
    Ref<SceneObject> copy = CloneAsleep(original);
    Scene::Add(copy, parent);
    return copy;
}

}  // namespace engine
