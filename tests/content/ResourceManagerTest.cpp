/*
 * Drives ResourceManager from start-up to unloading, with shipped files on disk and a loopback
 * server in the role of the content server. The start-up tests damage, withhold or replace the
 * manifest, the version list and the bundles, then check that Init still ends and which copy wins.
 * The loading tests call Init first, ask for content, let frames run until the work has settled,
 * and then look at answers, reference counts and request counts. Files and replies have to be in
 * place before the call that reads them, so the order of the set-up lines matters.
 */
#include <sstream>

#include "ContentTest.h"
#include "app/BusyCursor.h"
#include "app/ConnectivityMonitor.h"
#include "content/ContentSignals.h"
#include "content/loading/AssetConfigData.h"
#include "content/loading/AsyncLoader.h"
#include "content/scenes/LevelInit.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "foundation/config/ConfigKeys.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {
namespace {

using engine::Files;
using engine::Preferences;
using engine::TextAsset;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum ResourceEvent;

using ContentStartTest = ContentTest;

TEST_F(ContentStartTest, LocalBuildReportsItsMilestonesAndPrefersTheResourcesBundle) {
    // Before Init the built-in copy answers; the same name gives the bundle's copy once the
    // resources bundle is loaded.
    EXPECT_EQ(ResourceManager::LoadFromResources<TextAsset>("Motto")->Text(), "built in");
    Init();
    EXPECT_THAT(mMilestones,
                ElementsAre("quelix_resourcemanager_init_start", "quelix_loading_manifest_started",
                            "quelix_loading_manifest_complete", "quelix_loading_version_list_started",
                            "quelix_loading_version_list_completed", "quelix_loading_resource_bundle_started",
                            "quelix_loading_resource_bundle_completed"));
    EXPECT_EQ(ResourceManager::LoadFromResources<TextAsset>("Motto")->Text(), "from the bundle");
    // An unknown name adds nothing to the sum: 12 is the length of "shipped help" alone.
    EXPECT_EQ(ResourceManager::GetBundlesSize({"texts/help.txt", "unknown"}), 12U);
    EXPECT_THAT(mLog.Problems(), IsEmpty());

    bool readyAgain = false;
    ResourceManager::Init({this, [&] { readyAgain = true; }});
    // No frame runs in between, so a manager that is already ready has to answer inside the Init
    // call.
    EXPECT_TRUE(readyAgain);
}

TEST_F(ContentStartTest, DelayedModeIsReadyAtOnceAndGoesOnLoading) {
    int calls = 0;
    ResourceManager::Init({this, [&] { ++calls; }}, InitMode::Delayed);
    // The callback comes before the manager is ready, and the later end of loading must not call
    // it a second time.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ResourceManager::pIsReady());
    EXPECT_TRUE(RunUntil([] { return References("resources") == 1; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(ContentStartTest, EndsEvenWhenEveryFileIsDamaged) {
    for (const char* name : {"Data_Android", "version_list.json", "resources"}) {
        // The text "null" is valid JSON without content, so the version list gets past a parser
        // and still has nothing in it. The stored copies further down do not even parse.
        Files::Write(Shipped(name), "null");
    }
    Preferences::SetString("CachedData", "{broken");
    Preferences::SetString("version_list.json", "{broken");
    Init();
    EXPECT_EQ(std::ranges::count(mMilestones, "quelix_loading_manifest_started"),
              AsyncLoader::kManifestAttempts);
    // The last step fails and the manager still becomes ready, so a caller that waits for Init is
    // not left hanging.
    EXPECT_EQ(mMilestones.back(), "quelix_loading_resource_bundle_failed");
    EXPECT_TRUE(ResourceManager::pIsReady());
    // A stored list that cannot be read is dropped, so it is not met again at the next start.
    EXPECT_FALSE(Preferences::HasKey("version_list.json"));
    EXPECT_TRUE(mLog.Contains("No AssetBundleManifest could be loaded"));
    EXPECT_TRUE(Logged("Just setting empty data"));
    EXPECT_TRUE(Logged("Failed to deserialize cached asset data"));
}

TEST_F(ContentStartTest, VariantFollowsMemoryThenOrderOfActivation) {
    // Set ahead of Init, because the variant in force right after it depends on the memory size.
    engine::Device::Facts().systemMemoryMb = 1000;
    Init();
    EXPECT_EQ(ResourceManager::ResolveVariantName("board"), "board.sd");
    ResourceManager::ClearVariants();
    EXPECT_EQ(ResourceManager::ResolveVariantName("board"), "board.hd") << "the first listed";
    ResourceManager::AddVariant("rura");
    // This adds hd behind rura instead of replacing it. The variant activated first wins, so
    // board/Name then yields rura's text.
    ResourceManager::SetVariant(999);
    EXPECT_THAT(ResourceManager::pVariants(), ElementsAre("rura", "hd"));
    EXPECT_EQ(Load("board/Name", ResourceType::Object).loaded.As<TextAsset>()->Text(), "rura");
    // A name with an extension of its own is returned unchanged.
    EXPECT_EQ(ResourceManager::ResolveVariantName("board.json"), "board.json");
}

TEST_F(ContentStartTest, ServerManifestIsKeptAndADamagedCopyGivesWayToTheShippedOne) {
    UseContentServer();
    // The server hands out the shipped bytes, so the comparison at the end can use the shipped
    // file as its measure.
    mServer.Serve("/app/Android/Data_Android", {.body = Files::ReadText(Shipped("Data_Android"))});
    const auto copy = mDevice.Path() / "data/Data_Android";
    // Init meets a copy it cannot use and must still know what panel depends on.
    Files::Write(copy, "damaged");
    Init();
    EXPECT_THAT(ResourceManager::GetAllDependencies("panel"), ElementsAre("shared"));

    AsyncLoader::LoadManifest(false);
    EXPECT_TRUE(Await([&] { return Files::Read(copy) == Files::Read(Shipped("Data_Android")); }));
}

TEST_F(ContentStartTest, UnusableServerListGivesWayToTheShippedOne) {
    UseContentServer();
    mServer.Serve(kListPath, {.status = 500});
    Init();
    EXPECT_EQ(ResourceManager::GetBundleSize("texts/help.txt"), 12U);

    // This reply has a good status but a body that is no list, so the content has to be checked as
    // well as the status.
    mServer.Serve(kListPath, {.body = "<html>"});
    std::optional<VersionList> list;
    AsyncLoader::LoadVersionList({this, [&](const auto& answer) { list = answer; }}, false);
    ASSERT_TRUE(Await([&] { return list.has_value(); }));
    EXPECT_TRUE(list->contains("panel"));
    // One request from Init and one from the direct call: a list that fails is not asked for
    // again.
    EXPECT_EQ(RequestsFor(kListPath), 2);
}

// The remote settings' limit, or else the named one, is the only one: a longer limit is not cut short by a
// stall limit.
TEST_F(ContentStartTest, ASilentListIsGivenUpAtItsLimitAndNoSooner) {
    UseContentServer();
    Init();
    // Silenced after Init, which would otherwise wait for the list itself.
    mServer.Serve(kListPath, {.delivery = support::LoopbackServer::Reply::Delivery::Never});
    // The case without a setting comes first, since a remote setting stays in force for the cases
    // after it.
    const std::vector<std::pair<std::optional<int>, double>> cases{
        {std::nullopt, AsyncLoader::kListTimeOutSeconds},
        {45, 45},
    };
    for (const auto& [setting, limit] : cases) {
        if (setting) {
            engine::RemoteSettings::Update({{RemoteKeys::VersionListTimeOut, *setting}});
        }
        const int asked = RequestsFor(kListPath);
        // The outer optional tells whether an answer has come, the inner one whether it holds a
        // list.
        std::optional<std::optional<VersionList>> answer;
        AsyncLoader::LoadVersionList({this, [&](const auto& list) { answer = list; }}, false);
        // The limit is timed from the request, so the clock is moved on after the server has seen
        // it.
        ASSERT_TRUE(Await([&] { return RequestsFor(kListPath) > asked; }));
        // With a limit of 45 the answer must be missing at 44.5 seconds and present at 45.5.
        RunFor(limit - 0.5);
        EXPECT_FALSE(answer) << limit;
        RunFor(1);
        ASSERT_TRUE(answer) << limit;
        EXPECT_FALSE(*answer) << "the content server's list has failed";
    }
}

TEST_F(ContentStartTest, NamesCannotLeaveTheContentFolders) {
    UseContentServer();
    const std::string path = Publish("../secret.txt", "from the server");
    // The file exists on disk and is published too, so an ERROR means that the name was refused
    // and not that nothing was found.
    Files::Write(Shipped("../secret.txt"), "secret");
    Init();
    EXPECT_EQ(ResourceManager::GetVersionAssetHash("../secret.txt"), "");
    // Three ways out: a leading step up, steps up behind a real folder, and an absolute path.
    for (const std::string& name : {std::string("../secret.txt"), std::string("texts/../../secret.txt"),
                                    Shipped("../secret.txt").string()}) {
        EXPECT_TRUE(Load(name, ResourceType::Text).Are(ERROR)) << name;
    }
}

using LoadingTest = ContentTest;

TEST_F(LoadingTest, WaitersShareOneResourceAndItsDependencyStaysAsLongAsItDoes) {
    Init();
    Answers first;
    Answers second;
    ResourceManager::Load("panel/Icons", first.Callback(), ResourceType::Object);
    // Bundle names ignore case, so both requests share one bundle while asking for different
    // assets in it.
    ResourceManager::Load("PANEL/Panel", second.Callback(), ResourceType::Object);
    Settle();
    ASSERT_TRUE(first.Are(COMPLETE) && second.Are(COMPLETE));
    const auto dot = first.loaded.As<engine::SpriteAtlas>()->GetSprite("Dot");
    std::ostringstream dump;
    ResourceManager::Dump(dump);
    EXPECT_THAT(dump.str(), HasSubstr("Icons, 2\n"));

    ResourceManager::Unload("panel/Icons");
    // Unload takes effect at the end of the frame; until then the count is still 2.
    EXPECT_EQ(References("panel"), 2) << "not before the end of the frame";
    // Even a forced unload must not take shared away while panel is loaded, or the sprite taken
    // from the atlas would die with it.
    ResourceManager::Unload("shared", true);
    Settle();
    EXPECT_EQ(References("panel"), 1);
    EXPECT_TRUE(dot);

    ResourceManager::Unload("panel/Panel");
    Settle();
    EXPECT_FALSE(dot);
    EXPECT_FALSE(ResourceManager::IsAssetLoaded("panel"));
    // What remains is the resources bundle, loaded by Init.
    EXPECT_EQ(ResourceManager::pResources().size(), 1U);
}

TEST_F(LoadingTest, DependencyOutlivesOneOfTwoParentsEvenAForcedOne) {
    Init();
    Load("panel", ResourceType::AssetBundle);
    Load("level", ResourceType::AssetBundle);
    Answers atOnce;
    ResourceManager::Load("level", atOnce.Callback(), ResourceType::AssetBundle);
    // A bundle already in memory answers inside the Load call, without a frame in between.
    EXPECT_TRUE(atOnce.Are(COMPLETE));

    // Level has been loaded twice, and one forced unload ends both uses. It gives back level's
    // hold on shared but not panel's, which leaves 1.
    ResourceManager::Unload("level", true);
    Settle();
    EXPECT_EQ(References("shared"), 1);
    ResourceManager::Unload("panel");
    Settle();
    EXPECT_FALSE(ResourceManager::GetResource("shared"));
}

TEST_F(LoadingTest, EveryWaiterGetsOneErrorAndNothingIsLeftBehind) {
    Init();
    const auto expectErrors = [&](const std::string& path) {
        std::array<Answers, 5> waiters;
        // Five waiters on one path show that a failure reaches each of them exactly once.
        for (Answers& waiter : waiters) {
            ResourceManager::Load(path, waiter.Callback(), ResourceType::Object);
        }
        RunFrames(20);
        for (const Answers& waiter : waiters) {
            EXPECT_TRUE(waiter.Are(ERROR)) << path;
        }
        // The resources bundle is the one entry left. A failed entry that stayed would be found by
        // the next case and spoil it.
        EXPECT_EQ(ResourceManager::pResources().size(), 1U) << path;
        EXPECT_THAT(ResourceManager::pResourcesLoadingList(), IsEmpty());
    };
    expectErrors("");
    expectErrors("nothing/Panel");
    expectErrors("panel/Nothing");
    Files::Write(Shipped("level"), "no bundle");
    expectErrors("level/Any");
    // Removed last, because panel/Nothing needs a panel that loads in order to fail on the asset
    // itself.
    remove(Shipped("shared"));
    expectErrors("panel/Panel");
}

TEST_F(LoadingTest, RetryThatSucceedsAnswersAllAndLeavesTheCountsRight) {
    Init();
    // The counter is shared through a pointer, so the handler can raise it without being mutable,
    // and copies of it count together. Calls 1 and 2 give 503, call 3 gives 200.
    mServer.ServeWith("/a.txt", [attempts = std::make_shared<int>(0)](const auto&) {
        return support::LoopbackServer::Reply{.status = ++*attempts < 3 ? 503 : 200, .body = "at last"};
    });
    std::array<Answers, 4> waiters;
    const std::string url = mServer.Url("/a.txt");
    ResourceManager::LoadURL(url,
                             {this,
                              [](ResourceEvent event, auto&&...) {
                                  if (event == COMPLETE) {
                                      // The first waiter throws from its callback, and the four
                                      // behind it must still be answered.
                                      throw std::runtime_error("rude");
                                  }
                              }},
                             ResourceType::Text);
    for (Answers& waiter : waiters) {
        ResourceManager::LoadURL(url, waiter.Callback(), ResourceType::Text);
    }
    ASSERT_TRUE(Await([&] { return !waiters[0].events.empty(); }));
    for (const Answers& waiter : waiters) {
        EXPECT_TRUE(waiter.Are(COMPLETE));
        EXPECT_EQ(waiter.loaded.data, "at last");
    }
    EXPECT_EQ(RequestsFor("/a.txt"), 3);
    // The waiter that threw counts too: 1 + 4 = 5 uses of the one download.
    EXPECT_EQ(References(url), 5);
}

TEST_F(LoadingTest, NewerContentComesFromTheServerAndTheShippedCopyWhenThatFails) {
    UseContentServer();
    Publish("board.hd", BundleWithName("board.hd", "newer"));
    const std::string help = Publish("texts/help.txt", "newer help");
    // The list goes on naming a newer version while its download fails, which forces the way back
    // to the shipped file.
    mServer.Serve(help, {.status = 500});
    mServer.Serve(Publish("shared", "listed"), {.body = "no bundle"});
    Init();
    EXPECT_EQ(Load("board/Name", ResourceType::Object).loaded.As<TextAsset>()->Text(), "newer");
    EXPECT_EQ(ResourceManager::GetCachedVersions("board.hd/Name").size(), 1U);
    EXPECT_EQ(Load("texts/help.txt", ResourceType::Text).loaded.data, "shipped help");
    // A file with a shipped copy gets a single try.
    EXPECT_EQ(RequestsFor(help), 1);
    EXPECT_TRUE(Load("panel/Icons", ResourceType::Object).Are(COMPLETE));
    // The broken download of shared is not kept in the cache, yet panel/Icons, which needs shared,
    // loads from the shipped copy.
    EXPECT_THAT(ResourceManager::GetCachedVersions("shared"), IsEmpty());
}

TEST_F(LoadingTest, AStalledServerGivesWayToRetriesAndTheShippedCopy) {
    UseContentServer();
    const std::string picture = "/picture.png";
    // The first two have a shipped copy to fall back on; the picture has none and is asked for
    // again.
    const std::vector<std::string> stalled{Publish("board.hd", BundleWithName("board.hd", "newer")),
                                           Publish("texts/help.txt", "newer help"), picture};
    for (const std::string& path : stalled) {
        mServer.Serve(path, {.delivery = support::LoopbackServer::Reply::Delivery::Never});
    }
    Init();
    std::array<Answers, 3> answers;
    ResourceManager::Load("board/Name", answers[0].Callback(), ResourceType::Object);
    ResourceManager::Load("texts/help.txt", answers[1].Callback(), ResourceType::Text);
    ResourceManager::LoadURL(mServer.Url(picture), answers[2].Callback(), ResourceType::Texture);
    const auto silent = [&] {
        return std::ranges::all_of(answers, [](const Answers& answer) { return answer.events.empty(); });
    };
    const double start = mClock.Monotonic();
    // Times are measured from one start, so frames spent in Await do not push the schedule back.
    const auto runTill = [&](double seconds) { RunFor(start + seconds - mClock.Monotonic()); };
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(Await([&] { return RequestsFor(picture) == attempt; }));
        EXPECT_EQ(RequestsFor(stalled[0]) + RequestsFor(stalled[1]), 2) << "each had one go";
        // Each attempt lasts 30 seconds. The picture is checked at 29.5 and 30.5, then 59.5 and
        // 60.5, then 89.5 and 90.5, after which its third attempt has failed.
        runTill(attempt * 30 - 0.5);
        EXPECT_EQ(RequestsFor(picture), attempt);
        if (attempt == 1) {
            EXPECT_TRUE(silent()) << "30 s without a byte";
        }
        runTill(attempt * 30 + 0.5);
        if (attempt == 1) {
            ASSERT_TRUE(Await([&] { return !answers[1].events.empty(); }));
            RunFrames(2);
            EXPECT_EQ(answers[0].loaded.As<TextAsset>()->Text(), "hd") << "the shipped copy";
            EXPECT_EQ(answers[1].loaded.data, "shipped help");
        }
    }
    EXPECT_TRUE(answers[2].Are(ERROR));
    EXPECT_THAT(ResourceManager::pResourcesLoadingList(), IsEmpty());
}

TEST_F(LoadingTest, CopyCachedInASubFolderIsServedOffline) {
    UseContentServer();
    Init();
    Files::Write(mDevice.Path() / "data/texts/help.txt", "cached help");
    // Writing the file is not enough: the cache also has to record it under the hash of the
    // current version.
    ResourceManager::AddToCache("texts/help.txt", ResourceManager::GetVersionAssetHash("texts/help.txt"));
    Make<ConnectivityMonitor>();
    ConnectivityMonitor::SetInternetState(/*isDown=*/true);

    const auto [url, notShipped] = ResourceManager::ResolvePath("texts/help.txt", ResourceType::Text, false);
    EXPECT_EQ(url, "file://" + (mDevice.Path() / "data/texts/help.txt").string());
    EXPECT_TRUE(notShipped);
    EXPECT_EQ(Load("texts/help.txt", ResourceType::Text).loaded.data, "cached help");
    // Another folder's file of the same name is not this one.
    EXPECT_THAT(ResourceManager::ResolvePath("other/help.txt", ResourceType::Text, false).first,
                testing::StartsWith(PlatformUtilities::GetPlatformAssetPath(true)));
}

TEST_F(LoadingTest, KilledRequestStillCompletesButAKilledRetryEndsInError) {
    Init();
    Answers killed;
    ResourceManager::Load("shared", killed.Callback(), ResourceType::AssetBundle, {}, true, false, true);
    // The name of an asset is enough to kill the load of its bundle.
    EXPECT_TRUE(ResourceManager::Kill("shared/Dot"));
    Answers retrying;
    Answers immortal;
    for (const char* name : {"level", "panel"}) {
        // With the files moved away the first attempt fails. They are put back before the kill, so
        // that a retry would succeed if one were made.
        rename(Shipped(name), Shipped(std::string("away-") + name));
    }
    ResourceManager::Load("level", retrying.Callback(), ResourceType::AssetBundle, {}, false);
    // The final true exempts this request from KillAllLoads; apart from the name it is the sole
    // difference from the call before.
    ResourceManager::Load("panel", immortal.Callback(), ResourceType::AssetBundle, {}, false, true);
    RunFrames();
    for (const char* name : {"level", "panel"}) {
        rename(Shipped(std::string("away-") + name), Shipped(name));
    }
    ResourceManager::KillAllLoads();
    Settle();
    EXPECT_TRUE(killed.Are(COMPLETE));
    EXPECT_FALSE(killed.loaded.object) << "it was only to be downloaded";
    EXPECT_TRUE(retrying.Are(ERROR));
    EXPECT_FALSE(ResourceManager::GetResource("level"));
    EXPECT_TRUE(immortal.Are(COMPLETE));
}

TEST_F(LoadingTest, LoadAfterAKillSharesOneBundleWithTheKilledOne) {
    Init();
    std::array<Answers, 2> waiters;
    for (Answers& waiter : waiters) {
        ResourceManager::Load("panel", waiter.Callback(), ResourceType::AssetBundle);
        // The kill follows directly, so the second Load meets a request for panel that has already
        // been killed. It has to join that one, since a second copy of the bundle would break the
        // equality below.
        ResourceManager::Kill("panel");
    }
    Settle();
    ASSERT_TRUE(waiters[0].Are(COMPLETE) && waiters[1].Are(COMPLETE));
    EXPECT_EQ(waiters[0].loaded.object, waiters[1].loaded.object);
    EXPECT_EQ(References("panel"), 2);
    EXPECT_EQ(References("shared"), 2);
}

TEST_F(LoadingTest, ReleasedClipLivesOnlyAsLongAsItIsInUse) {
    using namespace std::string_literals;
    Files::Write(
        Shipped("beep.wav"),
        "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0data\4\0\0\0wave"s);
    Init();
    // Counts the clips among all live engine objects, so a clip that the manager has forgotten but
    // not freed is still seen.
    const auto clips = [] {
        return std::ranges::count_if(engine::AllObjects(), [](const auto& object) {
            return bool(object.template As<engine::AudioClip>());
        });
    };
    auto inUse = Load("beep.wav", ResourceType::AudioClip).loaded.object;
    ResourceManager::Unload("beep.wav");
    for (const int left : {1, 0}) {
        ResourceManager::UnloadUnusedAssets();
        RunFor(1.2);
        EXPECT_EQ(clips(), left);
        // Cleared after the check: the first pass finds the clip held by this reference, the
        // second finds it free.
        inUse = nullptr;
    }
}

TEST_F(LoadingTest, SceneComponentClonesItsTemplateUnlessItHasGoneMeanwhile) {
    Init();
    int cursors = 0;
    BusyCursor::SetDisplay({this, [&](bool show) { cursors += show ? 1 : -1; }});
    const std::string loader =
        R"({"components": {"LoadAsset": {"_AssetPath": "panel/Panel", "_ShowLoadingGear": true}}})";
    const std::array loaders{Build(loader), Build(loader)};
    for (const auto& object : loaders) {
        object->Send("LoadFromBundle");
    }
    // The gear is shown once for each loader, and both shows must be taken back, even for the
    // loader that is destroyed before its asset arrives.
    EXPECT_EQ(cursors, 2);
    engine::DestroyNow(loaders[0]);
    Settle();
    EXPECT_EQ(cursors, 0);
    // The surviving loader makes the single active clone; the destroyed one must not add another.
    EXPECT_EQ(std::ranges::count_if(engine::Scene::FindAll<WaitList>(),
                                    [](const auto& found) { return found->Owner()->IsActive(); }),
              1);
}

TEST_F(LoadingTest, SignalClonesATemplateByIdAndBalancesTheCursor) {
    Init();
    // The mapping turns the id "panel" into the path panel/Panel and has to be loaded before the
    // signal is sent.
    ASSERT_TRUE(AssetConfigData::Init("Mapping"));
    std::vector<bool> cursor;
    BusyCursor::SetDisplay({this, [&](bool show) { cursor.push_back(show); }});
    std::vector<engine::Ref<engine::SceneObject>> made;
    const auto parent = engine::SceneObject::Make("Parent")->GetTransform();
    // Ids are matched by case, unlike bundle names, so the second one finds nothing and is
    // answered with null.
    for (const char* id : {"panel", "Panel"}) {
        mBindings->GetSignal<SigLoadAssetFromBundle>()->Dispatch(
            id, parent, true, 1, {this, [&](const auto& instance) { made.push_back(instance); }});
        // Settling inside the loop keeps the two requests apart, so the cursor list reads on, off,
        // on, off.
        Settle();
    }
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0]->Path(), "Parent/Panel");
    EXPECT_EQ(made[0]->GetComponent<WaitList>()->_AssetBundle, "panel/Panel");
    EXPECT_FALSE(made[1]);
    EXPECT_THAT(cursor, ElementsAre(true, false, true, false));
}

}  // namespace
}  // namespace QuivaneGames
