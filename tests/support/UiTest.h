#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/SceneObject.h"
#include "ioc/Command.h"
#include "support/LoopbackServer.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestBindings.h"
#include "ui/localization/Language.h"

namespace test {

/// Put after another command in a flow, it tells how often that one has finished.
struct CmdCount : QuivaneGames::Command {
    static inline int runs = 0;

    void Execute() override {
        ++runs;
        Command::Execute();
    }
};

/// A screen on which the framework runs with the shipped content: resource manager, timer service, English
/// texts, sounds, and a data folder of its own. A test begins with `Start`.
class UiTest : public ScreenTest {
protected:
    /// Binds the timer, toast and asset-loading signals and whatever `bind` adds, then starts the services.
    void Start(const std::function<void(TestBindings&)>& bind = {});

    /// Before `Start`: makes the application use a copy of its content, and returns the copy's folder of
    /// bundles for the test to add to or take from.
    std::filesystem::path CopyBundles();

    template <class T>
    T& Bound() const {
        return *mBindings->GetSignal<T>();
    }

    void UseLanguage(QuivaneGames::Language language);
    /// Makes this a build that fetches from `server`, where these files, by name, are the current content.
    static void Publish(support::LoopbackServer& server, const engine::StringMap& files);

    /// Builds one object from scene data that may refer to built-in assets ("builtin/Panel"), and wakes it.
    static engine::Ref<engine::SceneObject> Build(std::string_view json,
                                                  const engine::Ref<engine::Transform>& parent = nullptr);
    /// Clones a built-in template ("PfUiToast") or one of a bundle ("tutorials/PfUiTutorialManager").
    engine::Ref<engine::SceneObject> Instantiate(const std::string& path);

    /// The T on the first active object at the path (see Scene::Find); throws when there is no such object.
    template <class T>
    static engine::Ref<T> At(std::string_view path) {
        return engine::Scene::Find(path)->GetComponent<T>();
    }

    /// Taps a widget and waits until its click has been reported and the next one will be accepted.
    template <class T>
    void Click(const engine::Ref<T>& widget) {
        Tap(widget);
        FinishClick();
    }
    void FinishClick();

    TempFolder mDataFolder;
    engine::Ref<TestBindings> mBindings;
};

}  // namespace test
