/*
 * Drives the input widgets, loaders and the bundle downloader with taps, typed text and a local
 * server, and checks what they report and show. Most tests build a widget from JSON through Show,
 * attach Watch to its events and then compare mEvents, which gathers everything in order as text.
 * Watch must come before the action, since it records only what is raised after it. A problem left
 * in mLog fails the test at its end.
 */
#include "engine/assets/BundleArchive.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Image.h"
#include "engine/controls/Slider.h"
#include "engine/controls/Toggle.h"
#include "engine/device/Preferences.h"
#include "engine/text/Text.h"
#include "support/UiTest.h"
#include "ui/components/InputEvents.h"
#include "ui/components/InputExtensions.h"
#include "ui/components/LoadingIndicators.h"
#include "ui/components/UiRotate.h"
#include "ui/core/GuiManager.h"
#include "ui/widgets/UiAssetBundleDownloader.h"
#include "ui/widgets/UiDropDown.h"
#include "ui/widgets/UiProgressBar.h"
#include "ui/widgets/UiSliderItem.h"
#include "ui/widgets/UiToggleItem.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::Text;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

class InputWidgetTest : public test::UiTest {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    // Each call makes a canvas of its own, so one test can show several widgets. The component may
    // sit on the root or below it, and frames run before it is handed out.
    template <class T>
    Ref<T> Show(std::string_view json) {
        const Ref<T> widget = Build(json, MakeCanvas())->GetComponentInChildren<T>();
        RunFrames();
        return widget;
    }

    // The panel is built inactive and without a canvas. StartDownloading switches it on, and it
    // goes off again when the work is done, which the tests use as the sign of completion.
    static Ref<UiAssetBundleDownloader> MakeDownloader() {
        return Build(R"({"active": false, "components": {"UiAssetBundleDownloader": {"_ProgressBar": "Bar"}},
        "children": [{"name": "Bar", "components": {"Text": {}, "UiProgressBar": {}}}]})")
            ->GetComponent<UiAssetBundleDownloader>();
    }

    /// Writes `name` and the event's values into mEvents.
    template <class... Values>
    void Watch(engine::Event<Values...>& event, std::string name = {}) {
        // The name is copied into the callback because the parameter is gone by the time the event
        // is raised.
        event.Add(
            {this, [this, name](const Values&... values) { mEvents.push_back(Concat(name, values...)); }});
    }

    std::vector<std::string> mEvents;
};

TEST_F(InputWidgetTest, AToggleNeverShowsAStateThatWasNotReported) {
    const auto toggle = Show<UiToggleItem>(R"({"transform": {"size": 200},
        "components": {"Image": {}, "Toggle": {}, "UiToggleItem": {"_OnGroup": ["On"], "_OffGroup": ["Off"]}},
        "children": [{"name": "On"}, {"name": "Off"}]})");
    Watch(toggle->_OnValueChange);
    Tap(toggle);
    // The report comes with a delay. A second tap within it is dropped, not queued: only one
    // "True" arrives and the toggle stays on.
    RunFor(0.2);
    EXPECT_THAT(mEvents, IsEmpty());
    Tap(toggle);
    RunFor(1);
    EXPECT_THAT(mEvents, ElementsAre("True"));

    // While clicks are blocked, a tap must change neither the value nor the two groups of objects;
    // otherwise the widget would show a state no listener heard of.
    GuiManager::TryBlockClicks(0.5F);
    Tap(toggle);
    RunFor(1);
    EXPECT_THAT(mEvents, ElementsAre("True"));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->_OnGroup[0]->IsActive());
    EXPECT_FALSE(toggle->_OffGroup[0]->IsActive());
}

TEST_F(InputWidgetTest, BothTogglesOfAGroupReportASwitch) {
    const auto toggles = Show<engine::ToggleGroup>(R"({"components": {"ToggleGroup": {}}, "children": [
        {"components": {"Toggle": {"group": "..", "isOn": true}, "UiToggleItem": {}}},
        {"transform": {"size": 200}, "components": {"Image": {}, "Toggle": {"group": ".."}, "UiToggleItem": {}}}]})")
                             ->GetComponentsInChildren<UiToggleItem>();
    Watch(toggles[0]->_OnValueChange, "first ");
    Watch(toggles[1]->_OnValueChange, "second ");
    Click(toggles[1]);
    // The toggle that loses the selection reports first.
    EXPECT_THAT(mEvents, ElementsAre("first False", "second True"));
}

TEST_F(InputWidgetTest, ASliderShowsItsStepAndRefusesStepsThatWouldNeverEnd) {
    const auto slider = Show<UiSliderItem>(R"({"transform": {"size": [400, 60]},
        "components": {"Image": {}, "Slider": {},
                       "UiSliderItem": {"_Slider": ".", "_ValueText": "Value", "_UseSteps": true, "_StepSize": 0.3}},
        "children": [{"name": "Value", "components": {"Text": {}}}]})");
    // The end of the range is added although 1 is no multiple of 0.3, so the full value can be
    // reached as a step.
    EXPECT_THAT(slider->_StepRange, ElementsAre(0, 0.3F, 0.6F, 0.9F, 1));
    // 50 pixels are 100 of the slider's 400 units, a quarter of its length past the middle: 0.75.
    // The slider keeps that value and only the label goes to the step, 0.6, and to its place, 0.6
    // * 400 = 240.
    Tap(PointOf(slider) + Vec2(50, 0));
    EXPECT_NEAR(slider->Value(), 0.75, 0.001);
    EXPECT_EQ(slider->_ValueText->GetText(), "0.6");
    EXPECT_FLOAT_EQ(slider->_ValueText->GetTransform()->LocalPosition().x, 240);

    // A step of zero or less never reaches the end, and 1e-30 is lost when added to a larger
    // float. With such a step, values pass through unchanged.
    for (const float step : {0.0F, -1.0F, 1e-30F}) {
        slider->ComputeStepRange(step);
        EXPECT_EQ(slider->GetStepValue(0.75F), 0.75F);
    }
}

TEST_F(InputWidgetTest, ADropdownWithoutASelectionGetsItsDefaultOptionOnce) {
    // Shared by both dropdown classes: two options, a value of -1 for no selection, and the
    // object's own text as the caption.
    const std::string control =
        R"("Text": {}, "Dropdown": {"options": ["A", "B"], "value": -1, "captionText": "."})";
    const auto widget =
        Show<UiDropDown>(R"({"components": {"UiDropDown": {"_DefaultText": "Pick"}, )" + control + "}}");
    Watch(widget->OnSelectionChange);
    EXPECT_EQ(widget->GetComponent<Text>()->GetText(), "Pick");
    EXPECT_FALSE(widget->HasSelection());

    widget->AddOption("C", nullptr, true, 1);
    EXPECT_TRUE(widget->HasSelection());
    widget->SetSelected("unknown");
    widget->ResetToDefault();
    EXPECT_THAT(mEvents, ElementsAre("C", "C", "", "", "Pick"));
    // A, B, the added C and a single "Pick", even though the default was asked for again by the
    // reset.
    EXPECT_EQ(widget->options().size(), 4U);

    const auto screen = Show<UiDropDownMenu>(
        R"({"components": {"UiDropDownMenu": {"_DefaultText": "Pick"}, )" + control + "}}");
    EXPECT_EQ(screen->GetComponent<Text>()->GetText(), "Pick");
    EXPECT_EQ(screen->_DropDown->Options().back().text, "Pick");
    // The default is the last option and is shown as the caption, but it doesn't count as a
    // selection.
    EXPECT_EQ(screen->GetSelectedText(), "");
}

TEST_F(InputWidgetTest, AnInputItemValidatesAndDrivesItsButton) {
    const auto input = Show<UiInputItem>(R"({"components": {"InputField": {}, "EnterKeyEvent": {},
        "UiInputItem": {"_MinLength": 3, "_LinkedButton": "Send", "_ErrorText": "Error"}},
        "children": [{"name": "Send", "components": {"Button": {}, "UiItem": {"_Button": "."}}},
                     {"name": "Error", "components": {"Text": {}}}]})");
    Watch(input->GetComponent<EnterKeyEvent>()->OnEnter, "enter");
    EXPECT_FALSE(input->_LinkedButton->IsInteractive());
    // Typed text goes to whichever field has the focus, so the field must have it before TypeText.
    input->SetSelectedIfEmpty();
    RunFrames();
    TypeText(U"ab");
    PressKey(engine::KeyCode::Return);
    EXPECT_THAT(mEvents, ElementsAre("enter"));
    // Two letters are enough to enable the button, although the minimum is 3: the button follows
    // whether there is text, the error text whether it is valid.
    EXPECT_TRUE(input->_LinkedButton->IsInteractive());
    EXPECT_FALSE(input->IsValid());
    EXPECT_TRUE(input->_ErrorText->Owner()->IsActive());

    // 2.5 becomes three characters, just enough for _MinLength. The call with an empty optional
    // must not make the field invalid again.
    InputExtensions::SetText(*input, std::optional(2.5F));
    InputExtensions::SetText(*input, std::optional<int>());
    EXPECT_TRUE(input->IsValid());
    EXPECT_FALSE(input->_ErrorText->Owner()->IsActive());

    // The text stays the same; only the kind of content changes, and it is judged anew without an
    // edit.
    input->GetComponent<engine::InputField>()->SetContent(engine::InputContent::Email);
    EXPECT_FALSE(input->IsValid());
    input->SetText("asha@example.com");
    EXPECT_TRUE(input->IsValid());
}

TEST_F(InputWidgetTest, EveryDownloadBatchIsAnswered) {
    const auto panel = MakeDownloader();
    const auto report = [&](int downloaded, int failed) {
        mEvents.push_back(Format("{0}/{1} at {2:0.##}", downloaded, failed, panel->_ProgressBar->_Progress));
    };
    // The repeated name counts once, so three bundles remain: two load and one fails, which leaves
    // the bar at 2/3, or 0.67. The next calls come before a frame has run and are answered in
    // their own turn, even the empty one.
    panel->StartDownloading({"qzkeyboard", "missing", "ykkeyboard", "qzkeyboard"}, {this, report});
    panel->StartDownloading({"qzkeyboard"}, {this, report});
    panel->StartDownloading({}, {this, report});
    EXPECT_TRUE(panel->Owner()->IsActive());
    // Loading needs both real time and frames, so each attempt of the wait runs some frames
    // itself.
    ASSERT_TRUE(Await([&] {
        RunFrames();
        return mEvents.size() == 3;
    }));
    EXPECT_THAT(mEvents, ElementsAre("2/1 at 0.67", "1/0 at 1", "0/0 at 1"));
    EXPECT_FALSE(panel->Owner()->IsActive());
    // The missing bundle may have logged problems, which TearDown would otherwise reject.
    mLog.Clear();
}

TEST_F(InputWidgetTest, ADownloadedTextReplacesItsStoredCopyOrCountsAsFailed) {
    support::LoopbackServer server;
    Publish(server, {{"rules.txt", "new"}});
    engine::Preferences::SetString("rules.txt", "old");
    const auto panel = MakeDownloader();
    const auto report = [&](int downloaded, int failed) {
        mEvents.push_back(
            Format("{0}/{1} {2}", downloaded, failed, engine::Preferences::GetString("rules.txt")));
    };
    for (const char* served : {"damaged", "new"}) {
        // The address carries the hash of "new" in both rounds. The body "damaged" doesn't match
        // it, so the file counts as failed and the stored "old" remains; the second round delivers
        // the right body and replaces it.
        server.Serve("/rura/Android/rules.txt/" + engine::ContentHash("new"), {.body = served});
        panel->StartDownloading({"rules.txt"}, {this, report});
        ASSERT_TRUE(Await([&] { return RunUntil([&] { return !panel->Owner()->IsActive(); }, 0.1); }));
    }
    EXPECT_THAT(mEvents, ElementsAre("0/1 old", "1/0 new"));
}

TEST_F(InputWidgetTest, OnlyAQuickSecondClickIsADoubleClick) {
    const auto target = Show<DoubleClickEvent>(
        R"({"transform": {"size": 200}, "components": {"Image": {}, "DoubleClickEvent": {}}})");
    Watch(target->OnDoubleClick);
    Tap(target);
    RunFor(0.3);
    // Too late to complete a pair with the first tap, but it begins a new one, which the next tap
    // completes.
    Tap(target);
    EXPECT_THAT(mEvents, IsEmpty());
    Tap(target);
    EXPECT_EQ(mEvents.size(), 1U);
}

TEST_F(InputWidgetTest, PinchingInWidensTheCamerasView) {
    const auto camera = Build(R"({"components": {"Camera": {"size": 100}, "PinchZoom": {}}})")
                            ->GetComponent<engine::Camera>();
    // Without this the second finger, pointer 1, would not be taken into account.
    engine::Input::SetMultiTouchEnabled(true);
    Press({100, 400}, 0);
    Press({400, 400}, 1);
    // The fingers go from 300 apart to 200, so the view grows by 300/200, from 100 to 150.
    Move({300, 400}, 1);
    RunFrames(3);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 150);
}

TEST_F(InputWidgetTest, ARotatorTurnsTheShortWayAndStaysOnItsAxis) {
    const auto rotator = Show<UiRotate>(
        R"({"transform": {"rotation": 10}, "components": {"UiRotate": {"_RotationStep": [0, 0, 90]}}})");
    // Nothing may turn before the click; the loop below starts from the original 10 degrees.
    RunFor(1);
    rotator->OnClickRotateRight();
    // The component disables itself on arrival, which ends the loop. The angle may never rise on
    // the way from 10 to -80: a turn the long way round, or a jump where angles wrap at 0, would
    // break that.
    for (float last = 10; rotator->IsEnabled();) {
        RunFrames();
        const engine::Vec3 angles = rotator->GetTransform()->LocalRotation();
        ASSERT_EQ(Vec2(angles), Vec2(0));
        ASSERT_LE(angles.z, std::exchange(last, angles.z));
    }
    EXPECT_EQ(rotator->GetTransform()->LocalRotation().z, -80);
}

TEST_F(InputWidgetTest, ACircularLoaderFillsOverAndOver) {
    const auto ring = Show<engine::Image>(
        R"({"components": {"Image": {}, "CircularLoader": {"_Image": ".", "_Time": 2}}})");
    // With a _Time of 2, each 0.8 seconds add 0.4. The third step would give 1.2 and so shows 0.2
    // of the next round.
    for (const float fill : {0.4F, 0.8F, 0.2F}) {
        RunFor(0.8);
        EXPECT_NEAR(ring->FillAmount(), fill, 0.06);
    }
}

TEST_F(InputWidgetTest, LoadingDotsCycleAndKeepACentredLabelsWidth) {
    const auto dots = Show<LoadingTextAnimComponent>(
        R"({"components": {"Text": {"text": "Wait"}, "LoadingTextAnimComponent": {}}})");
    const Ref<Text> label = dots->GetComponent<Text>();
    std::vector<float> widths;
    for (int step = 0; step < 7; ++step) {
        // The first four steps run in plain mode, the last three in centred mode, switched while
        // the animation is running.
        dots->_KeepCentered = step >= 4;
        // The old text is captured once, when the condition is created, so the wait ends at the
        // first change.
        ASSERT_TRUE(RunUntil([&, before = label->GetText()] { return label->GetText() != before; }, 0.5));
        // Cuts off "Wait", leaving only the dots.
        mEvents.push_back(label->GetText().substr(4));
        widths.push_back(label->PreferredWidth());
    }
    // Centred mode always writes three dots and makes the surplus ones transparent, so the label
    // doesn't shift. It also goes from three dots straight to one, where plain mode passes through
    // none.
    EXPECT_THAT(mEvents,
                ElementsAre("..", "...", "", ".", "..<alpha=#00>.", "...", ".<alpha=#00>.<alpha=#00>."));
    // widths[1] belongs to "Wait...", the full three dots, and every centred label must be as
    // wide.
    EXPECT_THAT(std::span(widths).subspan(4), testing::Each(testing::FloatNear(widths[1], 0.01F)));
}

}  // namespace
}  // namespace QuivaneGames
