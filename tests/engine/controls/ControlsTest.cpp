/*
 * Drives the interface controls as a player would, with presses, drags, taps and keys at screen
 * points, and checks what they show and report. The fixture builds a control from inline JSON
 * under one canvas, lets frames run and hands out a typed reference; listeners then record clicks,
 * values or finished edits for the test to compare. Many expected numbers rest on one scale: a
 * screen pixel covers two canvas units, so a control 200 units wide spans 100 pixels. Each test
 * also fails if a problem has been logged by its end.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Screen.h"
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/InputField.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Scrollbar.h"
#include "engine/controls/Slider.h"
#include "engine/controls/Toggle.h"
#include "engine/text/Text.h"
#include "support/ScreenTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The middle of the screen, where a control built without a position of its own appears.
constexpr Vec2 kMiddle{270, 480};
// A point in the corner that the controls here leave free, for releasing or tapping outside them.
constexpr Vec2 kNowhere{5, 5};

class ControlsTest : public test::ScreenTest {
protected:
    // A problem logged on purpose fails the test here too, unless the test clears the log first.
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    // The JSON becomes a child of the canvas, and the T is looked up in the new tree, so it may
    // sit below the root. Frames run before the return, so that a caller can press or measure at
    // once.
    template <class T>
    Ref<T> Show(std::string_view json) {
        const Ref<T> control = Build(json, mCanvas)->GetComponentInChildren<T>();
        RunFrames();
        return control;
    }

    Ref<Button> ShowButton() {
        // The press halves the button, a change large enough to matter for hit testing near its
        // edge.
        const auto button = Show<Button>(R"({"transform": {"size": 200},
            "components": {"Image": {}, "CanvasGroup": {}, "Button": {"pressedScale": 0.5}}})");
        button->Clicked().Add({this, [this] { ++mClicks; }});
        return button;
    }

    /// 600 units high, on 3000 of content with a button at the top.
    Ref<ScrollView> ShowList() {
        // The view shows 600 of 3000 units, which leaves 2400 to scroll. The button is as high as
        // the view and lies under kMiddle at the start, so a drag from there begins on the button.
        return Show<ScrollView>(R"({"transform": {"size": 600},
            "components": {"Image": {}, "RectMask": {},
                           "ScrollView": {"content": "Content", "verticalScrollbar": "Bar"}},
            "children": [
              {"name": "Content", "transform": {"anchor": "top", "pivot": [0.5, 1], "size": [600, 3000]},
               "children": [{"transform": {"anchor": "top", "pivot": [0.5, 1], "size": [300, 600]},
                             "components": {"Image": {}, "Button": {}}}]},
              {"name": "Bar", "transform": {"position": [280, 0], "size": [40, 600]},
               "components": {"Image": {}, "Scrollbar": {"direction": "BottomToTop", "handle": "Handle"}},
               "children": [{"name": "Handle", "transform": {"inset": 0}, "components": {"Image": {}}}]}]})");
    }

    Ref<InputField> ShowField() {
        // The inset of 10 leaves the label 380 units, or 190 pixels. Its left edge is therefore 95
        // pixels left of kMiddle, and the tests that place the caret by pointer depend on that.
        return Show<InputField>(R"({"transform": {"size": [400, 100]},
            "components": {"Image": {"color": "#224"}, "RectMask": {},
                           "InputField": {"label": "Label", "placeholder": "Hint"}},
            "children": [
              {"name": "Hint", "transform": {"inset": 10}, "components": {"Text": {"text": "Name"}}},
              {"name": "Label", "transform": {"inset": 10}, "components": {"Text": {"alignment": "MiddleLeft"}}}]})");
    }

    Ref<Transform> mCanvas = MakeCanvas();
    int mClicks = 0;
};

TEST_F(ControlsTest, AButtonShowsItsPressAndClicksOnlyWhenItMay) {
    const Ref<Button> button = ShowButton();
    const Ref<Image> face = button->GetComponent<Image>();
    Press(kMiddle);
    EXPECT_EQ(face->Tint(), button->Colors().pressed);
    EXPECT_EQ(button->GetTransform()->LocalScale().x, 0.5F);
    Release(kMiddle);
    // The colour and the scale get time to go back after the release, so they are compared only
    // afterwards.
    RunFor(0.2);
    EXPECT_EQ(face->Tint(), Color::kWhite);
    EXPECT_EQ(button->GetTransform()->LocalScale().x, 1);
    EXPECT_EQ(mClicks, 1);

    // Three ways not to click: releasing elsewhere, a group that is not interactable, and a button
    // that is not. The group is switched on again before the last one, so that the button's own
    // flag alone must stop the tap.
    Drag(kMiddle, kNowhere);
    button->GetComponent<CanvasGroup>()->SetInteractable(false);
    Tap(button);
    button->GetComponent<CanvasGroup>()->SetInteractable(true);
    button->SetInteractable(false);
    Tap(button);
    RunFor(0.2);
    EXPECT_EQ(face->Tint(), button->Colors().disabled);
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ControlsTest, APressAtTheEdgeOfAButtonThatShrinksStillClicks) {
    ShowButton();
    // The button reaches 50 pixels from its centre at rest but only 25 while pressed. A point at
    // 45 is thus hit by the press and lies outside the shrunken face at the release, which must
    // still count as a click.
    const Vec2 edge = kMiddle + Vec2(45, 0);
    Press(edge);
    RunFrames(3);
    Release(edge);
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ControlsTest, AButtonMayBeDestroyedByItsOwnClick) {
    const Ref<Button> button = ShowButton();
    // This listener runs within the click that it ends. The second tap finds no button, so the
    // count stays at one.
    button->Clicked().Add({this, [&] { DestroyNow(button->Owner()); }});
    Tap(kMiddle);
    Tap(kMiddle);
    EXPECT_EQ(mClicks, 1);
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    // Both toggles ask to be on, which the group must settle while loading: the first stays on and
    // the second goes off.
    const auto toggles = Show<ToggleGroup>(R"({"components": {"ToggleGroup": {}}, "children": [
        {"transform": {"position": [-200, 0], "size": 100},
         "components": {"Image": {}, "Toggle": {"group": "..", "isOn": true}}},
        {"transform": {"position": [200, 0], "size": 100},
         "components": {"Image": {}, "Toggle": {"group": "..", "isOn": true}}}]})")
                             ->GetComponentsInChildren<Toggle>();
    std::vector<std::string> changes;
    // Listening starts only after the group has settled, so the list holds nothing but what the
    // taps change.
    for (const int index : {0, 1}) {
        toggles[index]->ValueChanged().Add(
            {this, [&, index](bool on) { changes.push_back(fmt::format("{} {}", index, on)); }});
    }
    EXPECT_FALSE(toggles[1]->IsOn());
    Tap(toggles[1]);
    // Tapping the toggle that is already on must neither switch it off nor report anything, or the
    // group would be left with none. In the first tap the old toggle goes off before the new one
    // goes on.
    Tap(toggles[1]);
    EXPECT_THAT(changes, ElementsAre("0 false", "1 true"));
}

TEST_F(ControlsTest, ASliderFollowsThePointerWithinItsRange) {
    const auto slider = Show<Slider>(R"({"transform": {"size": [400, 60]},
        "components": {"Image": {},
                       "Slider": {"min": 10, "max": 20, "wholeNumbers": true, "handle": "Knob", "fill": "Fill"}},
        "children": [{"name": "Fill", "transform": {"inset": 0}}, {"name": "Knob", "transform": {"size": 60}}]})");
    // The tap is 84 units right of the centre, so 284 of 400 along the slider. That is 0.71 of the
    // way from 10 to 20, and whole numbers make it 17. The fill follows the rounded value, not the
    // pointer: 0.7 of 400 is 280.
    Tap(kMiddle + Vec2(42, 0));
    EXPECT_EQ(slider->Value(), 17);
    EXPECT_NEAR(slider->GetTransform()->Find("Fill")->Size().x, 280, 0.1);
    // The pointer ends far beyond the left end, so the value stops at the minimum.
    Drag(PointOf(slider->GetTransform()->Find("Knob")), kNowhere);
    EXPECT_EQ(slider->Value(), 10);
}

TEST_F(ControlsTest, AListIsDraggedWithoutClickingAndCoastsAfterAFling) {
    const Ref<ScrollView> list = ShowList();
    list->GetComponentInChildren<Button>()->Clicked().Add({this, [this] { ++mClicks; }});
    const auto offset = [&] { return list->Content()->AnchoredPosition(); };

    // 100 pixels are 200 units, and the tolerance leaves room for a part of the way that does not
    // move the list. The sideways 30 pixels must not show in the offset.
    Drag(kMiddle, kMiddle + Vec2(30, 100), 5, 20);
    RunFor(1);
    const float dragged = offset().y;
    EXPECT_NEAR(dragged, 180, 25);
    EXPECT_EQ(offset().x, 0);
    EXPECT_EQ(mClicks, 0);

    Drag(kMiddle, kMiddle + Vec2(0, 100), 5);
    ASSERT_TRUE(RunUntil([&] { return list->Velocity() == Vec2(0); }, 10));
    // Two drags alone would give about twice the first offset; the further 200 can only come from
    // coasting.
    EXPECT_GT(offset().y, 2 * dragged + 200);
}

TEST_F(ControlsTest, AListSpringsBackFromItsEdgeAndKeepsItsScrollbarInStep) {
    const Ref<ScrollView> list = ShowList();
    const Ref<Scrollbar> bar = list->GetScrollbar(kVertical);
    // The handle's share is the visible part of the content: 600 of 3000.
    EXPECT_FLOAT_EQ(bar->Size(), 0.2F);

    // Pulling down at the top drags the content past its edge, where the normalized position
    // exceeds 1, until the spring brings it back.
    Drag(kMiddle, kMiddle - Vec2(0, 200));
    EXPECT_GT(list->NormalizedPosition().y, 1);
    RunFor(1.5);
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 0, 0.02);
    EXPECT_EQ(list->Velocity(), Vec2(0));

    const Vec2 handle = PointOf(bar->GetTransform()->Child(0));
    // The handle takes 0.2 of the 600 unit bar, which leaves 480 to travel. 120 pixels are 240
    // units, half of that, and half of the 2400 to scroll is 1200.
    Drag(handle, handle - Vec2(0, 120));
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 1200, 1);

    // Content smaller than the view has nowhere to scroll: it returns to the top, and the handle
    // fills the bar instead of growing beyond it.
    list->Content()->SetSize({600, 200});
    RunFor(2);
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 0, 0.02);
    EXPECT_EQ(bar->Size(), 1);
}

TEST_F(ControlsTest, ADropdownPicksFromItsListAndClosesOnATapOutside) {
    const auto dropdown = Show<Dropdown>(R"({"transform": {"position": [0, -800], "size": [400, 100]},
        "components": {"Image": {}, "Dropdown": {"options": ["Red", "Green", {"text": "Blue"}], "template": "Template",
                                                 "captionText": "Caption", "itemText": "#Item/Label"}},
        "children": [
          {"name": "Caption", "components": {"Text": {}}},
          {"name": "Template", "transform": {"anchor": "bottom", "pivot": [0.5, 1], "size": [400, 900]},
           "children": [{"name": "Content", "transform": {"anchor": "top", "pivot": [0.5, 1], "size": [400, 80]},
             "children": [{"name": "Item", "transform": {"size": [400, 80]}, "components": {"Image": {}, "Toggle": {}},
                           "children": [{"name": "Label", "components": {"Text": {}}}]}]}]}]})");
    std::vector<int> picks;
    dropdown->ValueChanged().Add({this, [&](int index) { picks.push_back(index); }});

    Tap(dropdown);
    // Items are named by their index, so the third option is "Item 2".
    const Ref<SceneObject> blue = Scene::Find("Item 2");
    EXPECT_EQ(blue->GetComponentInChildren<Text>()->GetText(), "Blue");
    // The dropdown's lower edge is at -850, with 110 units left down to the screen's edge at -960.
    // The 900 unit list cannot fit there and has to open upwards.
    EXPECT_GT(PointOf(blue).y, PointOf(dropdown).y) << "there is no room below";
    Tap(blue);
    EXPECT_EQ(dropdown->GetComponentInChildren<Text>()->GetText(), "Blue");

    Tap(dropdown);
    ASSERT_TRUE(dropdown->IsOpen());
    // Closing without a choice reports nothing, which is why picks holds a single index at the
    // end.
    Tap(kNowhere);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_THAT(picks, ElementsAre(2));
}

TEST_F(ControlsTest, AFieldIsEditedAtItsCaretWhileItHasTheFocus) {
    const Ref<InputField> field = ShowField();
    std::vector<std::string> ends;
    field->EditEnded().Add({this, [&](const std::string& text) { ends.push_back(text); }});
    // Typed before the field has the focus, this must leave no trace in the text.
    TypeText(U"unheard");
    Tap(field);
    EXPECT_TRUE(Input::IsTextInputActive());
    TypeText(U"a₹c");
    // The caret moves between the sign and the c, so Backspace removes the whole sign, although it
    // takes several bytes in UTF-8. The tag is then typed in its place and kept as plain
    // characters.
    PressKey(KeyCode::LeftArrow);
    PressKey(KeyCode::Backspace);
    TypeText(U"<b>");
    PressKey(KeyCode::Return);
    EXPECT_FALSE(Input::IsTextInputActive());
    EXPECT_FALSE(Scene::Find("Hint")->GetComponent<Text>()->IsEnabled());

    RunFor(1);
    // One pixel left of the label but still inside the field, so the caret lands before the first
    // character.
    Tap(kMiddle - Vec2(96, 0));
    TypeText(U"1");
    EXPECT_EQ(field->GetText(), "1a<b>c");
    // Escape takes back the "1" yet still ends the edit, hence the second "a<b>c" among the ends.
    PressKey(KeyCode::Escape);

    RunFor(1);
    // The drag selects the whole text, so typing replaces it; losing the focus then ends the edit
    // as Return does.
    Drag(kMiddle - Vec2(96, 0), kMiddle + Vec2(90, 0));
    TypeText(U"new");
    Tap(kNowhere);
    EXPECT_THAT(ends, ElementsAre("a<b>c", "a<b>c", "new"));
}

TEST_F(ControlsTest, AFieldKeepsItsCaretInViewAndTakesOnlyItsKindOfText) {
    const Ref<InputField> field = ShowField();
    const Ref<Text> label = Scene::Find("Label")->GetComponent<Text>();
    Tap(field);
    TypeText(U"a text that is much wider than the field");
    // The label moves left by as much as the text is wider than its 380 units, which keeps the
    // caret at the end in view.
    EXPECT_NEAR(label->GetTransform()->AnchoredPosition().x, 380 - label->PreferredWidth(), 5);
    PressKey(KeyCode::Home);
    EXPECT_NEAR(label->GetTransform()->AnchoredPosition().x, 0, 0.01);

    field->SetCharacterLimit(6);
    // Each row is a kind, the text set and the text shown. A minus counts only in front, and only
    // the first point or @ is kept. The characters _ and [ lie between Z and a in ASCII, so a
    // careless range from A to z would let them in. The limit of 6 cuts "onetwo three" after the
    // line break is gone.
    const std::vector<std::tuple<InputContent, std::string, std::string>> cases{
        {InputContent::Standard, "one\ntwo three", "onetwo"},
        {InputContent::Integer, "-1-2.x3", "-123"},
        {InputContent::Decimal, "1.2.3", "1.23"},
        {InputContent::Email, "a b@c@d", "ab@cd"},
        {InputContent::Alphanumeric, "a_Z[9", "aZ9"},
        {InputContent::Pin, "12a3", "•••"}};
    for (const auto& [content, typed, shown] : cases) {
        field->SetContent(content);
        field->SetText(typed);
        // The label is compared, not the field's text, because a Pin shows a dot for each digit it
        // accepted.
        EXPECT_EQ(label->GetText(), shown);
    }
}

}  // namespace
}  // namespace engine
