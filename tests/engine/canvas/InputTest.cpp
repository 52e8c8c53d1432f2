/*
 * Posts touches, keys and system events to the test platform and checks which handlers hear of
 * them and in what order. The small components below append a word to one shared string, and Heard
 * takes and empties it, so an expectation covers what happened since the last one. What a pointer
 * hits is the face, an image inside the button; the button and the panel around it hear of it as
 * its ancestors.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/input/Focus.h"
#include "engine/canvas/input/Pointers.h"
#include "support/ScreenTest.h"

namespace engine {
namespace {

// Shared by all tests of the process: words left unread at the end of one would turn up in the
// next.
std::string gHeard;

class Pressable : public Component,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public PointerClickHandler,
                  public FocusHandler {
public:
    void OnPointerDown(const PointerEvent& /*event*/) override { gHeard += "down "; }
    void OnPointerUp(const PointerEvent& /*event*/) override { gHeard += "up "; }
    void OnPointerClick(const PointerEvent& /*event*/) override {
        gHeard += "click ";
        // The callback comes last because it may destroy the object this component belongs to.
        onClick();
    }
    void OnDeselect() override { gHeard += "deselect "; }

    std::function<void()> onClick = [] {};
};

class Draggable : public Component, public DragHandler {
public:
    void OnBeginDrag(const PointerEvent& /*event*/) override { gHeard += "begin "; }
    void OnDrag(const PointerEvent& /*event*/) override { gHeard += "drag "; }
    void OnEndDrag(const PointerEvent& /*event*/) override { gHeard += "end "; }
};

class Hoverable : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    void OnPointerEnter(const PointerEvent& /*event*/) override { gHeard += "enter "; }
    void OnPointerExit(const PointerEvent& /*event*/) override { gHeard += "exit "; }
};

class InputTest : public test::ScreenTest {
protected:
    static std::string Heard() { return std::exchange(gHeard, ""); }

    // The members below depend on this order: the panel must be built before its button and face
    // can be found, and the button before its point can be taken.
    Ref<SceneObject> mPanel = Build(R"({"name": "Panel", "transform": {"size": [800, 800]}, "children": [
        {"name": "Button", "transform": {"size": [200, 200]}, "children": [
            {"name": "Face", "transform": {"size": [200, 200]}, "components": {"Image": {}}}]}]})",
                                    MakeCanvas());
    Ref<Pressable> mButton = Scene::Find("Button")->AddComponent<Pressable>();
    Ref<SceneObject> mFace = Scene::Find("Face");
    Vec2 mOn = PointOf(mButton);
    // Off the button. The panel has no image of its own, so a pointer here does not hit it either.
    Vec2 mOff = mOn + Vec2(150, 0);
};

TEST_F(InputTest, AClickNeedsPressAndReleaseOnTheSameObject) {
    mPanel->AddComponent<Hoverable>();
    // Press and release are posted together but handled in successive frames, so that neither is
    // lost.
    mPlatform.PostTap(mOn);
    RunFrames();
    EXPECT_EQ(Heard(), "enter down ");
    RunFrames();
    EXPECT_EQ(Heard(), "up click exit ");
    Drag(mOn, mOff);
    EXPECT_EQ(Heard(), "enter down exit up ");
    // The press began outside, so the button hears neither down nor up, while the panel still
    // notices the pointer passing.
    Drag(mOff, mOn);
    EXPECT_EQ(Heard(), "enter exit ");
}

TEST_F(InputTest, ADragOfTheParentTakesOverThePressPastTheThreshold) {
    mPanel->AddComponent<Draggable>();
    Drag(mOn, mOn + Vec2(8, 0), 2);
    EXPECT_EQ(Heard(), "down up click ");
    // The button gets its up when the drag begins, and no click follows. Three steps bring two
    // drag reports, so the first step, as long as the whole drag above, is still within the
    // threshold.
    Drag(mOn, mOn + Vec2(24, 0), 3);
    EXPECT_EQ(Heard(), "down up begin drag drag end ");
}

TEST_F(InputTest, HitsFollowWhatIsShown) {
    // The point lies near a corner of the face, about 64 from its centre. Turned by 45 degrees,
    // the face has an edge there instead and no longer reaches it.
    const auto hits = [this] { return Pointers::HitTest(mOn + Vec2(45, 45)) == mFace; };
    // Takes a component that is already attached, and removes it to show that it alone caused the
    // miss; this also restores the scene for the next check.
    const auto missesWith = [&](const Ref<Component>& component) {
        const bool missed = !hits();
        DestroyNow(component);
        return missed && hits();
    };
    const Ref<CanvasGroup> group = mPanel->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_TRUE(missesWith(group));
    EXPECT_TRUE(missesWith(mPanel->AddComponent<Canvas>())) << "a nested canvas without a raycaster";
    mPanel->GetTransform()->SetSize({100, 100});
    EXPECT_TRUE(missesWith(mPanel->AddComponent<RectMask>()));

    const auto cover =
        Build(R"({"name": "Cover", "transform": {"inset": 0}, "components": {"Image": {"color": "#0000"}}})",
              MakeCanvas());
    // A fully transparent image still catches the pointer, until it stops being a raycast target.
    EXPECT_FALSE(hits());
    cover->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(hits());
    mFace->GetTransform()->SetLocalRotation({0, 0, 45});
    EXPECT_FALSE(hits());
    mFace->GetTransform()->SetLocalScale(Vec3(0));
    EXPECT_FALSE(Pointers::HitTest(mOn));
}

TEST_F(InputTest, AnObjectMayBeDestroyedInItsOwnClickOrInMidGesture) {
    mPanel->AddComponent<Hoverable>();
    mButton->onClick = [this] { DestroyNow(mButton->Owner()); };
    Tap(mOn);
    EXPECT_EQ(Heard(), "enter down up click exit ");

    // The button and its face are gone, so the panel needs an image to be hit itself. After it is
    // destroyed in mid-drag, no end or exit may be reported.
    mPanel->AddComponent<Image>();
    mPanel->AddComponent<Draggable>();
    Press(mOn);
    Move(mOff);
    DestroyNow(mPanel);
    Move(mOn);
    Release(mOn);
    EXPECT_EQ(Heard(), "enter begin drag ");
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(InputTest, ASecondFingerCountsOnlyWithMultiTouch) {
    for (const bool multi : {false, true}) {
        Input::SetMultiTouchEnabled(multi);
        // The first finger rests beside the button and the second taps it. Without multi-touch the
        // second is ignored altogether; with it the click is heard, and the left button stays held
        // by the first finger.
        Press(mOff, 0);
        Press(mOn, 1);
        EXPECT_EQ(Input::TouchCount(), multi ? 2 : 1);
        Release(mOn, 1);
        EXPECT_TRUE(Input::IsButtonHeld(MouseButton::Left));
        Release(mOff, 0);
        EXPECT_EQ(Heard(), multi ? "down up click " : "");
    }
}

TEST_F(InputTest, APressElsewhereClearsTheFocus) {
    Focus::Select(mButton->Owner());
    Tap(mOn);
    Tap(mOff);
    EXPECT_EQ(Heard(), "down up click deselect ");
    EXPECT_FALSE(Focus::Selected());
}

TEST_F(InputTest, AKeyIsPressedForOneFrameHoweverItRepeats) {
    mPlatform.Post(report::Key{KeyCode::LeftShift, true});
    mPlatform.Post(report::Key{KeyCode::Tab, true});
    mPlatform.Post(report::Key{KeyCode::Tab, true});
    // The last key event is Tab with shift in both frames, but the second is a repeat of a key
    // already down and so is no new press.
    for (const bool first : {true, false}) {
        RunFrames();
        EXPECT_EQ(Input::WasKeyPressed(KeyCode::Tab), first);
        EXPECT_EQ(Input::KeyEvents().back().key, KeyCode::Tab);
        EXPECT_TRUE(Input::KeyEvents().back().shift);
    }
    EXPECT_EQ(ParseEnum<KeyCode>("CapsLock"), static_cast<KeyCode>(301));
}

TEST_F(InputTest, TheBackgroundCancelsAPressAndRunsNoFrames) {
    Press(mOn);
    mPlatform.Post(SystemEvent::EnterBackground);
    const std::int64_t frame = Time::Frame();
    Release(mOn);
    Tap(mOn);
    EXPECT_EQ(Time::Frame(), frame);
    mPlatform.Post(SystemEvent::EnterForeground);
    RunFrames(2);
    EXPECT_EQ(Time::Frame(), frame + 2);
    // The press ends with up but no click, and the tap made in the background is not heard even
    // after the return.
    EXPECT_EQ(Heard(), "down up ");
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine
