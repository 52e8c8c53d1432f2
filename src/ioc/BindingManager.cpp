/*
 * Runs the life of a binding component: waking publishes it as the current instance, fills its
 * table and starts its flows, and destruction takes them down. The hooks of derived classes run in
 * a fixed order, since flows look up bindings made before them.
 */
#include "ioc/BindingManager.h"

#include "engine/scene/Scene.h"

namespace QuivaneGames::IOC {

void BindingManager::Describe(engine::Type<BindingManager>& type) {
    type.Extends<Component>().Field("_DontDestroyOnLoad", &BindingManager::_DontDestroyOnLoad);
}

void BindingManager::OnCreate() {
    if (IsFrameworkLevel()) {
        mFrameworkBindings = this;
    }
    mInstance = this;
    // The binder must exist before the hooks run, because both binding and injection reach the
    // table through it.
    mCommandBinder = engine::CreateOwned<CommandBinder>();
    SetBindings();
    OnBindingsComplete();
    SetFlow();
    // Listeners go only to signals that already have a sequence, so this follows SetFlow.
    UpdateBindings();
    if (_DontDestroyOnLoad) {
        engine::Scene::KeepAcrossScenes(Owner());
    }
}

void BindingManager::OnDestroy() {
    mCommandBinder->CleanUp();
    mCommandBinder.Reset();
    if (mInstance == this) {
        mInstance = nullptr;  // the component outlives its table by the other destruction hooks
    }
}

void BindingManager::AddRoot() {
    // The framework component must have woken first. Entries are copied as they stand now, and
    // both tables share ownership of the instances.
    for (const auto& [type, instance] : mFrameworkBindings->_Bindings()) {
        if (!mCommandBinder->_Bindings.emplace(type, instance).second) {
            throw std::logic_error(instance->ToString() + " is bound at both levels");
        }
    }
}

void BindingManager::UpdateBindings() {
    mCommandBinder->AddListeners();
}

}  // namespace QuivaneGames::IOC
