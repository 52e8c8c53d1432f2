/*
 * Opens scenes through ResourceManager and checks which one ends up open, what is announced and
 * when a level counts as ready. The fixture starts the manager, installs a loading screen that
 * takes half a second to leave, and collects the names of loaded scenes. Tests start a load, move
 * time on with RunFor, and then compare the scene, the screen and the collected names. The waiting
 * times are chosen around that half second and the other delays, so a changed delay can make a
 * check look too early or too late.
 */
#include "content/scenes/SceneFlow.h"

#include "ContentTest.h"
#include "content/scenes/LevelInit.h"
#include "content/scenes/MemoryManager.h"
#include "foundation/config/ProductSettings.h"

namespace QuivaneGames {
namespace {

using engine::Scene;
using testing::ElementsAre;

/// Finishes half a second after it is told to.
struct SlowScreen : engine::Component, LoadingScreen {
    void DestroySelf() override {
        CallAfter({this,
                   [this] {
                       // Completion is signalled while the object still exists; the order matters
                       // to listeners that look at the screen.
                       _OnLoadingComplete.Invoke();
                       engine::Destroy(Owner());
                   }},
                  0.5F);
    }
};

// Registers its method by name, so that a level can reach it by message when its receivers are
// listed as object names.
struct LevelListener : engine::Component {
    static void Describe(engine::Type<LevelListener>& type) {
        type.Extends<Component>().Method("OnLevelReady", &LevelListener::OnLevelReady);
    }
    void OnLevelReady(const std::string& scene) { heard.push_back(scene); }

    std::vector<std::string> heard;
};

class SceneFlowTest : public ContentTest {
protected:
    SceneFlowTest() {
        Init();
        ResourceManager::LoadLoadingScreenFunc = [] {
            const auto screen = Make<SlowScreen>("Screen");
            // The screen is made in the old scene and has to outlast the change to the new one.
            Scene::KeepAcrossScenes(screen->Owner());
            return screen;
        };
        ResourceManager::OnSceneLoadedEvent.Add(
            {this, [this](const std::string& name) { mLoaded.push_back(name); }});
    }

    std::vector<std::string> mLoaded;
};

TEST_F(SceneFlowTest, BundledSceneComesWithItsDependenciesAndTheScreenStaysUp) {
    ResourceManager::LoadScene("level");
    EXPECT_TRUE(ResourceManager::pIsSceneLoading());
    RunFor(2);
    EXPECT_TRUE(Scene::Find("/LevelRoot"));
    EXPECT_FALSE(ResourceManager::pIsSceneLoading());
    EXPECT_EQ(mMilestones.back(), "quelix_load_scene_completed level");
    // Reaching the scene does not remove the screen; something else has to ask it to go.
    EXPECT_TRUE(ResourceManager::pUiLoadingScreen());

    mLoaded.clear();
    ResourceManager::LoadScene("Direct");
    RunFor(2);
    EXPECT_THAT(mLoaded, ElementsAre("Direct"));
    EXPECT_EQ(ResourceManager::pLastScene(), "level");
    // The second load reuses the screen that is still up and does not put another on top.
    EXPECT_EQ(Scene::FindAll<SlowScreen>().size(), 1U);
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(SceneFlowTest, SceneThatCannotBeHadEndsTheLoadingState) {
    // No such bundle; a bundle without such a scene.
    for (const std::string name : {"missing", "panel"}) {
        ResourceManager::LoadScene(name);
        RunFor(2);
        EXPECT_FALSE(ResourceManager::pIsSceneLoading());
        EXPECT_NE(ResourceManager::pCurrentScene(), name);
        // Failure does take the screen down, and 2 seconds leave room for its slow exit.
        EXPECT_FALSE(Scene::Find("Screen"));
        EXPECT_TRUE(mLog.Contains("Failed to load scene : " + name));
    }
    EXPECT_THAT(mLoaded, testing::IsEmpty());
}

TEST_F(SceneFlowTest, FailedDirectLoadAddsNothingToTheAnnouncementsOfLaterOnes) {
    // Listed as not bundled, the scene is opened directly, and that fails because no such scene
    // exists.
    ProductSettings::pInstance()->_NonBundledLevels.push_back("Gone");
    const auto completed = [this] {
        return static_cast<std::size_t>(
            std::ranges::count(mMilestones, std::string("quelix_load_scene_completed Direct")));
    };
    // The first scene of a run is announced twice, as ever; a later one once.
    for (const std::size_t times : {2, 1}) {
        mLoaded.clear();
        mMilestones.clear();
        ResourceManager::LoadScene("Gone");
        RunFor(1);
        ASSERT_TRUE(mLog.Contains("Failed to load scene : Gone"));
        ResourceManager::LoadScene("Direct");
        RunFor(1);
        // A handler left behind by the failed load of Gone would raise these counts above 2 and 1.
        EXPECT_EQ(mLoaded, std::vector<std::string>(times, "Direct"));
        EXPECT_EQ(completed(), times);
    }
}

TEST_F(SceneFlowTest, OvertakenRequestNeitherOpensItsSceneNorFailsTheNewOne) {
    // No frame runs between the three requests, so the later ones overtake the first two while
    // those are under way.
    for (const char* name : {"missing", "level", "Direct"}) {
        ResourceManager::LoadScene(name);
    }
    RunFor(2);
    EXPECT_EQ(Scene::Name(), "Direct");
    // The first scene of a run may be announced twice, so this checks the names and not their
    // number.
    EXPECT_THAT(mLoaded, testing::AllOf(testing::Contains("Direct"), testing::Each("Direct")));
    EXPECT_TRUE(ResourceManager::pUiLoadingScreen());
}

TEST_F(SceneFlowTest, LevelIsReadyAfterItsBundlesItsWaitListAndTheLoadingScreen) {
    // Opened first, since the level reports the name of the current scene to its receivers.
    ResourceManager::LoadScene("Direct");
    RunFor(1);
    // Has to precede Build, which creates the listener from its type name.
    engine::RegisterType<LevelListener>();
    const auto level = Build(R"({"name": "Level", "components": {"LevelInit": {
            "_PreLoadBundles": ["missing", "panel"], "_WaitList": ["A", "B"], "OnLevelReadyReceivers": ["B", "A"]}},
        "children": [{"name": "A", "components": {"WaitList": {}, "LevelListener": {}}},
                     {"name": "B", "components": {"WaitList": {}}}]})");
    const auto listener = level->GetComponentInChildren<LevelListener>();
    RunFor(1);
    // The missing bundle listed before panel does not stop panel from being loaded.
    EXPECT_EQ(References("panel"), 1);
    listener->GetComponent<WaitList>()->_IsReady = true;
    RunFor(1);
    // A is ready and B is not, so the level still waits for the list.
    EXPECT_EQ(level->GetComponent<LevelInit>()->pState(), LevelInit::State::WaitList);

    // An object that has gone no longer holds the level up. What remains is the screen's half
    // second: nothing is heard after 0.3 seconds, and the message has come by 0.8. B is also a
    // receiver, and its absence does not keep the message from A.
    engine::Destroy(Scene::Find("B"));
    RunFor(0.3);
    EXPECT_THAT(listener->heard, testing::IsEmpty());
    RunFor(0.5);
    EXPECT_THAT(listener->heard, ElementsAre("Direct"));
    EXPECT_FALSE(level->IsActiveSelf());
}

TEST_F(SceneFlowTest, SmallComponentsActOnTheirScene) {
    const auto kept = Build(R"({"name": "Kept", "children": [
        {"name": "Loader", "components": {"SceneLoader": {"_SceneName": "Direct"}}},
        {"name": "Remover", "components": {"DestroyLoadingScreen": {}}},
        {"name": "Off", "components": {"SceneLoadHandler":
            {"_Scenes": ["Direct"], "_Trigger": "SceneLoadLoaded", "_ActionType": "Disable"}}},
        {"name": "Stays", "components": {"SceneLoadHandler":
            {"_Scenes": ["Direct"], "_Trigger": "SceneLoadStart", "_ActionType": "Destroy"}}}]})");
    // Opening Direct would otherwise remove the very objects under test.
    Scene::KeepAcrossScenes(kept);
    RunFor(0.4);
    // SceneLoader does not start its load at once: after 0.4 seconds nothing is loading yet.
    EXPECT_FALSE(ResourceManager::pIsSceneLoading());
    RunFor(2);
    EXPECT_EQ(Scene::Name(), "Direct");
    // Off is merely disabled, which is enough for Find to miss it.
    EXPECT_FALSE(Scene::Find("Screen") || Scene::Find("Remover") || Scene::Find("Off"));
    // Names the same scene as Off, but its SceneLoadStart trigger has not acted on it.
    EXPECT_TRUE(Scene::Find("Stays"));
}

TEST_F(SceneFlowTest, LowMemoryIsAnsweredOnceASecondLater) {
    Make<MemoryManager>();
    Make<MemoryManager>();
    engine::Runtime::NotifyLowMemory();
    // Two managers are present and one warning is logged, so a single one of them answers.
    EXPECT_EQ(mLog.Problems().size(), 1U);
    // The unloading is checked on both sides of one second, at 0.9 and at 1.1.
    RunFor(0.9);
    EXPECT_FALSE(Logged("Unloading Unused assets"));
    RunFor(0.2);
    EXPECT_TRUE(Logged("Unloading Unused assets"));
}

}  // namespace
}  // namespace QuivaneGames
