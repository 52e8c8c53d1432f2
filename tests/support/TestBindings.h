/*
 * Lets a test supply its signal bindings as a function instead of writing its own BindingManager
 * subclass. Start stores that function in the component, and SetBindings calls it with the
 * component itself, whose using-declarations open the binding methods to the test.
 */
#pragma once

#include <functional>

#include "engine/scene/Scene.h"
#include "ioc/BindingManager.h"

namespace test {

/// A binding component whose bindings and flows a test writes:
///
///     auto bindings = TestBindings::Start([](TestBindings& b) { b.BindSignal<SigX>();
///     b.On<SigX>().Do<CmdX>(); }); bindings->GetSignal<SigX>()->Dispatch();
class TestBindings : public QuivaneGames::BindingManager {
public:
    using BindingManager::AddRoot;
    using BindingManager::BindModel;
    using BindingManager::BindSignal;
    using BindingManager::On;

    static engine::Ref<TestBindings> Start(std::function<void(TestBindings&)> setUp,
                                           bool frameworkLevel = true) {
        const auto object = engine::SceneObject::MakeTemplate("Bindings");
        auto bindings = object->AddComponent<TestBindings>();
        // Both fields are filled before the object joins the scene, because the overrides below
        // read them and calling an empty mSetUp would throw std::bad_function_call.
        bindings->mSetUp = std::move(setUp);
        bindings->mFrameworkLevel = frameworkLevel;
        engine::Scene::Add(object);
        engine::Scene::KeepAcrossScenes(object);
        return bindings;
    }

    template <class... Signals>
    void BindSignals() {
        (BindSignal<Signals>(), ...);
    }

private:
    void SetBindings() override { mSetUp(*this); }
    bool IsFrameworkLevel() const override { return mFrameworkLevel; }

    std::function<void(TestBindings&)> mSetUp;
    bool mFrameworkLevel = true;
};

}  // namespace test
