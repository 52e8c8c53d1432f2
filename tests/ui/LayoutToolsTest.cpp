/*
 * Checks the layout helpers by placing boxes on one canvas and comparing their bounds, overlaps
 * and shifts with worked numbers. The display is 540 by 960 pixels in portrait and the canvas 1080
 * by 1920 units, so one pixel is two units there. Box puts a rectangle on that canvas, and Turn
 * changes the display's size, orientation and cutouts and then runs frames so that the components
 * can react. Results in pixels and results in units stand side by side, so check which one a
 * number is before changing it.
 */
#include "app/Orientation.h"
#include "engine/device/Device.h"
#include "support/UiTest.h"
#include "ui/layout/LayoutHelpers.h"
#include "ui/layout/NotchController.h"
#include "ui/layout/RectTransformExtensions.h"
#include "ui/layout/UiNotchHandler.h"

namespace QuivaneGames {
namespace {

using namespace engine;
using Rects = RectTransformExtensions;

class LayoutToolsTest : public test::UiTest {
protected:
    LayoutToolsTest() {
        Start();
        mCanvas = MakeCanvas();
        Make<Orientation>();
    }

    // Each rectangle gets the same name, so a lookup by "Box" suits tests where it does not matter
    // which one is found.
    Ref<Transform> Box(const std::string& transform, const std::string& components = "") {
        return Build(R"({"name": "Box", "transform": {)" + transform + R"(}, "components": {)" + components +
                         "}}",
                     mCanvas)
            ->GetTransform();
    }

    // A call without cutouts removes those set before, which is how a test takes the notch away.
    void Turn(ScreenOrientation orientation, std::vector<Rect> cutouts = {}) {
        const glm::ivec2 size = IsLandscape(orientation) ? glm::ivec2(960, 540) : glm::ivec2(540, 960);
        mPlatform.SetDisplay(
            {.width = size.x, .height = size.y, .cutouts = std::move(cutouts), .orientation = orientation});
        RunFrames(4);
    }

    Ref<Transform> mCanvas;
};

TEST_F(LayoutToolsTest, PresetsPlaceARectangle) {
    // The canvas reaches 540 units to each side and 960 up and down. TopRight with the offsets 10
    // and 20 has its centre at 550, 980, so a box of 100 by 60 starts at 500, 950.
    // VertStretchRight adds its own height to the canvas, 1920 + 60 = 1980, while StretchAll drops
    // the size and just shifts by the offsets.
    for (const auto& [preset, bounds] : {std::pair{AnchorPresets::TopRight, Rect{500, 950, 100, 60}},
                                         {AnchorPresets::BottomStretch, {-40, -10, 100, 60}},
                                         {AnchorPresets::VertStretchRight, {500, -970, 100, 1980}},
                                         {AnchorPresets::HorStretchBottom, {-580, -970, 1180, 60}},
                                         {AnchorPresets::StretchAll, {-530, -940, 1080, 1920}}}) {
        const Ref<Transform> box = Box(R"("size": [100, 60])");
        Rects::SetAnchor(box, preset, 10, 20);
        EXPECT_EQ(box->WorldBounds(), bounds) << EnumName(preset);
    }

    // A pivot of 0.3 matches no preset, so the middle is returned and the miss is logged.
    const Ref<Transform> box = Box(R"("size": [100, 60], "pivot": [0.3, 0.5])");
    EXPECT_EQ(Rects::GetPivot(box), PivotPresets::MiddleCenter);
    EXPECT_TRUE(mLog.Contains("Could not find Pivot"));
    Rects::SetPivot(box, PivotPresets::BottomRight);
    EXPECT_EQ(Rects::GetPivot(box), PivotPresets::BottomRight);
    // The result is the middle of the rectangle and not its pivot: with the bottom right corner at
    // the origin, a box of 100 by 60 has its middle at -50, 30.
    EXPECT_EQ(Rects::GetWorldPosition(box), Vec3(-50, 30, 0));
}

TEST_F(LayoutToolsTest, OverlapsAreMeasuredInsideAMarginOfOnePixel) {
    const Ref<Transform> middle = Box(R"("size": [200, 100])");
    // A null first argument measures against the screen. The area is in pixels, so 200 by 100
    // units count as 100 by 50.
    EXPECT_EQ(Rects::OverlapArea(nullptr, middle), 100 * 50);
    EXPECT_EQ(Rects::OverlapArea(nullptr, Box(R"("inset": -50)")), 538 * 958);
    EXPECT_EQ(Rects::OverlapArea(nullptr, Box(R"("size": 100, "position": [900, 1500])")), 0);
    // The boxes share 100 by 100 units, or 50 by 50 pixels. The margin takes one column off the
    // left edge of the third argument's box; its top and bottom reach beyond the middle box, so
    // the height stays 50.
    EXPECT_EQ(Rects::OverlapArea(nullptr, middle, Box(R"("size": 200, "position": [100, 0])")), 49 * 50);

    const Ref<Transform> mirrored = Box(R"("size": 100, "position": [120, 0], "scale": [-1, 1])");
    // The mirrored box covers 70 to 170 and the middle one ends at 100, so they do meet, but a
    // negative scale counts only when the third argument is true.
    EXPECT_FALSE(Rects::Overlaps(middle, mirrored));
    EXPECT_TRUE(Rects::Overlaps(middle, mirrored, true));
    const Ref<Transform> hanging = Box(R"("size": 100, "position": [120, 0], "pivot": [0, 0.5])");
    // Overlaps treats the box as centred on its position, 70 to 170. Its real edges, which
    // OverlapsWorldRect uses, are 120 to 220 and clear of the middle box.
    EXPECT_TRUE(Rects::Overlaps(middle, hanging));
    EXPECT_FALSE(Rects::OverlapsWorldRect(middle, hanging));
}

TEST_F(LayoutToolsTest, AHandleRaisesAndResizesItsPanelWithinLimits) {
    const Ref<Transform> panel = Box(R"("size": 200, "pivot": [0, 1])");
    // A second sibling is needed so that raising the panel shows as a move from index 0 to 1.
    Box("");
    const auto handle = Build(R"({"name": "Handle", "transform": {"anchor": "bottom-right", "size": 60},
        "components": {"Image": {}, "ResizePanel": {}}})",
                              panel);
    Drag(PointOf(handle), PointOf(handle) + Vec2(50, -200));
    // The drag of 50 by 200 pixels is 100 by 400 units. The width grows to 300, while the height
    // would be 600 and is held at 400.
    EXPECT_EQ(panel->Size(), Vec2(300, 400));
    EXPECT_EQ(panel->SiblingIndex(), 1);
    Drag(PointOf(handle), PointOf(handle) + Vec2(-200, 50));
    // The width would be negative and is held at 100. The height shrinks from the limited 400, not
    // from 600, by 100.
    EXPECT_EQ(panel->Size(), Vec2(100, 300));
}

TEST_F(LayoutToolsTest, AFollowerKeepsBesideItsTargetAndAKeptCanvasTakesEachScenesCamera) {
    const Ref<Transform> target = Box(R"("size": 100)");
    const auto follower = Box(R"("size": [30, 20])", R"("UiFollow": {"_Offset": [5, 0]})");
    follower->GetComponent<UiFollow>()->_Target = target;
    target->SetAnchoredPosition({100, 200});
    RunFrames();
    // From the target's middle it goes half the target's size, the follower's full size and the
    // offset: 100 + 50 + 30 + 5 = 185 and 200 + 50 + 20 = 270.
    EXPECT_EQ(follower->WorldPosition(), Vec3(185, 270, 0));

    mCanvas->Owner()->AddComponent<UiCanvasCamera>();
    Scene::KeepAcrossScenes(mCanvas->Owner());
    const Ref<Camera> camera = SceneObject::MakeTemplate("Camera")->AddComponent<Camera>();
    Scene::Open("next", {camera->Owner()});
    EXPECT_EQ(mCanvas->GetComponent<Canvas>()->GetCamera(), camera);
}

TEST_F(LayoutToolsTest, OnlyListedPhonesShiftAndOnlyInTheHandledOrientation) {
    const std::string handler = R"("UiNotchHandler": {"_Id": "LeftEdge"})";
    Turn(ScreenOrientation::LandscapeLeft);
    for (const auto& [model, shift] : {std::pair{"Xiaomi Redmi", 0}, {"Xiaomi Redmi Note 7", 90}}) {
        // The model is set before the box is built, so that the handler finds it from the start.
        // The first name is the beginning of the second and must not get its shift.
        Device::Facts().model = model;
        const Ref<Transform> box = Box(R"("anchor": "left", "position": [10, 0])", handler);
        Turn(ScreenOrientation::LandscapeLeft);
        EXPECT_EQ(box->AnchoredPosition().x, 10 + shift) << model;
        Turn(ScreenOrientation::LandscapeRight);
        EXPECT_EQ(box->AnchoredPosition().x, 10) << model;
    }
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());

    Device::Facts().model = "80XL(LENOVO)";
    At<UiNotchHandler>("Box")->Reload();
    EXPECT_TRUE(mLog.Contains("Could not find DeviceData for 80XL(LENOVO)"));
    EXPECT_TRUE(mLog.Contains("Could not find config for id : LeftEdge for Canvas/Box"));
}

TEST_F(LayoutToolsTest, ElementsUnderTheNotchMoveOutOfItsWay) {
    Turn(ScreenOrientation::Portrait, {{220, 920, 100, 40}});
    const auto notch = Box(R"("anchor": "bottom-left", "pivot": [0, 0])", R"("NotchController": {})");
    const auto title =
        Box(R"("anchor": "top", "size": 100, "position": [0, -50])", R"("AvoidNotch": {"Offset": [0, -6]})");
    const auto side = Box(R"("anchor": "left", "size": 100, "position": [50, 0])", R"("AvoidNotch": {})");
    RunFrames(3);
    EXPECT_EQ(Screen::BoundsOf(*notch), (Rect{220, 920, 100, 40}));
    // The cutout is 40 pixels high, or 80 units, so the title goes from -50 down by 80 and by its
    // own offset of 6.
    EXPECT_EQ(title->AnchoredPosition(), Vec2(0, -136));
    EXPECT_EQ(side->AnchoredPosition(), Vec2(50, 0));

    // Switching the title off and on while it is shifted must not make the shifted place its home,
    // or it could not return to -50 after the turn.
    title->Owner()->SetActive(false);
    title->Owner()->SetActive(true);
    Turn(ScreenOrientation::LandscapeLeft, {{0, 220, 36, 100}});
    EXPECT_EQ(title->AnchoredPosition(), Vec2(0, -50));
    // In landscape the canvas keeps its 1920 units of height over 540 pixels, so 36 pixels of
    // cutout are 36 * 1920 / 540 = 128 units.
    EXPECT_NEAR(side->AnchoredPosition().x, 50 + 128, 0.01);

    RunFor(3);
    // The cutout is already gone here, but the orientation is unchanged, so the notch object stays
    // until the next real turn.
    Turn(ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(notch) << "it looks only after a turn";
    Turn(ScreenOrientation::Portrait);
    EXPECT_FALSE(notch);
    EXPECT_EQ(title->AnchoredPosition(), Vec2(0, -50));
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

}  // namespace
}  // namespace QuivaneGames
