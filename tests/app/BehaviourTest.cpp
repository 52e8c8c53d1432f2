/*
 * Runs small scene behaviours against simulated time and input and checks what they do to their
 * objects. Scenes are mostly built from JSON, so the tests also cover how component fields and
 * references are read from data. Time moves through RunFor and RunFrames, and expected moments are
 * bracketed by a check just before and one just after.
 */
#include "app/AppTypes.h"
#include "app/behaviours/IDMapper.h"
#include "app/behaviours/Motion.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/MeshRenderer.h"
#include "engine/scene/SceneData.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "support/ScreenTest.h"
#include "support/TestBindings.h"

#include <nlohmann/json.hpp>

namespace QuivaneGames {
namespace {

using engine::Scene;

class Behaviours : public test::ScreenTest {
protected:
    Behaviours() { RegisterAppTypes(); }
};

TEST_F(Behaviours, AFloatingObjectBobsAroundItsPlace) {
    const auto node = Build(R"({"name": "Bob", "transform": {"position": [7, 10]},
        "components": {"ObFloat": {"_Speed": [0, 0.5, 0], "_Distance": [3, 2, 0], "_RandomDelay": {"_Min": 1, "_Max": 1}}}})")
                          ->GetTransform();
    // The delay is fixed at one second by equal bounds, so at 0.9 s nothing has moved. The later
    // checks fall at 1.1 s, near the low end 10 - 2, and at 2.05 s, near the high end 10 + 2.
    RunFor(0.9);
    EXPECT_EQ(node->LocalPosition().y, 10);
    RunFor(0.2);
    EXPECT_NEAR(node->LocalPosition().y, 8, 0.15);
    RunFor(0.95);
    EXPECT_NEAR(node->LocalPosition().y, 12, 0.15);
    // X has a distance of 3 but a speed of 0, so it must stay put.
    EXPECT_EQ(node->LocalPosition().x, 7);

    node->GetComponent<ObFloat>()->ResetState();
    RunFrames();
    EXPECT_EQ(node->LocalPosition().y, 10);
}

TEST_F(Behaviours, ASpinnerTurnsOnlyWhileSeenAndItsChildStaysUpright) {
    const auto node = Build(R"({"name": "Spin", "transform": {"size": 100},
        "components": {"MeshRenderer": {}, "ObRotate": {"_Speed": [0, 0, 90]}},
        "children": [{"name": "Upright", "components": {"ObLockRotation": {}}}]})",
                            MakeCanvas())
                          ->GetTransform();
    RunFor(1);
    // One second at 90 degrees a second, with room for a frame or so of error.
    EXPECT_NEAR(node->WorldRotation().z, 90, 4);
    // The remainder maps an angle such as 359.995 to -0.005, so a full turn also counts as
    // upright.
    EXPECT_NEAR(std::remainder(node->Child(0)->WorldRotation().z, 360), 0, 0.01);

    // Far outside the view the turning stops: another second leaves 90 degrees, not 180.
    node->SetLocalPosition({5000, 0, 0});
    RunFor(1);
    EXPECT_NEAR(node->WorldRotation().z, 90, 4);
}

TEST_F(Behaviours, DraggingTurnsAnObjectUntilItIsReset) {
    const auto node = Build(R"({"name": "Model", "transform": {"size": 400},
        "components": {"Image": {}, "ObjectRotator": {}}})",
                            MakeCanvas())
                          ->GetTransform();
    Drag(PointOf(node), PointOf(node) + engine::Vec2(10, 0));
    // Ten units to the right turn the model by -4 degrees, which reads as 356.
    EXPECT_NEAR(node->WorldRotation().y, 356, 0.01);
    PressKey(engine::KeyCode::R);
    EXPECT_EQ(node->LocalRotation(), engine::Vec3(0));
}

TEST_F(Behaviours, AnAnimatorRestsBetweenClips) {
    const auto animator = Build(R"({"name": "Shine", "components": {
        "Animator": {"states": [{"name": "Clip", "loop": true, "events": [{"time": 0.9, "method": "OnAnimEndEvent"}]}]},
        "AnimatorController": {"_TimeRange": {"_Min": 2, "_Max": 2}}}})")
                              ->GetComponent<engine::Animator>();
    // The waits add up, so the checks fall at 1.9, 2.2, 3.2 and 5.2 s. The clip starts after a
    // rest of 2 s, its event ends it 0.9 s later at about 2.9 s, and the next rest lasts until
    // about 4.9 s.
    for (const auto& [seconds, playing] : {std::pair{1.9, false}, {0.3, true}, {1.0, false}, {2.0, true}}) {
        RunFor(seconds);
        EXPECT_EQ(animator->IsEnabled(), playing) << engine::Time::Seconds();
    }
}

TEST_F(Behaviours, AnimationMomentsAndStatesReachOtherObjects) {
    Build(R"({"name": "Root", "children": [
        {"name": "Source", "components": {
            "Animator": {},
            "TriggerAnimEvent": {"_Mode": "TimeBased", "_DisableGameObject": true,
                                 "_EventListeners": [{}, {"_Listener": "../Doomed", "_MethodName": "DestroyMe"}]},
            "GameObjectStateController": {"_StateData": [{"stateType": "EnableOnDisable", "_Objects": [null, "../Shown"]},
                                                         {"stateType": "EnableOnDisable", "_Objects": ["../Ignored"]}]}}},
        {"name": "Doomed", "components": {"DestroyGameObject": {}}},
        {"name": "Shown", "active": false}, {"name": "Ignored", "active": false}]})");
    // The event fires between 0.9 and 1.1 s. It calls DestroyMe on Doomed and disables Source, and
    // that disabling in turn shows Shown. The empty listener and the null object must be passed
    // over without a logged problem, and the second entry for the same state type has no effect.
    RunFor(0.9);
    EXPECT_TRUE(Scene::Find("Doomed") && !Scene::Find("Shown"));
    RunFor(0.2);
    EXPECT_TRUE(!Scene::Find("Doomed") && Scene::Find("Shown") && !Scene::Find("Ignored"));
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(Behaviours, AMaterialIsReplacedAfterTheDelay) {
    const auto material = engine::Create<engine::Material>();
    const auto data = nlohmann::ordered_json::parse(
        R"({"name": "Body", "components": {"ReplaceMaterial": {"_Material": "a/Gold"}},
        "children": [{"name": "Part", "components": {"MeshRenderer": {}, "ReplaceMaterial": {"_Delay": 2}}}]})");
    // The resolver answers every reference with the same material, so the path in the data does
    // not matter.
    Scene::Add(engine::SceneData::BuildTemplate(data, "test", [&](const auto&...) { return material; }));
    const auto renderer = Scene::FindFirst<engine::MeshRenderer>();
    RunFor(0.9);
    EXPECT_FALSE(renderer->SharedMaterial());
    // By 2.2 s both components have acted. Body's has given its material to the renderer on its
    // child, and Part's own, which names no material, has warned at 2 s without clearing what was
    // set.
    RunFor(1.3);
    EXPECT_EQ(renderer->SharedMaterial(), material);
    EXPECT_EQ(QzDebug::mDebugLogs().back().logString, "Warning! _Material is null.");
}

TEST_F(Behaviours, TheFirstIdMapperStays) {
    test::TestBindings::Start([](test::TestBindings&) {});
    const auto first = Make<IDMapper>();
    // The first mapper has to outlive the change of scene, since it is still used below.
    Scene::Open("next", {});
    const auto second = Make<IDMapper>();
    RunFrames();
    // The handle turns false because the newcomer has been destroyed by the time the frames have
    // run.
    EXPECT_FALSE(second);
    EXPECT_EQ(ExtensionMethods::ToJson(std::any_cast<IDMapper::ExposedMappingData>(first->ExposeData())),
              R"({"mapping":{}})");
}

}  // namespace
}  // namespace QuivaneGames
