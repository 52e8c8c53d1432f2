/*
 * Runs the nodes of the tree: their creation, component lists, searches, messages, activation and
 * teardown. The links between nodes live in each node's Transform, so every walk up or down goes
 * through it. A change of activity takes two passes: UpdateActiveFlags settles the flags of the
 * subtree and collects the components concerned, and only then does Refresh let them react, so
 * that hooks meet consistent flags. Since hooks may destroy things, lists that are walked while
 * hooks run hold Refs, tested before each use.
 */
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include "engine/scene/Scene.h"

namespace engine {

void SceneObject::Describe(Type<SceneObject>& type) {
    type.Method("SetActive", &SceneObject::SetActive);
}

SceneObject::SceneObject(std::string name) : mName(std::move(name)) {
    const Ref<Transform> transform = Create<Transform>();
    transform->mOwner = this;
    mTransform = transform;
    mComponents.push_back(transform.Get());
    // Siblings() picks this same list for a parentless object whose mInScene is false, so a later
    // SetParent finds the entry here and removes it.
    Scene::RootList(false).push_back(transform.Get());
}

Ref<SceneObject> SceneObject::Make(std::string name, const Ref<Transform>& parent) {
    Ref<SceneObject> object = MakeTemplate(std::move(name));
    Scene::Add(object, parent);
    return object;
}

Ref<SceneObject> SceneObject::MakeTemplate(std::string name) {
    RegisterType<SceneObject>();
    RegisterType<Transform>();
    return Create<SceneObject>(std::move(name));
}

std::string SceneObject::Path() const {
    const Ref<Transform> parent = mTransform->Parent();
    return parent ? parent->Owner()->Path() + '/' + mName : mName;
}

bool SceneObject::IsTemplate() const {
    // Only the root's mInScene counts; a child's own copy may be out of date.
    return !mTransform->Root()->Owner()->mInScene;
}

void SceneObject::SetActive(bool active) {
    if (active == mActiveSelf || IsDying()) {
        return;
    }
    mActiveSelf = active;
    // Fetched before RefreshActive, whose hooks may move or destroy this object; the parent at the
    // time of the change is the one told.
    const Ref<Transform> parent = mTransform->Parent();
    RefreshActive();
    if (parent) {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
    // A second Transform is refused, because the constructor has already made the one that
    // mTransform refers to.
    if (!type.create || !type.IsA(TypeOf<Component>()) || &type == &TypeOf<Transform>()) {
        throw std::logic_error(type.name +
                               " cannot be added as a component (does its Describe call Extends?)");
    }
    Ref<Component> component = type.create().As<Component>();
    Attach(*component, type);
    return component;
}

void SceneObject::Attach(Component& component, const TypeInfo& type) {
    if (IsDying() || !type.IsA(TypeOf<Component>())) {
        // The component exists before this call, so it is destroyed here rather than left without
        // an owner.
        DestroyNow(&component);
        throw std::logic_error(IsDying() ? mName + " has been destroyed"
                                         : type.name + "::Describe lacks Extends");
    }
    component.mOwner = this;
    mComponents.push_back(&component);
    component.Refresh();
}

std::vector<Object*> SceneObject::Search(const Query& query) const {
    std::vector<Object*> found;
    Search(query, found);
    return found;
}

void SceneObject::Search(const Query& query, std::vector<Object*>& found) const {
    for (Component* component : mComponents) {
        if (query.matches(*component)) {
            found.push_back(component);
            if (query.firstOnly) {
                return;
            }
        }
    }
    if (query.reach == Reach::Self || !mTransform) {
        return;
    }
    // Tests the object's own flag rather than mActive, which is false throughout a template, so
    // that templates can be searched too.
    const auto counts = [&](const Transform& node) {
        return query.includeInactive || node.Owner()->mActiveSelf;
    };
    if (query.reach == Reach::Up) {
        Ref<Transform> ancestor = mTransform->Parent();
        // Only the ancestors that are switched off are passed over: with A off and its parent B
        // on, the search goes on at B.
        while (ancestor && !counts(*ancestor)) {
            ancestor = ancestor->Parent();
        }
        if (ancestor) {
            ancestor->Owner()->Search(query, found);
        }
        return;
    }
    for (const Transform* child : mTransform->Children()) {
        if (counts(*child) && (found.empty() || !query.firstOnly)) {
            child->Owner()->Search(query, found);
        }
    }
}

void SceneObject::Send(std::string_view method, const Argument& argument, Reach reach, Receiver receiver) {
    bool answered = false;
    for (const Ref<Component>& component : GetComponents<Component>(reach)) {
        // An earlier receiver may have destroyed this component or switched its object off, so
        // both are checked again just before the call.
        if (!component || !component->Owner()->mActive) {
            continue;
        }
        if (const MethodInfo* target = TypeInfo::Of(*component)->FindMethod(method)) {
            answered = true;
            Guarded([&] { target->Call(*component, argument); });
        }
    }
    if (!answered && receiver == Receiver::Required) {
        Log::Error(fmt::format("The message {} sent to {} has no receiver", method, mName));
    }
}

void SceneObject::RefreshActive() {
    std::vector<Ref<Component>> changed;
    UpdateActiveFlags(changed);
    Refresh(changed);
}

void SceneObject::Refresh(const std::vector<Ref<Component>>& components) {
    for (const Ref<Component>& component : components) {
        if (component) {
            component->Refresh();
        }
    }
}

void SceneObject::UpdateActiveFlags(std::vector<Ref<Component>>& changed) {
    const Ref<Transform> parent = mTransform->Parent();
    const bool active = mActiveSelf && !IsDying() && (parent ? parent->Owner()->mActive : mInScene);
    // Flags below depend on this one, so an unchanged flag ends the walk. If the root goes off
    // above a child that was already off, the grandchildren are off as well and need no visit.
    if (active == mActive) {
        return;
    }
    mActive = active;
    Scene::MarkChanged();
    for (Component* component : mComponents) {
        if (!active) {
            component->StopAllRoutines();
        }
        if (component != mTransform.Get()) {
            changed.emplace_back(component);
        }
    }
    for (const Transform* child : mTransform->Children()) {
        child->Owner()->UpdateActiveFlags(changed);
    }
}

void SceneObject::Teardown() {
    RefreshActive();

    // Every hook in the subtree runs before anything in it dies, so each may still use the others.
    for (const Ref<Component>& component : GetComponents<Component>(Reach::Down, true)) {
        if (component) {
            component->Finish();
        }
    }
    // Works on a copy, because each child's Unlink erases it from mChildren.
    for (const Ref<Transform>& child : mTransform->ChildList()) {
        if (child) {
            DestroyNow(child->Owner());
        }
    }
    // Must come before the loop below, which destroys the Transform along with the other
    // components.
    mTransform->Unlink();
    for (Component* component : std::exchange(mComponents, {})) {
        DestroyNow(component);
    }
}

}  // namespace engine
