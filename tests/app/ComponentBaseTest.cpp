/*
 * Checks what the component base classes do over an object's life: signals are injected on waking,
 * asset bundles are released on destruction, and a singleton admits one instance at a time. The
 * small types below exist to give the tests something to inject into or to duplicate.
 */
#include "app/BaseBehaviour.h"
#include "app/Singleton.h"
#include "support/EngineTest.h"
#include "support/TestBindings.h"

namespace QuivaneGames {
namespace {

using engine::SceneObject;
using testing::ElementsAre;
using ComponentBases = test::EngineTest;

struct SigBound : Signal<> {};
struct SigUnbound : Signal<> {};

struct Panel : BaseBehaviour {
    InjectSignal<SigBound> mSigOfBase{this};
};

// The unbound signal sits between bound ones, in a class derived from Panel, so one object shows
// both that inherited fields are filled and that a miss does not stop the fields after it.
struct Dialog : Panel {
    InjectSignal<SigUnbound> mSigUnbound{this};
    InjectSignal<SigBound> mSigAfterTheMiss{this};
};

struct Only : Singleton<Only> {};

TEST_F(ComponentBases, FieldsAreInjectedOnWakingAndAMissNamesTheObject) {
    const auto object = SceneObject::Make("Dialog", SceneObject::Make("Canvas")->GetTransform());
    // Kept inactive so that the component can be added before the bindings exist; injection then
    // waits for SetActive(true).
    object->SetActive(false);
    const auto dialog = object->AddComponent<Dialog>();
    const auto bindings = test::TestBindings::Start([](auto& b) { b.template BindSignal<SigBound>(); });
    EXPECT_FALSE(dialog->mSigOfBase);

    object->SetActive(true);
    EXPECT_EQ(dialog->mSigOfBase.Get(), bindings->GetSignal<SigBound>().Get());
    EXPECT_TRUE(dialog->mSigAfterTheMiss);
    EXPECT_THAT(mLog.Problems(),
                ElementsAre(testing::ContainsRegex("SigUnbound for Type: .*Dialog, Path: Canvas/Dialog$")));

    engine::DestroyNow(bindings->Owner());
    RunFrames();
    EXPECT_NO_THROW(dialog->mSigOfBase->Dispatch()) << "a field keeps its signal alive";
}

TEST_F(ComponentBases, ABundleIsReleasedOnlyWhenAskedForAndNamed) {
    test::TestBindings::Start([](auto&) {});
    std::vector<std::string> released;
    BaseBehaviour::SetBundleRelease({this, [&](const std::string& path) { released.push_back(path); }});
    // One case to release, one with the flag off and one with the flag on but no name.
    for (const auto& [unload, bundle] : {std::pair{true, "asked"}, {false, "kept"}, {true, ""}}) {
        const auto component = Make<BaseBehaviour>();
        component->_UnloadAssetBundle = unload;
        component->_AssetBundle = bundle;
        engine::DestroyNow(component->Owner());
    }
    EXPECT_THAT(released, ElementsAre("asked"));
}

TEST_F(ComponentBases, ASingletonTurnsRivalsAwayUntilItIsGone) {
    const auto first = Make<Only>();
    // The owner is fetched at once, while the rival still exists; the handle then shows that the
    // whole object went.
    const auto rival = Make<Only>()->Owner();
    RunFrames();
    EXPECT_FALSE(rival);
    EXPECT_EQ(Only::Instance(), first);

    engine::DestroyNow(first);
    EXPECT_FALSE(Only::HasInstance());
    const auto successor = Make<Only>();
    EXPECT_EQ(Only::Instance(), successor);
}

}  // namespace
}  // namespace QuivaneGames
