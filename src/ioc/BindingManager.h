#pragma once

#include "engine/scene/Component.h"
#include "ioc/CommandBinder.h"

namespace QuivaneGames::IOC {

/// The base of the components that bind signals, models and flows when they wake. Injection reads
/// the table of the one that woke last, so it must wake before the components that use its bindings.
class BindingManager : public engine::Component {
public:
    static void Describe(engine::Type<BindingManager>& type);

    /// The binding component that woke last. An earlier one does not take over when it is destroyed.
    static const engine::Ref<BindingManager>& Instance() { return mInstance; }

    const BindingTable& _Bindings() const { return mCommandBinder->_Bindings; }

    /// Empty when T is not bound.
    template <class T>
    engine::Ref<T> GetSignal() const {
        return mCommandBinder->GetSignal<T>();
    }

    /// Adds a step to the chain begun last.
    template <class T>
    ICommandBinder& Do() {
        return mCommandBinder->Do<T>();
    }

protected:
    void OnCreate() override;
    virtual void SetBindings() {}
    virtual void OnBindingsComplete() {}
    virtual void SetFlow() {}
    void OnDestroy() override;

    /// True for the component whose table AddRoot copies.
    virtual bool IsFrameworkLevel() const { return false; }

    template <class T>
    engine::Ref<T> BindSignal() {
        return mCommandBinder->BindSignal<T>();
    }
    template <class T>
    engine::Ref<T> BindModel() {
        return mCommandBinder->BindModel<T>();
    }
    template <class T>
    ICommandBinder& On() {
        return mCommandBinder->On<T>();
    }

    /// Shares the framework's signals and models. A class bound at both levels throws std::logic_error.
    void AddRoot();

    static inline engine::Ref<BindingManager> mFrameworkBindings;

private:
    void UpdateBindings();

    static inline engine::Ref<BindingManager> mInstance;

    bool _DontDestroyOnLoad = false;
    engine::Owned<CommandBinder> mCommandBinder;
};

}  // namespace QuivaneGames::IOC
