/*
 * Runs content updates against a content server that belongs to the test and checks what is loaded
 * afterwards, how often the version check is asked for and how often an update is announced. The
 * fixture answers each check with true and counts checks and announcements through two signals.
 * Start builds the manager from JSON, RunPass sends the signal that begins a pass and waits for
 * the Done state, and Help loads the text that the passes change. A test publishes new content
 * before the pass that is to find it.
 */
#include "content/UpdateManager.h"

#include "ContentTest.h"
#include "app/TimerService.h"
#include "engine/assets/TextAsset.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"

namespace QuivaneGames {
namespace {

using Manager = UpdateManager::UpdateManager;

class UpdateManagerTest : public ContentTest {
protected:
    UpdateManagerTest() {
        mBindings->GetSignal<SigGetVersionListHash>()->AddListener(
            {this, [this](const engine::Callback<bool>& answer) {
                 ++mChecks;
                 answer(true);
             }});
        mBindings->GetSignal<UpdateManager::SigAssetUpdated>()->AddListener(
            {this, [this](const auto&) { ++mAnnounced; }});
    }

    void Start(const std::string& fields = R"({"_Trigger": "Manual"})") {
        Init();
        mManager = Build(R"({"name": "Updates", "components": {"UpdateManager": )" + fields + "}}")
                       ->GetComponent<Manager>();
    }

    void RunPass() {
        mBindings->GetSignal<UpdateManager::SigCheckForAssetUpdate>()->Dispatch();
        AwaitDone();
    }

    void AwaitDone() {
        ASSERT_TRUE(Await([&] { return mManager->pState() == Manager::State::Done; }));
        Settle();
    }

    std::string Help() { return Load("texts/help.txt", ResourceType::Text).loaded.data; }

    engine::Ref<Manager> mManager;
    int mChecks = 0;
    int mAnnounced = 0;
};

TEST_F(UpdateManagerTest, ChangedBundleAndTextAreUsedAfterARestart) {
    // The first run is a process of its own. It starts afresh, so it is told where the device's files are.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The last argument 0 keeps a value that is already set. The threadsafe style runs this test
    // again from the top in the child, which so finds the parent's folder here and not its own.
    setenv("RURA_TEST_DEVICE", mDevice.Path().c_str(), 0);
    const std::filesystem::path device = std::getenv("RURA_TEST_DEVICE");
    engine::Device::Facts().cacheFolder = device / "cache";
    engine::Preferences::Open(device / "data/preferences.json");
    UseContentServer();
    const auto publish = [&] {
        return std::array{Publish("board.hd", BundleWithName("board.hd", "newer")),
                          Publish("texts/help.txt", "newer help")};
    };
    const auto firstRun = [&] {
        Start();
        publish();
        RunPass();
        // Removed by hand because _Exit runs no destructors. The folder named by the environment
        // stays, as the parent reads it next.
        remove_all(mDevice.Path());
        std::_Exit(mAnnounced == 1 && References("board.hd") == 0 ? 0 : 1);
    };
    ASSERT_EXIT(firstRun(), testing::ExitedWithCode(0), "");

    // Reads the preferences again, now that the child has written to them.
    engine::Preferences::Open(device / "data/preferences.json");
    const auto paths = publish();
    Init();
    EXPECT_EQ(Load("board/Name", ResourceType::Object).loaded.As<engine::TextAsset>()->Text(), "newer");
    EXPECT_EQ(Help(), "newer help");
    // No request for either path means that both came from what the first run left on the device.
    EXPECT_EQ(RequestsFor(paths[0]) + RequestsFor(paths[1]), 0);
}

TEST_F(UpdateManagerTest, TextFollowsTheServerThroughUpdatesFailuresAndARollback) {
    UseContentServer();
    Start();
    for (const char* text : {"second", "third"}) {
        Publish("texts/help.txt", text);
        RunPass();
        EXPECT_EQ(Help(), text);
    }

    // Publish runs first, as an argument, so the list already names the fourth text when its path
    // begins to answer with 500.
    mServer.Serve(Publish("texts/help.txt", "fourth"), {.status = 500});
    RunPass();
    EXPECT_EQ(Help(), "third");
    // This reply is no failure by its status; only its content is not what was published.
    mServer.Serve(Publish("texts/help.txt", "fourth"), {.body = "<html>Sign in to this network"});
    RunPass();
    EXPECT_EQ(Help(), "third");
    Publish("texts/help.txt", "fourth");
    RunPass();
    EXPECT_EQ(Help(), "fourth");

    Publish("texts/help.txt", "shipped help");
    RunPass();
    EXPECT_EQ(Help(), "shipped help");
}

TEST_F(UpdateManagerTest, LocalBuildAndMissingListUpdateNothing) {
    Start();
    RunPass();
    EXPECT_EQ(mChecks, 0);

    UseContentServer();
    mServer.Serve(kListPath, {.status = 500});
    RunPass();
    EXPECT_TRUE(Logged("nothing will be updated"));
    EXPECT_EQ(mAnnounced, 0);
}

TEST_F(UpdateManagerTest, AnnouncementWaitsUntilAnIgnoredSceneIsLeft) {
    UseContentServer();
    // The scene is loaded as "Direct", so the names must match whatever their case.
    Start(R"({"_Trigger": "Manual", "_NotifyIgnoreScenes": ["DIRECT"]})");
    ResourceManager::LoadScene("Direct");
    RunFor(1);
    Publish("texts/help.txt", "newer");
    RunPass();
    RunPass();
    // Two passes but one check: while the announcement is held back, the second pass does not ask
    // again.
    EXPECT_EQ(mChecks, 1);
    EXPECT_EQ(mAnnounced, 0);

    ResourceManager::LoadScene("level");
    RunFor(1);
    EXPECT_EQ(mAnnounced, 1);
}

TEST_F(UpdateManagerTest, RegainingFocusChecksEachTimeButListensOnlyOnce) {
    UseContentServer();
    Make<TimerService>();
    Make<ConnectivityMonitor>();
    Start(R"({"_Trigger": "MinMax"})");
    for (int round = 1; round <= 3; ++round) {
        engine::Runtime::SetFocused(false);
        engine::Runtime::SetFocused(true);
        RunFor(1.2);
        AwaitDone();
        EXPECT_EQ(mChecks, round);
    }
    // Losing and regaining the network adds one check to the three above. A listener added in
    // every focus round would push the count past 4.
    for (const auto reachability : {engine::Reachability::NotReachable, engine::Reachability::LocalNetwork}) {
        engine::Device::SetReachability(reachability);
        RunFor(6);
    }
    EXPECT_EQ(mChecks, 4);
}

}  // namespace
}  // namespace QuivaneGames
