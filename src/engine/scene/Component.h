#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"

namespace engine {

/// Behaviour attached to a scene object.
///
/// The engine calls the hooks below; an exception from one is logged and the frame goes on.
/// OnCreate runs when the object first becomes active, also on a disabled component, and OnDestroy
/// only if OnCreate has. OnStart runs once, before the first OnUpdate.
class Component : public Object {
public:
    static void Describe(Type<Component>& type);

    const Ref<SceneObject>& Owner() const { return mOwner; }
    const Ref<Transform>& GetTransform() const { return mOwner->GetTransform(); }
    const std::string& Name() const { return mOwner->Name(); }
    /// "<object name> (<full class name>)".
    std::string ToString() const override;

    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable: the component is enabled and its object active.
    bool IsRunning() const { return mRunning; }

    template <class T>
    Ref<T> GetComponent() const {
        return mOwner->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return mOwner->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParents(bool includeInactive = true) const {
        return mOwner->GetComponentInParents<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return mOwner->GetComponentsInChildren<T>(includeInactive);
    }

    /// On an inactive object this logs an error and starts nothing. Disabling the component does not
    /// stop its routines; deactivating its object does.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Delayed calls run in scaled time, also while the component is disabled or its object inactive.
    // `method` names a described method.

    void CallAfter(std::string_view method, float delay);
    void CallAfter(Callback<> call, float delay);
    void CallRepeating(std::string_view method, float delay, float interval);
    void CancelCalls();
    void CancelCalls(std::string_view method);
    bool HasPendingCall(std::string_view method) const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // These reach every created component of an active object.

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnLowMemory() {}
    virtual void OnQuit() {}
    /// The size or pivot of the object's rectangle has changed.
    virtual void OnRectChanged() {}
    /// The object, or one of its ancestors, has been given another parent.
    virtual void OnParentChanged() {}
    /// A direct child has come, gone, changed its place or been switched on or off.
    virtual void OnChildrenChanged() {}

private:
    friend class Runtime;
    friend class SceneObject;
    friend class Transform;

    void Teardown() override;
    /// Runs whichever of OnCreate, OnEnable and OnDisable the flags now call for.
    void Refresh();
    /// Runs OnDisable and OnDestroy where they are due; afterwards no hook runs any more.
    void Finish();
    bool HearsEvents() const { return mCreated && !mFinished && mOwner->IsActive(); }

    Ref<SceneObject> mOwner;
    bool mEnabled = true;
    bool mCreated = false;
    bool mCreating = false;
    bool mRunning = false;
    bool mStarted = false;
    bool mFinished = false;
    bool mHasStartedRoutines = false;
};

}  // namespace engine
