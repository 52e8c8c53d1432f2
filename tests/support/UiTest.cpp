/*
 * Brings up the framework for a UI test and gives it ways to create objects and content. Start
 * points the device at the test's own folder, binds the signals and then starts the services in a
 * chain, returning once audio is ready or the wait has failed. Build makes objects from JSON,
 * Instantiate clones finished templates, and Publish sets up a local server as the source of
 * downloaded content.
 */
#include "support/UiTest.h"

#include <nlohmann/json.hpp>

#include "app/BusyCursor.h"
#include "app/TimerService.h"
#include "content/ContentSignals.h"
#include "content/ResourceManager.h"
#include "content/audio/AudioController.h"
#include "content/loading/LoadAsset.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/ContentFolder.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneData.h"
#include "foundation/config/ProductSettings.h"
#include "ui/UiTypes.h"
#include "ui/core/GuiManager.h"
#include "ui/localization/Localization.h"
#include "ui/overlays/ToastSignals.h"
#include "ui/overlays/UiLoadingCursor.h"

namespace test {

using namespace engine;
using namespace QuivaneGames;

void UiTest::Start(const std::function<void(TestBindings&)>& bind) {
    RegisterUiTypes();
    Device::Facts().dataFolder = mDataFolder.Path();
    Device::Facts().cacheFolder = mDataFolder.Path() / "cache";
    BusyCursor::SetDisplay({kNoReceiver, &UiLoadingCursor::Show});
    mBindings = TestBindings::Start([&](TestBindings& bindings) {
        bindings.BindSignals<SigTimerRegister, SigTimerUnregister, SigTimerUnregisterAll, SigShowToast,
                             SigHideToast, SigLoadAssetFromBundle>();
        bindings.On<SigLoadAssetFromBundle>().Do<CmdLoadAssetFromBundle>();
        // The default argument is an empty function, and calling that would throw.
        if (bind) {
            bind(bindings);
        }
    });
    Make<TimerService>("TimerService");
    Instantiate("PfAudioController");

    // Each service starts in the callback of the one before: resources, then localization, then
    // audio. Waiting for the last one therefore covers the whole chain.
    ResourceManager::Init({this, [this] {
                               Localization::Init({this, [](bool) { AudioController::Init(); }});
                           }});
    ASSERT_TRUE(Await(&AudioController::pIsReady));
}

std::filesystem::path UiTest::CopyBundles() {
    const std::filesystem::path folder = mDataFolder.Path() / "app";
    // No option to skip or overwrite is given, so copy throws if a file is already there: call
    // this once per test.
    copy(ContentFolder::Path(), folder, std::filesystem::copy_options::recursive);
    ContentFolder::Use(folder);
    return folder / "Data";
}

void UiTest::UseLanguage(Language language) {
    Localization::SetLanguageCode(language);
    RunFrames();
}

void UiTest::Publish(support::LoopbackServer& server, const StringMap& files) {
    ProductSettings::pInstance()->_LocalBuild = false;
    ProductSettings::pInstance()->_CDNPaths._Paths = {{PlatformUtilities::Environment::live, server.Url("")}};
    VersionList versions;
    for (const auto& [name, contents] : files) {
        versions[name] = {ContentHash(contents), contents.size()};
        // The address contains the content's hash, so it must match the entry put in versions just
        // above; a changed file gets a new address.
        server.Serve("/rura/Android/" + name + "/" + versions[name].hash, {.body = contents});
    }
    ResourceManager::SetAssetVersions(versions);
}

Ref<SceneObject> UiTest::Build(std::string_view json, const Ref<Transform>& parent) {
    const auto builtIn = [](const std::string& path, const WantedClass& /*wanted*/) {
        return BuiltInResources::Load(ResourceManager::SplitAssetName(path).second);
    };
    // ordered_json keeps members in the order they are written, where plain json would sort
    // components by name.
    Ref<SceneObject> object = SceneData::BuildTemplate(nlohmann::ordered_json::parse(json), "test", builtIn);
    Scene::Add(object, parent);
    return object;
}

Ref<SceneObject> UiTest::Instantiate(const std::string& path) {
    if (path.find('/') == std::string::npos) {
        return Clone(BuiltInResources::Load<SceneObject>(path));
    }
    // The callback shares ownership of the result, so it still has a valid place to write if
    // loading finishes after the wait below has given up and this method has returned.
    const auto original = std::make_shared<Ref<SceneObject>>();
    const auto keep = [original](ResourceEvent, const std::string&, const ResourceObject& loaded,
                                 const std::any&) { *original = loaded.As<SceneObject>(); };
    ResourceManager::Load(path, {this, keep}, ResourceType::Object);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // method that returns one.
    EXPECT_TRUE(Await([&] { return static_cast<bool>(*original); })) << path;
    return Clone(*original);
}

void UiTest::FinishClick() {
    // Clicks are blocked while one is being handled; a tap sent before the block is lifted would
    // be lost.
    EXPECT_TRUE(RunUntil([] { return !GuiManager::pBlockClickEvents(); }));
    RunFrames();
}

}  // namespace test
