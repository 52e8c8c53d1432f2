/*
 * Tests the container widgets by building them from JSON scene data and driving them with
 * simulated touches, keys and time. The fixture starts the framework and makes a canvas; its
 * helpers assemble a paged menu, a carousel or an accordion, and the tests compare positions,
 * scales, texts and events with values that follow from the sizes in the JSON. Drags are given in
 * screen pixels but layouts in canvas units, and the expected values fit about two units to a
 * pixel. TearDown also fails a test that leaves a problem in the log.
 */
#include "engine/canvas/input/Focus.h"
#include "foundation/QzDebug.h"
#include "support/UiTest.h"
#include "ui/containers/PinchableScrollRect.h"
#include "ui/containers/UiExpand.h"
#include "ui/containers/UiPagedMenu.h"
#include "ui/containers/UiRadialMenu.h"
#include "ui/containers/UiScrollList.h"
#include "ui/containers/UiScrollSnap.h"
#include "ui/containers/UiSlidingController.h"

namespace QuivaneGames {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Vec2 kCentre(270, 480);

/// Shows each row's number.
class NumberList : public UiScrollListTemplate {
public:
    // Returns a copy, so a list taken earlier keeps its order while recycling reorders mItems.
    std::vector<Ref<UiItem>> Rows() const { return mItems; }

protected:
    void AddElements(int required, int /*culled*/) override {
        // Rows are rebuilt, not topped up: going from 3 to 11 drops the 3 and adds 11 new ones,
        // which keeps mItems in step with the widgets.
        ClearWidgets();
        mItems.clear();
        std::generate_n(std::back_inserter(mItems), required, [this] { return AddWidget(); });
    }

    void UpdateActiveElementsOnUi() override {
        // The culled count doubles as the number of the first live row: with 3 culled above and 11
        // rows, the texts run from 3 to 13.
        for (int number = mLastElementCulledAbove; const Ref<UiItem>& row : mItems) {
            row->SetText(std::to_string(number++));
        }
    }
};

class ContainersTest : public test::UiTest {
protected:
    ContainersTest() {
        Start();
        // The type must be registered before a test's JSON can name NumberList as a component.
        RegisterType<NumberList>();
        mCanvas = MakeCanvas();
    }

    void TearDown() override { EXPECT_THAT(mLog.Problems(), testing::IsEmpty()); }

    template <class T>
    Ref<T> Open(const std::string& json) {
        const Ref<SceneObject> object = Build(json, mCanvas);
        // Gives layout and start-up a chance to run before the test measures anything.
        RunFrames();
        return object->GetComponent<T>();
    }

    // The place is a piece of JSON spliced into the transform after a comma, such as "position":
    // [-420, 0], so it must hold at least one member; an empty string would not parse.
    static std::string Button(const std::string& name, const std::string& place) {
        return R"({"name": ")" + name + R"(", "transform": {"size": 120, )" + place +
               R"(}, "components": {"Image": {}, "Button": {}, "UiItem": {"_InvokeDelay": 0.1}}})";
    }

    // The window fits 3 columns, as 3 × 200 + 2 × 10 = 620, and at the default height 2 rows, as 2
    // × 200 + 10 = 410 of 420. A page thus holds 6 items, and 13 items make 3 pages. Changing the
    // cell size, spacing or window changes the page counts and positions the tests expect.
    Ref<UiPagedMenu> OpenPages(int items, int windowHeight = 420) {
        const auto menu =
            Open<UiPagedMenu>(R"({"name": "Pages", "components": {"UiPagedMenu": {"_Template": "Item",
            "_Grid": "#Grid", "_LeftBtn": "Left", "_RightBtn": "Right", "_PageMarkerGrid": "Markers",
            "_PageMarkerTemplate": "#Marker"}}, "children": [
            {"name": "Item", "components": {"Image": {"sprite": "builtin/Round"}, "UiItem": {}}},
            {"name": "Window", "transform": {"size": [620, )" +
                              std::to_string(windowHeight) + R"(]}, "components": {"RectMask": {}},
             "children": [{"name": "Grid", "transform": {"inset": 0}, "components": {
                "GridLayout": {"cellSize": 200, "spacing": 10, "columnsFirst": true},
                "UiAnim": {"_Anims": [{"_Name": "Slide", "_PositionData": {"_Duration": 0.3,
                    "_UsePositionAsOffset": false, "_StartFromCurrentPos": true}}]}}}]},
            {"name": "Markers", "transform": {"position": [0, -300]}, "components": {"GridLayout": {"rows": 1}},
             "children": [{"name": "Marker", "components": {"UiPageMarker": {}}, "children": [
                {"name": "Lit", "transform": {"scale": 0}, "components": {"UiAnim": {"_Anims": [
                    {"_Name": "Show", "_ScaleData": {"_Duration": 0.1, "_Keys": [0, 1]}},
                    {"_Name": "Hide", "_ScaleData": {"_Duration": 0.1, "_Keys": [1, 0]}}]}}}]}]},)" +
                              Button("Left", R"("position": [-420, 0])") + "," +
                              Button("Right", R"("position": [420, 0])") + "]}");
        for (int item = 0; item < items; ++item) {
            menu->AddWidget();
        }
        menu->Init();
        // Outlasts the 0.1 second Show animation, so the first marker is fully lit when a test
        // reads its scale.
        RunFor(0.2);
        return menu;
    }

    /// Three cards, 500 units apart, the first in the middle.
    Ref<UiScrollSnap> OpenCarousel(const std::string& fields) {
        const std::string card = R"({"name": "Card", "transform": {"size": 480}})";
        // The content is 3 × 480 + 2 × 20 = 1480 wide, which puts the resting positions at x = 0,
        // -500 and -1000. The fields argument is spliced in as the members of UiScrollSnap.
        const auto snap =
            Open<UiScrollSnap>(R"({"name": "Carousel", "transform": {"size": 480}, "components": {
            "Image": {}, "ScrollView": {"content": "Cards", "horizontal": true, "vertical": false},
            "UiScrollSnap": {)" +
                               fields + R"(}}, "children": [
            {"name": "Cards", "transform": {"anchor": "left", "pivot": [0, 0.5], "size": [1480, 480]},
             "components": {"HorizontalLayout": {"spacing": 20}}, "children": [)" +
                               card + "," + card + "," + card + "]}]}");
        snap->Init();
        return snap;
    }

    Ref<UiExpand> OpenAccordion(bool multiple) {
        // The panel starts as the first child of List, ahead of the items, so its place in the
        // results below comes from the accordion moving it.
        std::string children =
            R"({"name": "Panel", "transform": {"size": 300}, "components": {"ScrollView": {}}})";
        for (const std::string name : {"A", "B", "C"}) {
            children += R"(, {"name": ")" + name +
                        R"(", "transform": {"size": [400, 120]}, "components": {"Image": {},
                "Button": {}, "UiExpandItem": {"_InvokeDelay": 0.1, "_OnClick": "/Accordion:OnSelect"}}})";
        }
        const auto accordion = Open<UiExpand>(
            R"({"name": "Accordion", "components": {"UiExpand": {"_ScrollRect": "List/Panel", "_ParentLayout": "List",
            "_AllowMultiple": )" +
            std::string(multiple ? "true" : "false") + R"(}}, "children": [{"name": "List",
            "transform": {"size": [400, 1600]}, "components": {"VerticalLayout": {}}, "children": [)" +
            children + "]}]}");
        accordion->CacheItems();
        return accordion;
    }

    /// Clicks an accordion's item and lists what then shows.
    std::string AfterClick(const std::string& item) {
        Click(Scene::Find("List/" + item));
        std::string shown;
        // Children are read in sibling order, and inactive ones are left out, so a closed panel
        // vanishes from the text. With the panel open below A the result is "A Panel B C ",
        // including the trailing space.
        for (const Transform* child : At<Transform>("List")->Children()) {
            shown += child->Owner()->IsActive() ? child->Name() + " " : "";
        }
        return shown;
    }

    Ref<Transform> mCanvas;
};

TEST_F(ContainersTest, ARecycledListOfTenThousandRowsKeepsOnlyThoseInViewAndEachInItsPlace) {
    const auto list = Open<NumberList>(R"({"name": "List", "transform": {"size": [800, 1000]}, "components": {
        "Image": {"color": "#224"}, "RectMask": {}, "ScrollView": {"content": "Rows"},
        "NumberList": {"_ScrollRect": ".", "_Grid": "Rows", "_Template": "Row"}}, "children": [
        {"name": "Row", "transform": {"size": [800, 100]}, "components": {"Text": {}, "UiItem": {}}},
        {"name": "Rows", "transform": {"anchor": "stretch-top", "pivot": [0.5, 1]},
         "components": {"VerticalLayout": {"spacing": 10}}}]})");
    list->Initialize(3);
    RunFrames(3);
    EXPECT_EQ(list->Rows().size(), 3U);

    list->Initialize(10000);
    RunFrames(3);
    const std::vector<Ref<UiItem>> original = list->Rows();
    // Rows are 110 apart, so about 9 fit in the 1000 units of view; 11 leave room for partly
    // visible rows at both ends.
    EXPECT_EQ(original.size(), 11U);
    const auto expectRowsFillTheView = [&] {
        RunFrames();
        const Rect view = list->GetTransform()->WorldBounds();
        for (const Ref<UiItem>& row : list->Rows()) {
            // Depth is measured from the top of the grid, so it does not depend on scrolling: 100
            // of height and 10 of spacing put row 3 at 330.
            const float depth =
                list->_Grid->WorldBounds().Max().y - row->GetTransform()->WorldBounds().Max().y;
            ASSERT_NEAR(depth, 110 * std::stof(row->GetText()), 1);
        }
        // A gap of up to 11 is allowed at either edge: the spacing of 10 that may lie there, and 1
        // for rounding.
        EXPECT_GE(list->Rows().front()->GetTransform()->WorldBounds().Max().y, view.Max().y - 11);
        EXPECT_LE(list->Rows().back()->GetTransform()->WorldBounds().y, view.y + 11);
        // The children must still be the very objects of the first fill, in whatever order:
        // scrolling may move rows but not create or destroy them.
        EXPECT_THAT(list->GetChildren(), testing::UnorderedElementsAreArray(original));
    };
    // 200 pixels come to somewhat under 400 units, which takes rows 0 to 2 out at the top (3 × 110
    // = 330) but not row 3. They are reused at the bottom in turn, so the widget that showed 2
    // ends up last.
    Drag(kCentre, kCentre + Vec2(0, 200), 10, 20);
    expectRowsFillTheView();
    EXPECT_EQ(list->Rows().front()->GetText(), "3");
    EXPECT_EQ(list->Rows().back(), original[2]);
    // Going back by roughly 100 units brings row 2 into view again, and the widget at the bottom
    // end, the same original[2], is the one moved to the front.
    Drag(kCentre, kCentre - Vec2(0, 60), 4, 20);
    expectRowsFillTheView();
    EXPECT_EQ(list->Rows().front(), original[2]);

    // A jump to the end skips thousands of rows at once, so the rows must be renumbered correctly
    // without passing through the positions between.
    list->_ScrollRect->SetNormalizedPosition(kVertical, 0);
    expectRowsFillTheView();
    EXPECT_EQ(list->Rows().back()->GetText(), "9999");
}

TEST_F(ContainersTest, AFlungHorizontalListStaysFilled) {
    const auto list = Open<NumberList>(R"({"name": "List", "transform": {"size": [1000, 200]}, "components": {
        "Image": {}, "ScrollView": {"content": "Rows", "horizontal": true, "vertical": false},
        "NumberList": {"_ScrollRect": ".", "_Grid": "Rows", "_Template": "Row"}}, "children": [
        {"name": "Row", "transform": {"size": [100, 200]}, "components": {"Text": {}, "UiItem": {}}},
        {"name": "Rows", "transform": {"anchor": "stretch-left", "pivot": [0, 0.5]},
         "components": {"HorizontalLayout": {}}}]})");
    list->Initialize(500);
    RunFrames(3);
    // A quick drag of 400 pixels, about 800 units or 8 rows. The final check for a row beyond 11
    // therefore passes only if the list ran on after the release.
    Drag(kCentre + Vec2(200, 0), kCentre - Vec2(200, 0), 3);
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        const Rect first = list->Rows().front()->GetTransform()->WorldBounds();
        ASSERT_NEAR(first.x - list->_Grid->WorldBounds().x, 100 * std::stof(list->Rows().front()->GetText()),
                    1);
        // The view is 1000 wide and centred, so its edges lie at -500 and 500. Checking them in
        // every frame catches a gap that shows only while the list moves.
        ASSERT_LE(first.x, -499);
        ASSERT_GE(list->Rows().back()->GetTransform()->WorldBounds().Max().x, 499);
    }
    EXPECT_GT(std::stoi(list->Rows().front()->GetText()), 11);
}

TEST_F(ContainersTest, PagesSlideByTheirColumnsAndLightTheirMarker) {
    const Ref<UiPagedMenu> menu = OpenPages(13);
    const auto litMarkers = [&] {
        std::vector<float> scales;
        for (const auto& marker : menu->GetComponentsInChildren<UiPageMarker>()) {
            // Child 0 of a marker is its "Lit" object, whose scale is 1 when lit and 0 when not.
            scales.push_back(marker->GetTransform()->Child(0)->LocalScale().x);
        }
        return scales;
    };
    EXPECT_THAT(litMarkers(), ElementsAre(1, 0, 0));
    EXPECT_FALSE(menu->_LeftBtn->IsInteractive());
    // The third click comes on the last page and must change nothing. Pages are 3 × (200 + 10) =
    // 630 apart, so page 2 lies at -1260.
    for (const int page : {1, 2, 2}) {
        Click(menu->_RightBtn);
        RunFor(0.5);
        EXPECT_EQ(menu->pCurrentPage(), page);
        EXPECT_EQ(menu->_Grid->LocalPosition().x, -630 * page);
    }
    EXPECT_THAT(litMarkers(), ElementsAre(0, 0, 1));
    EXPECT_FALSE(menu->GoToPage(3, true));
    EXPECT_THAT(QzDebug::GetLogString(), HasSubstr("Invalid Page index : 3"));

    Click(menu->_LeftBtn);
    // ReInit comes while the slide from page 2 to page 1 may still be running. If that slide
    // survived, it would carry the grid to -630 after the reset to 0.
    menu->ReInit();
    RunFor(0.5);
    EXPECT_EQ(menu->_Grid->LocalPosition().x, 0) << "the slide that was running has ended";
    EXPECT_THAT(litMarkers(), ElementsAre(1, 0, 0));
}

TEST_F(ContainersTest, OnePageOrNoRoomForARowShowsNoControls) {
    // Six items fill exactly one page at height 420. At height 150 not even one row of 200 fits,
    // so there are no pages at all.
    for (const auto& [height, pages] : {std::pair{420, 1}, {150, 0}}) {
        const Ref<UiPagedMenu> menu = OpenPages(6, height);
        EXPECT_EQ(menu->TotalPages(), pages);
        EXPECT_FALSE(menu->_RightBtn->Owner()->IsActive());
        EXPECT_THAT(menu->GetComponentsInChildren<UiPageMarker>(), testing::IsEmpty());
    }
    EXPECT_THAT(QzDebug::GetLogString(), HasSubstr("No row fits"));
}

TEST_F(ContainersTest, ACarouselComesToRestOnTheNearestCard) {
    OpenCarousel(R"("_SnapSpeed": 8)");
    // Each drag starts where the last one came to rest. About 120 units is less than half of 500
    // and falls back to 0, about 340 goes on to -500, and about 800 from there passes the last
    // card and ends at -1000.
    for (const auto& [pixels, rest] : {std::pair{-60, 0}, {-170, -500}, {-400, -1000}}) {
        Drag(kCentre, kCentre + Vec2(pixels, 0), 10, 60);
        RunFor(3);
        EXPECT_EQ(At<Transform>("Cards")->AnchoredPosition().x, rest) << pixels;
    }
    Drag(kCentre, kCentre + Vec2(200, 0), 10);
    RunFor(6);
    EXPECT_EQ(At<Transform>("Cards")->AnchoredPosition().x, -500) << "also when it is let go on the move";
}

TEST_F(ContainersTest, ACarouselAdvancesByItselfWrapsAndWaitsForTheFinger) {
    // OpenCarousel has already called Init, so this is a second call; the carousel must still
    // advance by one card at a time.
    OpenCarousel(R"("_SnapSpeed": 12, "_AutoScroll": true)")->Init();
    RunFor(1);
    const auto nextPosition = [this] {
        RunFor(2);
        return std::lround(At<Transform>("Cards")->AnchoredPosition().x);
    };
    // The braces matter: elements of a braced list are evaluated from left to right, so the four
    // calls, each of which runs two seconds, come in the order listed. The third reading shows the
    // wrap from the last card to the first.
    EXPECT_THAT((std::array{nextPosition(), nextPosition(), nextPosition(), nextPosition()}),
                ElementsAre(-500, -1000, 0, -500));
    // Thirty pixels are too few to change the card. The next reading is just one card past -500,
    // so the long hold has not let the carousel run on.
    Drag(kCentre, kCentre + Vec2(30, 0), 2, 150);
    RunFor(1);
    EXPECT_EQ(nextPosition(), -1000);
}

TEST_F(ContainersTest, PinchAndWheelZoomAboutTheirPointWithinLimitsAndADoubleTapResets) {
    Input::SetMultiTouchEnabled(false);
    const Ref<Transform> content =
        Open<PinchableScrollRect>(R"({"name": "View", "transform": {"inset": 0}, "components": {
        "Image": {}, "PinchableScrollRect": {"content": "Content", "horizontal": true}},
        "children": [{"name": "Content", "transform": {"inset": 0}}]})")
            ->Content();
    const Vec2 spot = kCentre + Vec2(60, 100);
    // The arguments are half the distance between the fingers, at the start and at the end. Both
    // fingers move evenly away from the spot, so their midpoint stays put and only the scale
    // should change, by to / from: 40 to 120 gives 3.
    const auto pinch = [&](float from, float to) {
        Press(spot - Vec2(from, 0), 0);
        Press(spot + Vec2(from, 0), 1);
        for (const float half : {(from + to) / 2, to}) {
            mPlatform.Post(report::Finger{0, TouchPhase::Moved, spot - Vec2(half, 0)});
            Move(spot + Vec2(half, 0), 1);
        }
        Release(spot - Vec2(to, 0), 0);
        Release(spot + Vec2(to, 0), 1);
        RunFor(2);
        return content->LocalScale().x;
    };
    EXPECT_NEAR(pinch(40, 120), 3, 0.01);
    EXPECT_LT(glm::distance(Screen::WorldToScreen(content->WorldPosition()), spot), 1);
    // The first step parts the fingers to 50 and the second to 100, so the factor is 2 and the
    // scale goes from 3 to 6. Measured from the start, it would be a division by zero.
    EXPECT_NEAR(pinch(0, 100), 6, 0.01) << "fingers on one spot count from when they part";
    // The factor of 20 would give 120, but the scale stops at 10.
    EXPECT_NEAR(pinch(10, 200), 10, 0.01);

    mPlatform.Post(report::Wheel{{0, -5}});
    RunFor(2);
    EXPECT_NEAR(content->LocalScale().x, 5, 0.01);
    Tap(spot);
    Tap(spot);
    RunFor(3);
    EXPECT_NEAR(content->LocalScale().x, 1, 0.01);
    EXPECT_LT(glm::length(content->WorldPosition()), 2);
}

TEST_F(ContainersTest, ADrawerSlidesOnFromWhereItIsLetGoAndIgnoresInputMeanwhile) {
    const auto drawer =
        Open<UiSlidingController>(R"({"name": "Drawer", "transform": {"size": 600}, "components": {
        "Image": {}, "UiSlidingController": {"mSlidingUi": ".", "mButtonToRotate": "Arrow", "mTimeToLerp": 2}},
        "children": [{"name": "Arrow"}]})");
    std::string events;
    drawer->OnOpenEvent.Add({this, [&] { events += "open "; }});
    drawer->OnOpenedEvent.Add({this, [&] { events += "opened "; }});
    drawer->OnCloseEvent.Add({this, [&] { events += "close "; }});
    drawer->OnClosedEvent.Add({this, [&] { events += "closed "; }});
    const Ref<Transform> panel = drawer->GetTransform();
    EXPECT_NEAR(At<Transform>("Arrow")->WorldRotation().z, 180, 0.01);

    // The drag also goes 44 pixels upwards, yet only x may follow.
    Drag(kCentre, kCentre + Vec2(110, 44), 11);
    EXPECT_NEAR(panel->AnchoredPosition().x, 200, 10);
    EXPECT_EQ(panel->AnchoredPosition().y, 0);
    // The drawer is already sliding open after the release, so this click must be ignored;
    // otherwise a close would show up in the events.
    drawer->OnArrowButtonClicked();
    // With 200 of 400 units left, the slide needs half of mTimeToLerp, 1 second. A slide that took
    // the full 2 seconds would not have arrived.
    RunFor(1.1);
    EXPECT_EQ(events, "open opened ");
    EXPECT_EQ(panel->AnchoredPosition().x, 400);
    EXPECT_NEAR(At<Transform>("Arrow")->WorldRotation().z, 0, 0.01);

    Drag(PointOf(drawer), PointOf(drawer) - Vec2(30, 0), 3);
    EXPECT_NEAR(panel->AnchoredPosition().x, 360, 10);
    // Switching the object off and on must not leave the closing slide half done: the events show
    // it as closed, and the arrow click right after is accepted and starts an opening.
    drawer->Owner()->SetActive(false);
    drawer->Owner()->SetActive(true);
    drawer->OnArrowButtonClicked();
    EXPECT_EQ(events, "open opened close closed open ");
}

TEST_F(ContainersTest, AnAccordionMovesItsOnePanelBelowTheOpenItem) {
    OpenAccordion(false);
    EXPECT_EQ(AfterClick("A"), "A Panel B C ");
    EXPECT_EQ(AfterClick("C"), "A B C Panel ");
    EXPECT_EQ(AfterClick("B"), "A B Panel C ");
    // Clicking the item that is open closes it, and one more click opens it again.
    EXPECT_EQ(AfterClick("B"), "A B C ");
    EXPECT_EQ(AfterClick("B"), "A B Panel C ");
}

TEST_F(ContainersTest, AnAccordionForSeveralGivesEachItemItsOwnPanel) {
    OpenAccordion(true);
    // Panels are named by the item's place, counted from 1, not by the order of opening: C is
    // opened first but gets ScrollItem-3.
    EXPECT_EQ(AfterClick("C"), "A B C ScrollItem-3 ");
    EXPECT_EQ(AfterClick("A"), "A ScrollItem-1 B C ScrollItem-3 ");
    EXPECT_EQ(AfterClick("C"), "A ScrollItem-1 B C ");
}

TEST_F(ContainersTest, TabWalksTheOrderAndWrapsBothWays) {
    Open<Component>(
        R"({"name": "Form", "components": {"TabGroup": {"_TabItems": ["C", "A", "B"]}}, "children": [
        {"name": "B", "components": {"Button": {}, "TabGroupItem": {"_TabOrder": 2}}},
        {"name": "A", "components": {"Button": {}, "TabGroupItem": {"_TabOrder": 1}}},
        {"name": "C", "components": {"Button": {}, "TabGroupItem": {"_TabOrder": 7}}}]})");
    std::string visited = Focus::Selected()->Name();
    // Focus begins on A, the lowest _TabOrder, whatever the order in _TabItems. Three tabs forward
    // visit B, C and, wrapping, A; the last one, with shift held, wraps back to C.
    for (const bool back : {false, false, false, true}) {
        mPlatform.Post(report::Key{KeyCode::LeftShift, back});
        PressKey(KeyCode::Tab);
        visited += Focus::Selected()->Name();
    }
    EXPECT_EQ(visited, "ABCAC");
    // With nothing selected, Tab must not pick an item by itself.
    Focus::Select(nullptr);
    PressKey(KeyCode::Tab);
    EXPECT_FALSE(Focus::Selected());
}

TEST_F(ContainersTest, RadialMenusSpreadAndFanTheirWidgets) {
    const auto menu = Open<UiRadialMenu>(R"({"name": "Ring", "components": {
        "UiRadialMenu": {"_Template": "Item", "_Grid": "Grid", "_PositionOffset": [5, 0]},
        "UiRadialMenu2": {"_Grid": "Grid", "_AngleOffset": 10}},
        "children": [{"name": "Item", "components": {"UiItem": {}}}, {"name": "Grid"}]})");
    const std::array widgets{menu->AddWidget(), menu->AddWidget(), menu->AddWidget(), menu->AddWidget()};
    menu->Align();
    menu->GetComponent<UiRadialMenu2>()->Align();
    // A pose is x, y and rotation, rounded to whole numbers. Four widgets stand 90 degrees apart
    // at radius 100 with x shifted by 5, giving (105, 0), (5, 100), (-95, 0) and (5, -100). Their
    // rotations start at -10, seen as 350, and fall by 90 from one to the next.
    std::vector<glm::ivec3> poses;
    for (const Ref<UiItem>& widget : widgets) {
        poses.emplace_back(glm::round(
            Vec3(Vec2(widget->GetTransform()->LocalPosition()), widget->GetTransform()->WorldRotation().z)));
    }
    EXPECT_EQ(poses, (std::vector<glm::ivec3>{{105, 0, 350}, {5, 100, 260}, {-95, 0, 170}, {5, -100, 80}}));
}

}  // namespace
}  // namespace QuivaneGames
