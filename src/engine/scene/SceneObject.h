#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Type.h"

namespace engine {

class Component;
class Transform;

/// Where a search for components, or a message, goes. Each includes the object itself.
enum class Reach { Self, Down, Up };

/// Whether a message that nobody answers is logged as an error.
enum class Receiver { Required, Optional };

/// A named node of the scene tree: one Transform and any number of other components.
class SceneObject final : public Object {
public:
    static void Describe(Type<SceneObject>& type);

    /// Adds an empty object to the scene, under `parent` or as a root.
    static Ref<SceneObject> Make(std::string name, const Ref<Transform>& parent = nullptr);
    /// Makes a root outside the scene. Nothing in such a tree wakes; it is there to be cloned.
    static Ref<SceneObject> MakeTemplate(std::string name);

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    /// The names from the root down to this object, joined by "/".
    std::string Path() const;
    std::string ToString() const override { return mName; }

    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }

    /// The object's own flag.
    bool IsActiveSelf() const { return mActiveSelf; }
    /// True when the object is in the scene and it and all its ancestors are active.
    bool IsActive() const { return mActive; }
    void SetActive(bool active);
    bool IsTemplate() const;

    const Ref<Transform>& GetTransform() const { return mTransform; }
    /// The transform first. Valid until a component is added or destroyed.
    std::span<Component* const> Components() const { return mComponents; }

    /// On an active object the component wakes before this returns.
    template <class T>
    Ref<T> AddComponent() {
        const Ref<T> component = Create<T>();
        Attach(*component, TypeOf<T>());
        return component;
    }
    /// Throws std::logic_error for a class that is abstract or no component.
    Ref<Component> AddComponent(const TypeInfo& type);

    // T is a component class or any interface. Searches go depth first, or from child to root.

    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(Reach::Self, true);
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(Reach::Down, includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParents(bool includeInactive = true) const {
        return First<T>(Reach::Up, includeInactive);
    }
    /// Without `includeInactive`, objects other than this one whose own flag is off are passed over,
    /// on the way down together with all below them.
    template <class T>
    std::vector<Ref<T>> GetComponents(Reach reach = Reach::Self, bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        for (Object* object : Search({&Is<T>, reach, includeInactive, false})) {
            found.emplace_back(dynamic_cast<T*>(object), object);
        }
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return GetComponents<T>(Reach::Down, includeInactive);
    }

    /// Calls the described method of that name on every component, enabled or not, of the active
    /// objects within reach.
    void Send(std::string_view method, const Argument& argument = {}, Reach reach = Reach::Self,
              Receiver receiver = Receiver::Required);

private:
    friend class Component;
    friend class Scene;
    friend class Transform;
    template <class T, class... Args>
    friend Ref<T> Create(Args&&... args);

    struct Query {
        bool (*matches)(const Object& component);
        Reach reach;
        bool includeInactive;
        bool firstOnly;
    };

    explicit SceneObject(std::string name);

    template <class T>
    static bool Is(const Object& object) {
        return dynamic_cast<const T*>(&object) != nullptr;
    }
    template <class T>
    Ref<T> First(Reach reach, bool includeInactive) const {
        const std::vector<Object*> found = Search({&Is<T>, reach, includeInactive, true});
        return found.empty() ? Ref<T>() : Ref<T>(dynamic_cast<T*>(found[0]), found[0]);
    }
    std::vector<Object*> Search(const Query& query) const;
    void Search(const Query& query, std::vector<Object*>& found) const;

    void Attach(Component& component, const TypeInfo& type);
    void Teardown() override;
    /// Brings the active flags of the subtree up to date, then runs the hooks that this calls for.
    void RefreshActive();
    void UpdateActiveFlags(std::vector<Ref<Component>>& changed);
    static void Refresh(const std::vector<Ref<Component>>& components);

    std::string mName;
    std::string mTag;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActive = false;
    /// These two count only on a root.
    bool mInScene = false;
    bool mKeptAcrossScenes = false;
    Ref<Transform> mTransform;
    std::vector<Component*> mComponents;
};

}  // namespace engine
