/*
 * Builds small scenes from JSON, lets simulated time or input act on them, and compares positions,
 * texture offsets and collected events with exact numbers. EffectsTest starts the engine and makes
 * the canvas in its constructor, so every test body finds both ready; RewardsTest inherits that
 * and adds helpers for the wheel and the slot machine. Time moves only through helpers such as
 * RunFor and RunFrames, so the order of those calls is part of what is checked. After each test,
 * problems left in mLog make it fail.
 */
#include "engine/canvas/MeshRenderer.h"
#include "engine/canvas/input/Pointers.h"
#include "foundation/QzDebug.h"
#include "support/UiTest.h"
#include "ui/effects/DragHelpers.h"
#include "ui/effects/SkewedImage.h"
#include "ui/effects/TextureScrollers.h"
#include "ui/effects/UiTextScroller.h"
#include "ui/effects/VisibilityNotifiers.h"
#include "ui/rewards/SlotMachine.h"
#include "ui/rewards/SpinWheel.h"

namespace QuivaneGames {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

// In screen pixels, and the point where an object without a position of its own sits. Canvas sizes
// are in other units: here one pixel covers two of them.
constexpr Vec2 kCentre(270, 480);

class EffectsTest : public test::UiTest {
protected:
    EffectsTest() {
        Start();
        mCanvas = MakeCanvas();
    }

    void TearDown() override { EXPECT_THAT(mLog.Problems(), testing::IsEmpty()); }

    Ref<Transform> mCanvas;
};

TEST_F(EffectsTest, AMarqueeRunsOnlyWhileItsTextIsTooLong) {
    const auto marquee =
        Build(R"({"name": "Box", "transform": {"size": [400, 60]}, "components": {"RectMask": {},
        "UiTextScroller": {"_TextItem": "Title", "_Parent": ".", "_StartDelay": 1}}, "children": [{"name": "Title",
        "components": {"Text": {"text": "Short", "wrap": false}, "ContentFitter": {"horizontal": "Preferred"}}}]})",
              mCanvas)
            ->GetComponent<UiTextScroller>();
    const Ref<Text> title = At<Text>("Title");
    // The title moves towards negative x, so the sign is turned to give a positive distance
    // travelled.
    const auto left = [&] { return -title->GetTransform()->LocalPosition().x; };
    RunFor(2);
    EXPECT_FALSE(Scene::Find("Title-Clone"));

    // The second text checks that a marquee that has stopped can start again and that its copy
    // takes over the new words.
    for (const std::string text :
         {"A headline that is much too long for its box", "And then another one, just as long"}) {
        title->SetText(text);
        // Compute is called by hand for the long text, while the change back to "Short" below must
        // be noticed without it.
        marquee->Compute();
        // _StartDelay is 1 second: after 0.9 the title still stands at 0, and after 2.0 it has
        // moved for one second, about 250 units.
        RunFor(0.9);
        EXPECT_EQ(left(), 0);
        RunFor(1.1);
        EXPECT_NEAR(left(), 250, 20);
        const Ref<Text> copy = At<Text>("Title-Clone");
        EXPECT_EQ(copy->GetText(), text);
        for (int second = 0; second < 10; ++second) {
            RunFor(1);
            // With left() equal to minus the title's x, the sum is the distance between the two
            // texts: one text width plus a gap of 200. The absolute value is needed because either
            // of them may be in front once they have changed places.
            EXPECT_NEAR(std::abs(copy->GetTransform()->LocalPosition().x + left()),
                        title->PreferredWidth() + 200, 0.5);
            // A title that ran on without being put back behind its copy would pass this bound
            // within the ten seconds.
            EXPECT_LT(std::abs(left()), 2 * title->PreferredWidth() + 200);
        }
        title->SetText("Short");
        RunFor(2);
        EXPECT_EQ(left(), 0);
        // The copy is switched off, not destroyed, so this reference can still be used.
        EXPECT_FALSE(copy->Owner()->IsActive());
    }
}

TEST_F(EffectsTest, RowsHearOfLeavingAndEnteringTheViewButNotOfTheirFirstLook) {
    Build(
        R"({"name": "View", "transform": {"size": 400}, "components": {"Image": {}, "ScrollView": {"content": "Rows"}},
        "children": [{"name": "Rows", "transform": {"anchor": "top", "pivot": [0.5, 1], "size": [400, 2000]}, "children": [
            {"name": "Row", "transform": {"anchor": "top", "pivot": [0.5, 1], "size": [400, 100]}, "components": {
                "UiVisibilityChangeNotify": {"_ScrollRect": "/View"},
                "UiVisibilityChangeNotifyMasked": {"_MaskedRectTransform": "/View"}}}]}]})",
        mCanvas);
    std::vector<bool> scrolled;
    std::vector<bool> masked;
    At<UiVisibilityChangeNotify>("Row")->OnVisibilityChangeEvent = {
        this, [&](auto, bool is) { scrolled.push_back(is); }};
    At<UiVisibilityChangeNotifyMasked>("Row")->OnVisibilityChangeEvent = {
        this, [&](auto, bool is) { masked.push_back(is); }};
    // The row is visible from the start, yet neither list receives an entry for it: the first
    // round below still expects 0 reports.
    EXPECT_TRUE(At<UiVisibilityChangeNotify>("Row")->pIsVisible());
    // The row is 100 units high. Dragging 40 pixels up moves it 80 units, so a strip of 20 still
    // shows; the next 40 make it 160 and it is gone; 70 back down leave it at 20, in view again.
    for (const auto& [pixels, reports] : {std::pair{40, 0U}, {40, 1U}, {-70, 2U}}) {
        Drag(kCentre, kCentre + Vec2(0, pixels), 4, 30);
        EXPECT_EQ(scrolled.size(), reports);
    }
    EXPECT_THAT(scrolled, ElementsAre(false, true));
    // Compares only the sequence of reports, not the frames in which the two components made them.
    EXPECT_EQ(masked, scrolled);
}

TEST_F(EffectsTest, TheDragThresholdGrowsWithTheDensityAndIsRestored) {
    // A dense display raises the threshold to 30, but at 120 dpi it stays at 10, the same value
    // that is expected once the component is gone.
    for (const auto& [dpi, threshold] : {std::pair{480.0F, 30}, {120.0F, 10}}) {
        SetDisplay({.dpi = dpi});
        const auto scaler = Make<DragThresholdUtil>();
        RunFrames();
        EXPECT_EQ(Pointers::DragThreshold(), threshold);
        DestroyNow(scaler);
        // This one dies before a frame has run, and the threshold must be 10 after that as well.
        DestroyNow(Make<DragThresholdUtil>());
        EXPECT_EQ(Pointers::DragThreshold(), 10);
    }
}

TEST_F(EffectsTest, ADragIsRelayedAndKnownToTheObjectItComesOver) {
    // One listener serves both slots, so its string shows the order of events across them.
    // "carried" stands for a pointer that enters while a drag is under way.
    struct Listener : Object, IDragEvents {
        void OnPointerEntered(const PointerEvent&, bool isDragging) override {
            heard += isDragging ? "carried " : "enter ";
        }
        void OnBeginDrag(const PointerEvent&) override { heard += "begin "; }
        void OnDrag(const PointerEvent&) override { heard += "drag "; }
        void OnEndDrag(const PointerEvent&) override { heard += "end "; }
        std::string heard;
    } listener;
    // The slots are 180 wide, so the first covers -90 to 90 and the second 110 to 290. The drag of
    // 80 pixels ends at 160, inside the second.
    for (const std::string x : {"0", "200"}) {
        Build(R"({"name": "Slot", "transform": {"size": 180, "position": [)" + x + R"(, 0]},
            "components": {"Image": {}, "UiDragEvents": {}}})",
              mCanvas)
            ->GetComponent<UiDragEvents>()
            ->Init(&listener);
    }
    Drag(kCentre, kCentre + Vec2(80, 0), 2);
    EXPECT_EQ(listener.heard, "enter begin drag carried drag end ");
    // The flag is static and shared by all UiDragEvents, so one left set would affect every other
    // slot.
    EXPECT_FALSE(UiDragEvents::IsDragging());
}

TEST_F(EffectsTest, TexturesSlideInMaterialsOfTheirOwn) {
    // Both the image and the belt get this one material. Its offset of 0.1 must survive, which
    // shows that each scroller moves a copy.
    const auto shared = Create<Material>();
    shared->SetTextureOffset(Material::kMainTexture, {0.1F, 0});
    const auto image =
        Build(R"({"name": "Band", "components": {"Image": {}, "UiScrollUV": {"_UseUnscaledTime": true}}})",
              mCanvas)
            ->GetComponent<Image>();
    image->SetMaterial(shared);
    const auto renderer = SceneObject::Make("Belt", mCanvas)->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    const auto scroller = renderer->Owner()->AddComponent<ScrollingUVs>();
    // Has no renderer and so no material. It must log that and carry on, and the message must not
    // count as a problem in TearDown.
    Make<ScrollingUVs>("Bare");
    // Half speed tells the two clocks apart: the image is set to unscaled time, the belt is not.
    Time::SetScale(0.5F);
    RunFor(1);
    EXPECT_NEAR(image->GetMaterial()->TextureOffset().y, 0.25, 0.01);
    EXPECT_NEAR(renderer->GetMaterial()->TextureOffset().x, 0.5, 0.01);
    scroller->ResetOffset();
    // Reset returns to the offset the material came with, not to zero.
    EXPECT_EQ(renderer->GetMaterial()->TextureOffset(), Vec2(0.1F, 0));
    EXPECT_EQ(shared->TextureOffset(), Vec2(0.1F, 0));
    EXPECT_THAT(QzDebug::GetLogString(), HasSubstr("Bare has no material 0"));
}

TEST_F(EffectsTest, AShineCrossesItsContainerWhereverThatIsAndStartsAgain) {
    // The container is 200 wide, so each start lies on its edge or corner, 100 from the middle. At
    // 100 units a second the crossing takes 2 seconds: 190 after 1.9 and, having started again, 50
    // after 2.5.
    for (const auto& [direction, start] : {std::pair<std::string, std::string>{"LeftToRight", "[-100, 0]"},
                                           {"TopLeftToBottomRight", "[-100, 100]"},
                                           {"BottomRightToTopLeft", "[100, -100]"}}) {
        const auto shine =
            Build(R"({"name": "Card", "transform": {"size": 200, "position": [-300, 500]}, "children": [
            {"name": "Shine", "transform": {"position": )" +
                      start + R"(}, "components": {
                "UiShinyEffect": {"_Container": "..", "_Speed": 100, "_ScrollDirection": ")" +
                      direction + R"("}}}]})",
                  mCanvas)
                ->GetTransform()
                ->Child(0);
        const float origin = shine->LocalPosition().x;
        RunFor(1.9);
        // The absolute value lets the same check serve the last direction, which runs towards
        // negative x.
        EXPECT_NEAR(std::abs(shine->LocalPosition().x - origin), 190, 5) << direction;
        RunFor(0.6);
        EXPECT_NEAR(std::abs(shine->LocalPosition().x - origin), 50, 5) << direction;
    }
}

TEST_F(EffectsTest, ASkewedImageLeansItsCorners) {
    const auto image = Build(R"({"name": "Tag", "transform": {"size": [200, 100]},
        "components": {"SkewedImage": {"skewX": 10, "skewY": 4}}})",
                             mCanvas)
                           ->GetComponent<SkewedImage>();
    std::vector<Vec4> corners;
    for (const Vertex& vertex : image->CurrentMesh().Vertices()) {
        corners.emplace_back(vertex.position, vertex.uv);
    }
    // The plain corners are at ±100 and ±50. The skew moves the top edge by +10 and the bottom
    // edge by -10 in x, the right edge by +4 and the left edge by -4 in y, so the top left (-100,
    // 50) becomes (-90, 46). The texture coordinates stay whole, so the picture leans along.
    EXPECT_EQ(corners,
              (std::vector<Vec4>{{-110, -54, 0, 0}, {-90, 46, 0, 1}, {110, 54, 1, 1}, {90, -46, 1, 0}}));
}

class RewardsTest : public EffectsTest {
protected:
    /// Counts the pegs that leave the trigger on its object.
    struct PegCounter : Component, TriggerHandler {
        void OnTriggerExit(const Ref<Collider>& /*other*/) override { ++count; }
        int count = 0;
    };

    // Window and Symbol are inactive templates from which the reels and their symbols are made. A
    // symbol is 100 high with a gap of 10, so neighbours on a strip are 110 apart.
    Ref<UiSlotMachine> OpenSlotMachine() {
        const auto machine =
            Build(R"({"name": "Machine", "components": {"UiSlotMachine": {"_Template": "Window",
            "_Grid": "Reels", "_SpaceBetweenTwoSymbolsInSameReel": 10, "_SpritesPerReel": ["builtin/Heart", "builtin/Trophy",
            "builtin/Spark", "builtin/IconHome", "builtin/IconMusic", "builtin/Circle"]}}, "children": [
            {"name": "Reels", "components": {"HorizontalLayout": {"spacing": 20}}},
            {"name": "Window", "active": false, "transform": {"size": 100}, "components": {"RectMask": {},
                "UiSlotBehaviour": {"_UiReelBehaviour": "Strip", "_SpringEffectSpeed": 25}}, "children": [
                {"name": "Symbol", "active": false, "transform": {"size": 100}, "components": {"Image": {}, "UiItem": {}}},
                {"name": "Strip", "transform": {"pivot": [0.5, 1], "size": 100}, "components": {
                    "VerticalLayout": {"padding": {"top": -50}}, "ContentFitter": {"vertical": "Preferred"},
                    "UiReelBehaviour": {"_Template": "../Symbol", "_Grid": "."}}}]}]})",
                  mCanvas);
        RunFrames();
        return machine->GetComponent<UiSlotMachine>();
    }
};

TEST_F(RewardsTest, TheWheelSpinsToTheRewardWhileItsPointerTicksOverEachPeg) {
    // The peg circles at radius 390. The pointer hangs from y 460 and is 120 long, so it reaches
    // down to 340 and lies in the peg's way at the top of the wheel.
    Build(R"({"name": "Game", "children": [
        {"name": "Wheel", "transform": {"size": 800}, "components": {"Image": {}, "Button": {"onClick":
            {"target": ".", "method": "Spin", "argument": 3}}, "SpinWheelBehaviour": {"AnimationCurves": ["EaseOut"]}},
         "children": [{"name": "Peg", "transform": {"position": [390, 0], "size": 16}, "components": {"Collider": {}}}]},
        {"name": "Pointer", "transform": {"position": [0, 460], "pivot": [0.5, 1], "size": [20, 120]}, "components": {
            "Collider": {"isTrigger": true}, "RigidBody": {"spring": 400, "damping": 20, "maxAngle": 30},
            "AddTorqueOnTrigger": {"_AudioVars": "Click"}}}]})",
          mCanvas);
    const Ref<Transform> wheel = At<Transform>("Wheel");
    const Ref<Transform> pointer = At<Transform>("Pointer");
    const Ref<PegCounter> pegs = pointer->Owner()->AddComponent<PegCounter>();
    Tap(wheel);
    ASSERT_TRUE(RunUntil([&] { return pegs->count > 0; }));
    RunFrames();
    EXPECT_GT(pointer->LocalRotation().z, 3);
    EXPECT_TRUE(AudioController::IsPlayingSound("Click"));
    RunFor(9);
    // -3120 is 120 minus nine full turns, and spoke 3 lies at 3 * 40 = 120 degrees.
    EXPECT_EQ(wheel->LocalRotation().z, -3120);
    // The peg starts on the right and, turning clockwise, reaches the top after 270 degrees and
    // then every 360. The eighth pass is at 2790; a ninth would need 3150, more than the 3120
    // turned.
    EXPECT_EQ(pegs->count, 8);
    EXPECT_NEAR(pointer->LocalRotation().z, 0, 0.01);

    const auto behaviour = wheel->GetComponent<SpinWheelBehaviour>();
    behaviour->Spin(8);
    EXPECT_NEAR(wheel->WorldRotation().z, 120, 0.1) << "a spin starts where the last one ended";
    RunFor(1);
    // Replaces the spin to 8 while it is running. The two calls after it are refused with a
    // message and must not disturb it, not even with the curves removed: the wheel ends at -3200,
    // which is 40 minus nine turns, the place of spoke 1.
    behaviour->Spin(1);
    behaviour->Spin(12);
    behaviour->AnimationCurves.clear();
    behaviour->Spin(5);
    RunFor(8.1);
    EXPECT_EQ(wheel->LocalRotation().z, -3200);
    EXPECT_THAT(QzDebug::GetLogString(),
                testing::AllOf(HasSubstr("has no spoke 12"), HasSubstr("has no curve")));
}

TEST_F(RewardsTest, ReelsStopOneAfterTheOtherOnTheirSymbols) {
    const Ref<UiSlotMachine> machine = OpenSlotMachine();
    // Six sprites allow the symbols 0 to 5, so the last reel gets an index it doesn't have.
    machine->KickOff({0, 4, 3, 6});
    const auto strips = machine->_Grid->GetComponentsInChildren<UiReelBehaviour>();
    ASSERT_EQ(strips.size(), 4U);
    std::array<float, 4> stops{};
    std::array<double, 4> stopTimes{};
    const double start = Time::Seconds();
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames();
        for (std::size_t reel = 0; reel < strips.size(); ++reel) {
            const float y = strips[reel]->GetTransform()->LocalPosition().y;
            // exchange stores the new height and returns the former one, so the time is
            // overwritten as long as a strip moves and ends as the moment it stopped. A strip that
            // never moves keeps 0.
            if (std::exchange(stops[reel], y) != y) {
                stopTimes[reel] = Time::Seconds() - start;
            }
        }
    }
    // Symbol 4 stands at 4 * 110 = 440 and symbol 3 at 330. The refused reel stays at 0, with a
    // stop time of 0.
    EXPECT_THAT(stops, ElementsAre(0, 440, 330, 0));
    EXPECT_THAT(stopTimes, testing::Pointwise(testing::DoubleNear(0.35), {2.2, 2.7, 3.2, 0.0}));
    EXPECT_EQ(PointOf(strips[1]->GetTransform()->Child(4)), PointOf(strips[1]->GetTransform()->Parent()));
    EXPECT_THAT(QzDebug::GetLogString(), HasSubstr("has no symbol 6"));
}

}  // namespace
}  // namespace QuivaneGames
