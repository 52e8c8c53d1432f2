/*
 * Types on the two on-screen keyboards by tapping their keys and checks the text that arrives in
 * the fields, as well as when the keyboards open, move to another field and close. KeyboardTest
 * builds fields and presses keys; one derived fixture is for QzKeyboard, which is loaded when a
 * field is first tapped, and the other for YKKeyboard, which is instantiated up front and driven
 * by signals. Since keys are found by name in the scene, a keyboard has to be up before Type or
 * Hold is called.
 */
#include "engine/canvas/Screen.h"
#include "engine/text/Text.h"
#include "support/UiTest.h"
#include "ui/keyboard/QzKeyboard.h"
#include "ui/keyboard/QzKeyboardInputField.h"
#include "ui/keyboard/YKInputField.h"
#include "ui/keyboard/YKKeyboard.h"
#include "ui/notifications/NotificationController.h"

namespace QuivaneGames {
namespace {

using engine::InputField;
using engine::Ref;
using engine::Scene;
using testing::ElementsAre;
using testing::IsEmpty;

class KeyboardTest : public test::UiTest {
protected:
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    /// `components` are those of the field's object, beside its background.
    Ref<InputField> AddField(int y, const std::string& components) {
        // The passed components are pasted into the JSON object after Image, so they must be plain
        // members without outer braces. The child named Label is the one that the "label" property
        // of the callers refers to.
        const auto object = Build(Concat(R"({"transform": {"size": [900, 130], "position": [0, )", y, R"(]},
            "components": {"Image": {"sprite": "builtin/Round", "color": "#332887"}, )",
                                         components, R"(},
            "children": [{"name": "Label", "transform": {"inset": [36, 0, 36, 0]},
                          "components": {"Text": {"alignment": "MiddleLeft", "fontSize": 54}}}]})"),
                                  mCanvas);
        RunFrames();
        return object->GetComponent<InputField>();
    }

    /// Taps the keys whose objects have these names.
    void Type(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            // Each key is looked up just before its tap, so a list may name keys of a section that
            // an earlier "Switch" in it brings up.
            Tap(Scene::Find(key));
            RunFrames(2);
        }
    }

    void Hold(const char* key, int frames) {
        // Taken once, so that the release lands where the press did even if the key moves
        // meanwhile.
        const engine::Vec2 point = PointOf(Scene::Find(key));
        Press(point);
        RunFrames(frames);
        Release(point);
        RunFor(0.3);
    }

    // Made together with the fixture, before the derived classes call Start.
    Ref<engine::Transform> mCanvas = MakeCanvas();
};

class QzKeyboardTest : public KeyboardTest {
protected:
    void SetUp() override {
        Start();
        Build(R"({"transform": {"anchor": "stretch"},
                  "components": {"Image": {"color": "#120E33"}, "QzKeyboardFocusController": {}}})",
              mCanvas);
        mField = AddQzField(300);
    }

    Ref<InputField> AddQzField(int y) {
        return AddField(y, R"("QzInputField": {"label": "Label"}, "QzKeyboardInputField": {})");
    }

    void Open() {
        Tap(mField);
        // The first tap starts a load that takes real time; later ones find the instance and pass
        // at once. The half second afterwards lets the keyboard slide into place before its keys
        // are tapped.
        ASSERT_TRUE(Await([] { return static_cast<bool>(QzKeyboard::instace); }));
        RunFor(0.5);
    }

    // Dereferences the instance, so it may be called only once a keyboard has been loaded.
    static bool IsUp() { return QzKeyboard::instace->Owner()->IsActive(); }

    Ref<InputField> mField;
};

TEST_F(QzKeyboardTest, TypesWithOneShotCapsAndSectionsUntilReturn) {
    std::vector<std::string> ends;
    mField->EditEnded().Add({this, [&](const std::string& text) { ends.push_back(text); }});
    Open();
    // The platform's own text input must stay off while this keyboard serves the field.
    EXPECT_FALSE(engine::Input::IsTextInputActive());
    Type({"Caps"});
    SaveScreenshot("qz-keyboard-letters");
    // Caps makes only the "h" large, and Backspace takes the "x" away. The second Caps is followed
    // by a change of section and is dropped by it, as the "k" further down comes out small.
    Type({"h", "i", "x", "Backspace", "Space", "Caps", "Switch", "₹", "5"});
    SaveScreenshot("qz-keyboard-digits");
    Type({"Switch", "k", "Return"});
    RunFor(0.5);
    EXPECT_THAT(ends, ElementsAre("Hi ₹5k"));
    EXPECT_FALSE(IsUp());
    EXPECT_FALSE(mField->IsCaretShown());

    mField->EditEnded().Clear();
    // In this mode Return adds a line break and leaves the keyboard open; above it ended the edit.
    mField->SetLineType(engine::LineType::MultiLineNewline);
    mField->SetText("");
    Open();
    Type({"a", "Return", "b"});
    EXPECT_EQ(mField->GetText(), "a\nb");
}

TEST_F(QzKeyboardTest, AHeldKeyRepeatsButQuickTapsDoNot) {
    mField->SetText(std::string(20, 'x'));
    Open();
    mField->MoveCaretToEnd();
    Type({"Backspace", "Backspace"});
    // 20 letters less two taps are 18. Twelve frames are too short for repeating, so the hold
    // deletes one, leaving 17; the 31 frames that follow delete about six.
    Hold("Backspace", 12);
    EXPECT_EQ(mField->GetText().size(), 17U);
    Hold("Backspace", 31);
    EXPECT_NEAR(mField->GetText().size(), 11, 1);
}

TEST_F(QzKeyboardTest, FollowsTheFieldThatIsTappedEvenWhileSlidingOut) {
    const Ref<InputField> second = AddQzField(600);
    Open();
    Tap(second);
    Type({"a"});
    EXPECT_FALSE(mField->IsCaretShown());

    // A tap beside the field and keyboard sends it away. The flag changes at once although it is
    // still sliding, and the next tap comes during that slide and must turn it round.
    Tap(engine::Vec2(5, 950));
    EXPECT_FALSE(QzKeyboard::instace->isKeyboardVisible);
    Tap(mField);
    RunFor(1);
    ASSERT_TRUE(IsUp());
    Type({"b"});
    EXPECT_EQ(second->GetText(), "a");
    EXPECT_EQ(mField->GetText(), "b");

    // Only the field being typed into takes the keyboard away with it.
    second->Owner()->SetActive(false);
    RunFor(1);
    ASSERT_TRUE(IsUp());
    Type({"c"});
    EXPECT_EQ(mField->GetText(), "bc");
    mField->Owner()->SetActive(false);
    RunFor(1);
    EXPECT_FALSE(IsUp());
}

TEST_F(QzKeyboardTest, TwoFieldsTappedDuringTheLoadLeaveOneKeyboard) {
    const Ref<InputField> second = AddQzField(600);
    // Both fields are pressed without a frame between them, so the second asks for the keyboard
    // while the first load is still running. One keyboard must remain, and it types into the field
    // pressed last.
    for (const Ref<InputField>& field : {mField, second}) {
        field->GetComponent<QzKeyboardInputField>()->OnPointerDown({});
    }
    ASSERT_TRUE(Await([] { return static_cast<bool>(QzKeyboard::instace); }));
    RunFor(0.5);
    EXPECT_EQ(Scene::FindAll<QzKeyboard>(true).size(), 1U);
    Type({"a"});
    EXPECT_EQ(second->GetText(), "a");
}

TEST_F(QzKeyboardTest, TakesHalfOfAScreenOnItsSideEachTime) {
    SetDisplay({.width = 1200, .height = 960, .orientation = engine::ScreenOrientation::LandscapeLeft});
    // The second round makes sure the place is worked out again on reopening. The panel covers the
    // right half: from 600 to 1200.
    for (int opening = 0; opening < 2; ++opening) {
        Open();
        const engine::Rect place = engine::Screen::BoundsOf(*QzKeyboard::instace->panel);
        EXPECT_NEAR(place.x, 600, 0.1);
        EXPECT_NEAR(place.width, 600, 0.1);
        SaveScreenshot("qz-keyboard-landscape");
        QzKeyboard::instace->HideKeyboard();
    }
}

TEST_F(QzKeyboardTest, AKeyboardThatFailsToLoadIsLoggedAndTriedAgain) {
    std::string& path = mField->GetComponent<QzKeyboardInputField>()->assetBundlePath;
    // Puts a path in place that leads nowhere and keeps the real one for the second attempt.
    const std::string shipped = std::exchange(path, "qzkeyboard/Missing");
    Tap(mField);
    ASSERT_TRUE(Await([&] { return mLog.Contains("Could not load the keyboard"); }));
    // The failure is expected here; left in the log it would fail TearDown.
    mLog.Clear();
    path = shipped;
    Open();
}

class YKKeyboardTest : public KeyboardTest {
protected:
    // Called by each test, not by SetUp, because one of them needs the signals left unbound.
    void StartKeyboard(bool bound = true) {
        Start([bound](test::TestBindings& bindings) {
            if (bound) {
                bindings.BindSignals<SigShowKeyboard, SigHideKeyboard, SigOnShiftKeyPress, SigOnNumKeyPress,
                                     SigOnSpecialKeyPress, SigOnShowKeyboard, SigOnKeyPress>();
            }
        });
        Instantiate("ykkeyboard/PfUiYKKeyboard");
        RunFrames();
    }

    Ref<YKInputField> AddYKField(int y, const std::string& type = "Standard") {
        return AddField(y,
                        R"("YKInputField": {"label": "Label"}, "UiYKInputFieldItem": {"_keyboardType": ")" +
                            type + "\"}")
            .As<YKInputField>();
    }
};

TEST_F(YKKeyboardTest, ShiftGivesOneCapitalOrLocksAndSwitchesToSignsAmongDigits) {
    StartKeyboard();
    // Its panel's Shift key goes on listening after the keyboard has moved on.
    Tap(AddYKField(600, "Alphabet"));
    const Ref<YKInputField> field = AddYKField(300);
    Tap(field);
    EXPECT_FALSE(engine::Input::IsTextInputActive());
    // Holding Shift locks capitals, while a tap gives a single one. So "o" and "k" come out large,
    // and the following tap only releases the lock: "a" is small.
    Hold("Shift", 20);
    Type({"o", "k", "Shift", "a", "y", "backspace", "space"});
    SaveScreenshot("yk-keyboard-letters");
    Type({"Switch", "5"});
    // The label names what the key leads to, not what is showing: "#!." among the digits and "123"
    // among the signs.
    EXPECT_EQ(At<engine::Text>("Shift/Label")->GetText(), "#!.");
    Type({"Shift", "%", "Stop"});
    EXPECT_EQ(At<engine::Text>("Shift/Label")->GetText(), "123");
    SaveScreenshot("yk-keyboard-signs");
    Type({"Switch", "z", "Shift", "z", "z", "Done"});
    EXPECT_EQ(field->GetText(), "OKa 5%.zZz");
    EXPECT_FALSE(YKKeyboard::_IsKeyboardOpen);

    field->SetText("");
    Tap(field);
    // In an empty field the first letter is large without Shift.
    Type({"h", "i"});
    EXPECT_EQ(field->GetText(), "Hi");
}

TEST_F(YKKeyboardTest, TellsAFieldThatItIsCoveredOrLeftAndClosesWithIt) {
    StartKeyboard();
    const Ref<YKInputField> high = AddYKField(300);
    const Ref<YKInputField> low = AddYKField(-700, "Num");
    std::vector<std::string> events;
    for (const auto& [field, name] : {std::pair{high, "high"}, {low, "low"}}) {
        // The name is copied because the loop variable is gone when the event is raised; the list
        // outlives the loop and is taken by reference.
        field->OnYKInputFieldOverlapped.Add(
            {this, [&, name = name] { events.push_back(Concat(name, " covered")); }});
        field->OnFocusRemove.Add({this, [&, name = name] { events.push_back(Concat(name, " left")); }});
    }
    Tap(low);
    RunFor(0.6);
    Type({"4", "0"});
    EXPECT_EQ(low->GetText(), "40");
    SaveScreenshot("yk-keyboard-numbers");
    Tap(high);
    RunFor(0.6);
    Type({"Done"});
    Tap(low);
    // Done follows the tap at once, without the 0.6 seconds given the first time, so the field is
    // left before it is reported as covered. The high field is never covered.
    Type({"Done"});
    RunFor(0.6);
    EXPECT_THAT(events, ElementsAre("low covered", "low left", "high left", "low left"));

    Tap(high);
    ASSERT_TRUE(YKKeyboard::_IsKeyboardOpen);
    // Destroying the field in use must take the keyboard with it.
    engine::DestroyNow(high->Owner());
    EXPECT_FALSE(YKKeyboard::pInstance->IsVisible());
}

TEST_F(YKKeyboardTest, SignalsThatNobodyBoundRaiseNothing) {
    StartKeyboard(false);
    const Ref<YKInputField> field = AddYKField(300);
    Tap(field);
    EXPECT_FALSE(YKKeyboard::_IsKeyboardOpen);

    // With no signal to open it, the keyboard is shown by a direct call. Its keys, and a
    // controller created in the same state, must then cope with signals that nobody bound.
    YKKeyboard::pInstance->ShowKeyboard(field, KeyboardType::Standard, engine::Alignment::LowerCenter);
    Make<NotificationController>();
    RunFrames();
    Type({"a", "Shift", "Switch", "Done"});
    EXPECT_EQ(field->GetText(), "A");
    // Clearing the scene here runs the objects' own clean-up before the check, so exceptions
    // raised there are caught too.
    Scene::Clear();
    EXPECT_THAT(mLog.Texts(engine::LogKind::Exception), IsEmpty());
    // Only exceptions are ruled out above; other entries are dropped so that TearDown passes.
    mLog.Clear();
}

}  // namespace
}  // namespace QuivaneGames
