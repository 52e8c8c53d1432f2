/*
 * Runs the complete module on a headless platform and judges it by what the host hears, what the
 * log holds and what is on the screen. Start makes the module, with a message handler that sorts
 * the host's messages into the fixture's lists, and RunFor then drives its frames. Nothing happens
 * between frames, so a test must run some before it looks for an effect. Tests that need broken
 * content work on a copy in their temporary folder and leave the shipped files alone.
 */
#include "boot/startup/Startup.h"

#include "boot/FrameworkBindings.h"
#include "boot/Module.h"
#include "content/ResourceManager.h"
#include "diagnostics/DiagnosticsSignals.h"
#include "engine/assets/ContentFolder.h"
#include "engine/canvas/Screen.h"
#include "engine/device/Device.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/text/Text.h"
#include "foundation/ExtensionMethods.h"
#include "net/host/FlutterMessage.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/localization/Localization.h"
#include "ui/overlays/UiDialogBox.h"

namespace QuivaneGames {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The whole module on the shipped content, as a host sees it.
class StartupTest : public testing::Test, public engine::Object {
protected:
    // Must come before RunFor, which uses mModule unchecked. Tests that pass no content folder run
    // on the default one.
    void Start(const std::filesystem::path& content = {}, const std::string& remoteSettingsUrl = {}) {
        const auto hear = [this](const std::string& json) {
            const auto message = ExtensionMethods::FromJson<FlutterMessage>(json);
            // Once set, it stays set, whatever messages follow.
            mIsReady = mIsReady || message.type == "MinigameReady";
            mHeard.push_back(message.type);
            // Framework events carry the milestone's name as their data. Messages of other types
            // leave their type in mHeard and nothing more.
            if (message.type == "FrameworkEvent") {
                mMilestones.push_back(*message.data);
            }
        };
        mModule.emplace(mPlatform, ModuleOptions{.dataFolder = mFolder.Path(),
                                                 .contentFolder = content,
                                                 .remoteSettingsUrl = remoteSettingsUrl,
                                                 .onMessage = hear});
    }

    void RunFor(double seconds) {
        // Measured in the engine's time, not in frames, so the last frame may run a little past
        // the end.
        for (const double end = engine::Time::Seconds() + seconds; engine::Time::Seconds() < end;) {
            mModule->RunFrame();
        }
    }

    // Declared before the module, so the folder is still there while the module is being
    // destroyed.
    test::TempFolder mFolder;
    test::LogRecorder mLog;
    std::vector<std::string> mMilestones;
    /// The types of all messages to the host.
    std::vector<std::string> mHeard;
    bool mIsReady = false;
    engine::HeadlessPlatform mPlatform;
    // Last, so it is destroyed first: its message handler writes to the members above and must not
    // outlive them.
    std::optional<Module> mModule;
};

TEST_F(StartupTest, HostHearsEveryMilestoneInOrder) {
    Start();
    RunFor(2);
    // ElementsAre also fails on a milestone that is missing, repeated or extra, so a new startup
    // step has to be added here in its place.
    EXPECT_THAT(
        mMilestones,
        ElementsAre("quelix_waiting_cache_ready", "quelix_cache_ready", "quelix_resourcemanager_init_start",
                    "quelix_loading_manifest_started", "quelix_loading_manifest_complete",
                    "quelix_loading_version_list_started", "quelix_loading_version_list_completed",
                    "quelix_loading_resource_bundle_started", "quelix_loading_resource_bundle_completed",
                    "quelix_resourcemanager_init_complete", "quelix_localization_init_started",
                    "quelix_localization_init_completed", "quelix_load_scene_started",
                    "quelix_load_scene_completed game"));
    EXPECT_TRUE(mIsReady);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(StartupTest, RemoteSettingsReachTheConnectivityMonitorAndAreKeptForTheNextStart) {
    support::LoopbackServer server;
    server.Serve("/settings", {.body = R"({"NetConnectCheckFrequency": 10})"});
    Start({}, server.Url("/settings"));
    // The answer comes over a real socket, so frames are run until the log shows the setting, not
    // for a fixed time.
    EXPECT_TRUE(support::Eventually([&] {
        mModule->RunFrame();
        return mLog.Contains("NetConnectCheckFrequency 10");
    }));
    EXPECT_EQ(server.Requests().size(), 1U);
    EXPECT_TRUE(std::filesystem::exists(mFolder.Path() / "remote-settings.json"));
}

TEST_F(StartupTest, GoesOnWithoutTheCacheAndTheResourcesBundle) {
    const auto content = mFolder.Path() / "content";
    copy(engine::ContentFolder::Path(), content, std::filesystem::copy_options::recursive);
    remove(content / "Data/resources");
    Start(content);
    // Cleared after the module is made but before RunFor runs its frames, so startup finds no
    // cache folder while it waits.
    engine::Device::Facts().cacheFolder.clear();
    // At 2.9 s startup is still waiting for the cache. By 4.9 s it has given up waiting, gone on
    // and reported the lost bundle, and is ready all the same.
    RunFor(2.9);
    EXPECT_THAT(mMilestones, ElementsAre("quelix_waiting_cache_ready"));
    RunFor(2);
    EXPECT_THAT(mMilestones, testing::Contains("quelix_loading_resource_bundle_failed"));
    EXPECT_TRUE(mIsReady);
}

TEST_F(StartupTest, AGameThatCannotBeLoadedSaysSoAndTheOkayLeadsBackToTheLobby) {
    const auto content = mFolder.Path() / "content";
    copy(engine::ContentFolder::Path(), content, std::filesystem::copy_options::recursive);
    // With this file gone, startup gets as far as loading the game scene and fails there.
    remove(content / "Data/game");
    Start(content);
    RunFor(4);
    EXPECT_FALSE(mIsReady);
    EXPECT_TRUE(mLog.Contains("Failed to load scene : game"));
    const auto box = UiBase::pExclusiveItem().As<UiDialogBox>();
    ASSERT_TRUE(box) << "the player is not told";
    const auto texts = box->GetComponentsInChildren<engine::Text>();
    EXPECT_TRUE(std::ranges::any_of(
        texts, [](const auto& text) { return text->GetText() == Localization::Get("game_load_error"); }));
    test::ScreenTest::SaveScreenshot("game-not-loaded");
    // The host must not be told to leave before the player has confirmed the message.
    EXPECT_THAT(mHeard, testing::Not(testing::Contains("BackToLobby")));

    // The tap goes to the middle of the button's area on the screen, so it also proves that the
    // button can be reached there.
    mPlatform.PostTap(engine::Screen::BoundsOf(*box->pBtnOkay()->GetTransform()).Center());
    RunFor(1);
    // IsSupersetOf ignores the order, hence the separate check that BackToLobby comes last.
    EXPECT_THAT(mHeard, testing::IsSupersetOf({"GameEnd", "BackToLobby"}));
    EXPECT_EQ(mHeard.back(), "BackToLobby");
    EXPECT_FALSE(UiBase::pExclusiveItem());
}

TEST_F(StartupTest, ADestroyedComponentGivesItsBundleBack) {
    Start();
    RunFor(2);
    const std::string bundle = "apisimulator";
    // The test loads the bundle itself, with a handler that does nothing. The component below
    // merely names it and asks for the unload, which its destruction must then carry out.
    ResourceManager::Load(bundle, {this, [](const auto&...) {}}, ResourceType::AssetBundle);
    RunFor(1);
    ASSERT_TRUE(ResourceManager::IsAssetLoaded(bundle));

    const auto holder = engine::SceneObject::Make("Holder")->AddComponent<BaseBehaviour>();
    holder->_AssetBundle = bundle;
    holder->_UnloadAssetBundle = true;
    engine::Destroy(holder);
    RunFor(1);
    EXPECT_FALSE(ResourceManager::IsAssetLoaded(bundle));
}

TEST_F(StartupTest, FrameworkGameManagerAsksForOneLogUploadPerException) {
    Start();
    RunFor(2);
    const auto manager = engine::Scene::Find("/GameManager");
    // Removed at once and not at the end of the frame, so that the old component is gone before
    // the framework's own GameManager takes its place.
    engine::DestroyNow(manager->GetComponent<BaseBehaviour>());
    // Found by its registered name, as content refers to types. The result is dereferenced
    // unchecked, so the type has to be registered by now.
    manager->AddComponent(*engine::TypeInfo::Find("QuivaneGames.GameManager"));
    std::vector<std::string> reasons;
    engine::Scene::FindFirst<FrameworkBindings>()->GetSignal<SigUploadDeviceLogs>()->AddListener(
        {this, [&](const auto&, const std::string& reason, const auto&) { reasons.push_back(reason); }});
    // The error must give no upload and the exception exactly one, with its text at the start of
    // the reason.
    engine::Log::Error("Only an error");
    engine::Log::Exception("Something broke");
    RunFor(1);
    EXPECT_THAT(reasons, ElementsAre(testing::StartsWith("Something broke")));
}

}  // namespace
}  // namespace QuivaneGames
