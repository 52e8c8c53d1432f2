#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"

namespace engine {

/// The tree of objects that are in play.
class Scene {
public:
    /// The name of the scene opened last.
    static const std::string& Name();
    /// Scaled seconds since that scene was opened.
    static double Seconds();
    /// Valid until the roots change.
    static std::span<Transform* const> Roots();

    /// Destroys the objects not kept across scenes (unless `additive`), wakes `roots`, which are
    /// templates until now, in their order, and raises Opened.
    static void Open(std::string name, const std::vector<Ref<SceneObject>>& roots, bool additive = false);
    /// Passes the scene's name.
    static Event<std::string>& Opened();
    /// Lets the whole tree that `object` is in outlive Open.
    static void KeepAcrossScenes(const Ref<SceneObject>& object);
    /// Destroys every object, kept ones too, newest root first.
    static void Clear();

    /// Brings a template itself into the scene, with its local values, and wakes it.
    static void Add(const Ref<SceneObject>& root, const Ref<Transform>& parent = nullptr);

    /// The first active object at `path`. With a leading "/" the path starts at the roots, otherwise
    /// at any object.
    static Ref<SceneObject> Find(std::string_view path);

    template <class T>
    static std::vector<Ref<T>> FindAll(bool includeInactive = false) {
        std::vector<Ref<T>> all;
        for (const Transform* root : Roots()) {
            if (includeInactive || root->Owner()->IsActive()) {
                const std::vector<Ref<T>> found = root->GetComponentsInChildren<T>(includeInactive);
                all.insert(all.end(), found.begin(), found.end());
            }
        }
        return all;
    }

    template <class T>
    static Ref<T> FindFirst(bool includeInactive = false) {
        const std::vector<Ref<T>> all = FindAll<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    /// The roots of all trees outside the scene. Valid until they change.
    static std::span<Transform* const> Templates();

    /// Rises whenever something happens that could alter the picture.
    static std::uint64_t Revision();
    static void MarkChanged();

private:
    friend class SceneObject;
    friend class Transform;

    static std::vector<Transform*>& RootList(bool inScene);
};

/// Copies an object with all below it into the scene, with the same name and local values, and wakes
/// the copy. Described fields are copied; those that refer into the tree refer into the copy.
Ref<SceneObject> Clone(const Ref<SceneObject>& original, const Ref<Transform>& parent = nullptr);

/// The same copy as a template, to be adjusted before Scene::Add wakes it.
Ref<SceneObject> CloneAsleep(const Ref<SceneObject>& original);

/// Clones the component's object and returns the copy's first component of that class.
template <std::derived_from<Component> T>
Ref<T> Clone(const Ref<T>& original, const Ref<Transform>& parent = nullptr) {
    const Ref<SceneObject> copy = Clone(original->Owner(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace engine
