/*
 * Builds layout groups from JSON under a canvas, lets a frame arrange them and compares the
 * resulting boxes with numbers worked out by hand. Lay and the two text helpers assemble the
 * scene, and Places turns world bounds into positions from the group's top left corner. Further
 * tests check that changes travel outwards through nested groups, that a settled layout is left
 * alone, and that fitters follow the screen.
 */
#include "engine/canvas/layout/LayoutElement.h"
#include "support/ScreenTest.h"

namespace engine {
namespace {

class LayoutTest : public test::ScreenTest {
protected:
    // Both arguments are the inside of a JSON object or array, without its brackets. The frame run
    // here is what arranges the group before its transform is returned.
    Ref<Transform> Lay(const std::string& components, const std::string& children) {
        const auto object = Build(R"({"name": "Group", "transform": {"size": [600, 300]}, "components": {)" +
                                      components + R"(}, "children": [)" + children + "]}",
                                  mCanvas);
        RunFrames();
        return object->GetTransform();
    }

    static std::string Boxes(int count) {
        const std::string box = R"({"name": "Box", "transform": {"size": [100, 50]}})";
        // Count must be at least 1, since the recursion ends there.
        return count == 1 ? box : box + "," + Boxes(count - 1);
    }

    static std::string Element(const std::string& fields) {
        return R"({"name": "Element", "components": {"LayoutElement": {)" + fields + "}}}";
    }

    /// Left, top, width and height of each active child, from the group's top left corner.
    static std::vector<std::array<float, 4>> Places(const Ref<Transform>& group) {
        std::vector<std::array<float, 4>> places;
        for (const Transform* child : group->Children()) {
            const Rect outer = group->WorldBounds();
            const Rect inner = child->WorldBounds();
            if (child->Owner()->IsActive()) {
                // World y points up, so the distance from the top is the difference between the
                // two upper edges.
                places.push_back(
                    {inner.x - outer.x, outer.Max().y - inner.Max().y, inner.width, inner.height});
            }
        }
        return places;
    }

    Ref<Transform> mCanvas = MakeCanvas();
};

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    struct Case {
        std::string components;
        std::string children;
        std::vector<std::array<float, 4>> places;
    };
    // Spare room is shared by flexible width: 600 - 200 leaves 400, split 1 to 3, so both elements
    // end at 300. When room is short, widths shrink evenly from preferred towards minimum: 600
    // lies halfway between the minimums' sum of 200 and the preferred 1000, which gives 400 and
    // 200.
    const std::string controlling = R"("HorizontalLayout": {"controlWidth": true})";
    // Centred, two boxes and a gap of 20 take 220 of 600 and start at 190. With expanded height
    // both boxes get a slot of 150 but keep their height of 50. The first grid fits two columns,
    // as 250 + 100 + 250 fills 600, and wraps the third box. The second fills columns first: two
    // by two cells of 100, pushed to the lower right, start at (400, 100).
    for (const Case& test : std::vector<Case>{
             {R"("HorizontalLayout": {"spacing": 20, "alignment": "MiddleCenter"})",
              Boxes(2),
              {{190, 125, 100, 50}, {310, 125, 100, 50}}},
             {R"("VerticalLayout": {"padding": {"top": 10, "left": 5}, "reverse": true})",
              Boxes(2),
              {{5, 60, 100, 50}, {5, 10, 100, 50}}},
             {R"("VerticalLayout": {"controlWidth": true, "expandWidth": true, "expandHeight": true})",
              Boxes(2),
              {{0, 0, 600, 50}, {0, 150, 600, 50}}},
             {controlling,
              Element(R"("preferredWidth": 200, "flexibleWidth": 1)") + "," +
                  Element(R"("flexibleWidth": 3)"),
              {{0, 0, 300, 0}, {300, 0, 300, 0}}},
             {controlling,
              Element(R"("minWidth": 200, "preferredWidth": 600)") + "," +
                  Element(R"("preferredWidth": 400)"),
              {{0, 0, 400, 0}, {400, 0, 200, 0}}},
             {R"("GridLayout": {"cellSize": [250, 40], "spacing": [100, 10]})",
              Boxes(3),
              {{0, 0, 250, 40}, {350, 0, 250, 40}, {0, 50, 250, 40}}},
             {R"("GridLayout": {"rows": 2, "columnsFirst": true, "alignment": "LowerRight"})",
              Boxes(3),
              {{400, 100, 100, 100}, {400, 200, 100, 100}, {500, 100, 100, 100}}}}) {
        EXPECT_EQ(Places(Lay(test.components, test.children)), test.places) << test.components;
    }
}

TEST_F(LayoutTest, AChangeDeepInsideReachesTheOutermostFitterInOneFrameAndThenAllRests) {
    const std::string fitted =
        R"("VerticalLayout": {"spacing": 10}, "ContentFitter": {"vertical": "Preferred"})";
    const Ref<Transform> outer = Lay(fitted, R"({"name": "Inner", "components": {)" + fitted +
                                                 R"(}, "children": [)" + Boxes(3) + "]}," + Boxes(1));
    const Ref<Transform> inner = outer->Child(0);
    const auto heightAfter = [&](const std::function<void()>& change) {
        change();
        RunFrames();
        return outer->Size().y;
    };
    // The inner group is 3 * 50 + 2 * 10 = 170 high, and the outer one adds a gap of 10 and a box
    // of 50. The inner height then falls to 110, rises to 140 with the taller box, and falls to 50
    // when that box is ignored.
    EXPECT_EQ(outer->Size().y, 230);
    EXPECT_EQ(heightAfter([&] { inner->Child(0)->Owner()->SetActive(false); }), 170);
    EXPECT_EQ(heightAfter([&] { inner->Child(1)->SetSize({100, 80}); }), 200);
    EXPECT_EQ(
        heightAfter([&] { inner->Child(1)->Owner()->AddComponent<LayoutElement>()->SetIgnoreLayout(true); }),
        110);
    // The box after the inner group has moved up with it: 50 + 10.
    EXPECT_EQ(Places(outer)[1][1], 60);

    const std::uint64_t arranged = Layout::ArrangeCount();
    // Moving the group changes no size, so nothing may be arranged again.
    heightAfter([&] { outer->SetAnchoredPosition({30, 30}); });
    EXPECT_EQ(Layout::ArrangeCount(), arranged);

    DestroyNow(inner->Owner());
    // Rebuilds at once, without a frame; the one box left gives 50.
    Layout::RebuildNow(*outer);
    EXPECT_EQ(outer->Size().y, 50);
}

TEST_F(LayoutTest, FittersFollowTheScreen) {
    const auto safe = Build(R"({"name": "Safe", "components": {"SafeAreaFitter": {}}, "children": [
        {"name": "Board", "components": {"AspectFitter": {"ratio": 1}}}]})",
                            mCanvas)
                          ->GetTransform();
    RunFrames();
    EXPECT_EQ(safe->Child(0)->Size(), Vec2(1080, 1080));
    mPlatform.SetDisplay({.width = 540, .height = 960, .safeArea = Rect{0, 0, 540, 480}});
    RunFrames();
    // The safe area is 540 x 480 pixels, so the largest square is 480 wide and is centred with 30
    // on either side.
    EXPECT_EQ(Screen::BoundsOf(*safe->Child(0)), (Rect{30, 0, 480, 480}));
}

}  // namespace
}  // namespace engine
