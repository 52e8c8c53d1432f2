/*
 * Tests the helpers that work on live scene objects: tree changes, cloning, canvases, component
 * searches, colours, timed routines and object pools. One fixture builds a small tree, the other a
 * template for pools. Several checks turn on a Ref reading as false once its object is destroyed,
 * at once or after a frame, so tests run frames or time where an effect is delayed.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Runtime.h"
#include "foundation/Utilities.h"
#include "foundation/pooling/DespawnPooledObject.h"
#include "foundation/scene/ColorUtilities.h"
#include "foundation/scene/GameObjectExtensions.h"
#include "foundation/scene/TransformExtensions.h"
#include "support/EngineTest.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

std::string ChildNames(const Ref<Transform>& node) {
    std::string names;
    for (const auto& child : node->ChildList()) {
        names += child->Name();
    }
    return names;
}

class SceneTree : public test::EngineTest {
protected:
    // B is marked inactive and X below it is not, which lets tests tell an object's own state from
    // that of its parents. One-letter names let ChildNames show an order as one word.
    const Ref<Transform> mRoot = Build(R"({"name": "Root", "children": [
        {"name": "A"}, {"name": "B", "active": false, "children": [{"name": "X"}]}, {"name": "C"}]})")
                                     ->GetTransform();
};

TEST_F(SceneTree, InactiveChildrenCountOnlyWhenAskedFor) {
    EXPECT_EQ(TransformExtensions::GetChildCount(mRoot, false), 2);
    EXPECT_EQ(TransformExtensions::GetChildCount(mRoot, true), 3);
    EXPECT_FALSE(Utilities::FindChildTransform(mRoot->Owner(), "X"));
    EXPECT_EQ(GameObjectExtensions::GetObjectPath(Utilities::FindChildTransform(mRoot->Owner(), "X", true)),
              "Root/B/X");
}

TEST_F(SceneTree, ChildrenAreReorderedMovedAndDestroyed) {
    TransformExtensions::ReverseOrderOfChildren(mRoot);
    // Moving the children of mRoot to itself or below itself would close a ring in the tree. The
    // refusal has to come before the first move, as the next call still finds all three.
    for (const auto& inside : {mRoot, mRoot->Find("B/X")}) {
        EXPECT_THROW(TransformExtensions::ChangeParent(mRoot, inside, Vec3(0), Vec3(1)),
                     std::invalid_argument);
    }
    const auto other = SceneObject::Make("Other")->GetTransform();
    TransformExtensions::ChangeParent(mRoot, other, Vec3(5), Vec3(2));
    EXPECT_EQ(ChildNames(other), "CBA");

    const auto last = TransformExtensions::LastChild(other);
    EXPECT_EQ(last->LocalPosition(), Vec3(5));
    TransformExtensions::DestroyChildren(other);
    EXPECT_EQ(other->ChildCount(), 0);
    // Detached at once, but destroyed only when a frame runs.
    EXPECT_TRUE(last);
    RunFrames();
    EXPECT_FALSE(last);
}

TEST_F(SceneTree, ASavedPlacementIsLoadedOnce) {
    mRoot->SetLocalPosition({0.1F, 2, 3});
    mRoot->SetLocalRotation({0, 0, -90});
    mRoot->SetLocalScale(Vec3(2));
    TransformExtensions::SaveState(mRoot, "door", true);

    const auto other = mRoot->Child(0);
    EXPECT_TRUE(TransformExtensions::LoadState(other, "door", true));
    EXPECT_EQ(other->LocalPosition(), mRoot->LocalPosition());
    // Angles are brought into the range from 0: -90 becomes 270.
    EXPECT_EQ(other->LocalRotation(), Vec3(0, 0, 270));
    EXPECT_EQ(other->LocalScale(), Vec3(2));
    EXPECT_FALSE(TransformExtensions::LoadState(other, "door", true));
}

TEST_F(SceneTree, InstantiatePlacesTheCloneAndNeverRaises) {
    const auto original = SceneObject::MakeTemplate("Original");
    original->GetTransform()->SetLocalPosition(Vec3(7));
    // Under a parent the clone is put at 0; without one it keeps the 7 of its original.
    EXPECT_EQ(Utilities::Instantiate<Transform>(original, "D", mRoot)->LocalPosition(), Vec3(0));
    EXPECT_EQ(ChildNames(mRoot), "ABCD");
    EXPECT_EQ(Utilities::Instantiate<Transform>(original, "Free", nullptr)->LocalPosition(), Vec3(7));
    EXPECT_FALSE(Utilities::Instantiate<engine::Canvas>(original, "Plain", mRoot));
    EXPECT_TRUE(mLog.Problems().empty());

    EXPECT_FALSE(Utilities::Instantiate<Transform>(nullptr, "Lost", mRoot));
    EXPECT_THAT(mLog.Problems(), testing::ElementsAre(testing::EndsWith(", Name: Lost")));
}

TEST_F(SceneTree, AnObjectGetsOneLayerOfItsOwn) {
    const auto object = mRoot->Child(0)->Owner();
    Utilities::AddCanvas(object, true, 3);
    // The second call only changes the order: the 3 components are the original one and two from
    // the first call.
    Utilities::AddCanvas(object, true, 8);
    EXPECT_EQ(object->Components().size(), 3U);
    EXPECT_EQ(Utilities::FindObjectOfType<engine::Canvas>()->SortingOrder(), 8);
    Utilities::RemoveCanvas(object);
    EXPECT_EQ(object->Components().size(), 1U);
}

TEST_F(SceneTree, ComponentsAreFoundByClassEvenWhenInactive) {
    const auto leaf = mRoot->Find("B/X");
    const auto canvas = leaf->Parent()->Owner()->AddComponent<engine::Canvas>();
    // The canvas sits on the inactive B, so the search goes up from X and does not skip inactive
    // parents.
    EXPECT_EQ(Utilities::GetUiBase<engine::Canvas>(leaf), canvas);
    EXPECT_EQ(Utilities::Cast<engine::Component>(canvas), canvas);
    EXPECT_THROW(Utilities::Cast<Transform>(canvas), std::bad_cast);

    Utilities::DestroyComponents<engine::Canvas>();
    EXPECT_FALSE(canvas);
    // A Ref to a destroyed object counts as null, and casting null gives null instead of raising
    // bad_cast.
    EXPECT_FALSE(Utilities::Cast<Transform>(canvas));
}

TEST_F(SceneTree, AGraphicTakesOnlyATextThatIsAColour) {
    const auto image = Make<engine::Image>();
    // The separate 0.25 wins over the 80 in the text. The bad text after it must leave the colour
    // untouched.
    EXPECT_TRUE(ColorUtilities::Color(image, "#FF000080", 0.25F));
    EXPECT_FALSE(ColorUtilities::Color(image, "#GG0000"));
    EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 0.25F}));
}

TEST_F(SceneTree, RoutinesActAfterTheirWait) {
    const auto doomed = mRoot->Child(0)->Owner();
    const auto hidden = mRoot->Child(1)->Owner();
    mRoot->StartRoutine(Utilities::WaitAndDelete(1, doomed));
    mRoot->StartRoutine(Utilities::WaitAndActivate(1, hidden, true));
    RunFor(0.9);
    EXPECT_TRUE(doomed && !hidden->IsActive());
    RunFor(0.2);
    EXPECT_TRUE(!doomed && hidden->IsActive());
}

class Pools : public test::EngineTest {
protected:
    Pools() { mTemplate->AddComponent<DespawnPooledObject>(); }

    const Ref<SceneObject> mTemplate = SceneObject::Make("t");
};

TEST_F(Pools, ReuseRepairAndGrow) {
    const auto pool = PoolManager::CreatePool("a", 2, mTemplate, true);
    engine::Scene::Open("next", {});
    const auto first = pool->Spawn();
    EXPECT_EQ(first->Path(), "PoolRoot/a/t-1");

    // t-2 is destroyed behind the pool's back. The pool replaces it with t-3 and does not count
    // this as running out; that comes with the next Spawn, which also grows the pool.
    engine::DestroyNow(pool->Spawn());
    EXPECT_EQ(pool->Spawn()->Name(), "t-3");
    EXPECT_FALSE(mLog.Contains("We ran out"));
    EXPECT_TRUE(pool->Spawn());
    EXPECT_TRUE(mLog.Contains("We ran out of pooled objects for pool a"));

    first->GetTransform()->SetParent(nullptr);
    // Starts the wait after which the object goes back; having been moved out from under the pool
    // must not hinder that.
    first->GetComponent<DespawnPooledObject>()->Init(pool);
    RunFor(0.9);
    EXPECT_TRUE(first->IsActive());
    RunFor(0.2);
    EXPECT_EQ(pool->Spawn(), first);
}

TEST_F(Pools, RefuseBadRequestsAndFreeTheirName) {
    EXPECT_FALSE(PoolManager::CreatePool("", 1, mTemplate, false));
    EXPECT_FALSE(PoolManager::CreatePool("a", 1, nullptr, false));
    EXPECT_FALSE(PoolManager::CreatePool("a", 0, mTemplate, false));
    EXPECT_EQ(mLog.Problems().size(), 3U);

    const auto pool = PoolManager::CreatePool("a", 1, mTemplate, false);
    EXPECT_EQ(PoolManager::CreatePool("a", 5, mTemplate, true), pool);
    EXPECT_TRUE(PoolManager::ReleasePool(pool));
    EXPECT_FALSE(pool->Spawn());

    const auto successor = PoolManager::CreatePool("a", 1, mTemplate, false);
    // Released a second time, the old pool must not take its successor along, though both bear the
    // name a.
    PoolManager::ReleasePool(pool);
    RunFrames();
    EXPECT_EQ(PoolManager::GetPool("a"), successor);
    EXPECT_EQ(PoolManager::pPoolRoot()->ChildCount(), 1);
}

TEST_F(Pools, EndWithTheScenesThatHeldThemAndAreMadeAgain) {
    const auto pool = PoolManager::CreatePool("a", 1, mTemplate, true);
    engine::Runtime::Quit();
    EXPECT_FALSE(PoolManager::IsPoolCreated("a"));
    EXPECT_FALSE(pool->Spawn());

    // The manager has to build a new root and number from 1 again, while the old handle can still
    // be called and spawns nothing.
    const auto again = PoolManager::CreatePool("a", 2, SceneObject::Make("u"), true);
    ASSERT_NE(again, pool);
    EXPECT_EQ(again->Spawn()->Path(), "PoolRoot/a/u-1");
    EXPECT_FALSE(mLog.Contains("already exists"));
}

}  // namespace
}  // namespace QuivaneGames
