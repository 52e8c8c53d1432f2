/*
 * Opens dialogs, toasts, the loading screen, the cursor and the input blocker, and checks how they
 * answer, time out and share the screen. Ask opens a dialog and records its answers in mAnswers,
 * while TapGetsThrough puts a button under the overlays and tells whether a click reaches it. Most
 * checks hang on timing, so the waits are chosen to fall just before or just after a fade or a
 * timeout. TearDown expects an empty log from each test.
 */
#include "engine/canvas/Canvas.h"
#include "engine/text/Text.h"
#include "support/UiTest.h"
#include "ui/localization/Localization.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiInputBlocker.h"
#include "ui/overlays/UiLoadingCursor.h"
#include "ui/overlays/UiLoadingScreen.h"
#include "ui/overlays/UiToast.h"
#include "ui/widgets/UiProgressBar.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::Scene;
using testing::ElementsAre;
using testing::IsEmpty;

class OverlayTest : public test::UiTest {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    /// A box that has come to rest and writes its answers into mAnswers.
    Ref<UiDialogBox> Ask(DialogBoxType type, const std::string& prefix = "") {
        const auto box = UiDialogBox::Show("Really?", DialogBoxHeaderType::WARNING, type);
        // All six events are hooked, whatever the type, so an answer from the wrong button would
        // show up in the list.
        for (const auto& [event, name] : {std::pair{&box->OnYes, "Yes"},
                                          {&box->OnNo, "No"},
                                          {&box->OnOk, "Ok"},
                                          {&box->OnCancel, "Cancel"},
                                          {&box->OnClose, "Close"},
                                          {&box->OnOkay, "Okay"}}) {
            // The text is built into the capture, since the callback runs long after the loop
            // variables are gone.
            event->Add({this, [this, answer = prefix + name] { mAnswers.push_back(answer); }});
        }
        RunFor(0.5);
        return box;
    }

    /// Whether a tap in the middle of the screen gets through to what lies under the overlays.
    bool TapGetsThrough() {
        const auto canvas = MakeCanvas();
        const auto button = Build(R"({"transform": {"size": [300, 300]},
            "components": {"Image": {}, "Button": {}, "UiItem": {"_InvokeDelay": 0}}})",
                                  canvas);
        bool clicked = false;
        button->GetComponent<UiItem>()->_OnClick.Add({this, [&](const auto&) { clicked = true; }});
        Click(button);
        // The canvas goes before the return: its callback holds a reference to the local flag, and
        // a leftover button would lie in the way of later taps.
        engine::DestroyNow(canvas->Owner());
        return clicked;
    }

    std::vector<std::string> mAnswers;
};

TEST_F(OverlayTest, EachDialogShowsItsButtonsAndAnswersTapAndBackKey) {
    struct Case {
        DialogBoxType type;
        std::vector<std::string> buttons;
    };
    // The buttons are listed in the order they appear. The last is the one tapped and the first is
    // the one the back key answers with, so YES_NO gives "Yes" and then "No".
    for (const auto& [type, buttons] :
         {Case{DialogBoxType::YES_NO, {"No", "Yes"}}, Case{DialogBoxType::OK_CANCEL, {"Cancel", "Ok"}},
          Case{DialogBoxType::CLOSE, {"Close"}}, Case{DialogBoxType::OKAY, {"Okay"}}}) {
        auto box = Ask(type);
        std::vector<std::string> shown;
        for (const auto& button : Scene::Find("Buttons")->GetComponentsInChildren<UiItem>()) {
            shown.push_back(button->Name());
        }
        EXPECT_EQ(shown, buttons);
        EXPECT_EQ(box->Find("Header")->GetText(), "Warning!");
        Click(box->Find(buttons.back()));
        RunFor(0.5);
        EXPECT_FALSE(box);

        box = Ask(type);
        PressKey(engine::KeyCode::Escape);
        RunFor(0.5);
        EXPECT_FALSE(box);
        // Exchanging the list with an empty one clears it for the next type.
        EXPECT_THAT(std::exchange(mAnswers, {}), ElementsAre(buttons.back(), buttons.front()));
    }
}

TEST_F(OverlayTest, ADialogIsAnsweredOnlyOnceUnlessItStays) {
    const auto box = Ask(DialogBoxType::YES_NO);
    // With _AutoHide off the first answer leaves the box open for another one.
    box->_AutoHide = false;
    Click(box->pBtnNo());
    box->_AutoHide = true;
    Click(box->pBtnYes());
    // The box is still fading out here. That is needed for the next click to test anything: it
    // comes from a visible box that has already been answered.
    ASSERT_TRUE(box->IsVisible());
    box->pBtnYes()->PerformClick();

    EXPECT_THAT(mAnswers, ElementsAre("No", "Yes"));
}

TEST_F(OverlayTest, TheLaterDialogLiesOnTopAndABackActionClosesOnlyIt) {
    const auto lower = Ask(DialogBoxType::OKAY, "lower ");
    const auto upper = Ask(DialogBoxType::OKAY, "upper ");
    EXPECT_GT(upper->GetComponent<engine::Canvas>()->SortingOrder(),
              lower->GetComponent<engine::Canvas>()->SortingOrder());

    UiBase::BackButtonPressed = true;  // The host's back action stays set for more than a frame.
    RunFrames(2);
    UiBase::BackButtonPressed = false;
    RunFor(0.5);

    EXPECT_THAT(mAnswers, ElementsAre("upper Okay"));
    // The back action was set for two frames, so a box that reacted to the flag in each frame
    // would have closed the lower one as well.
    EXPECT_EQ(UiBase::pExclusiveItem(), lower);
}

TEST_F(OverlayTest, ButtonsKeepTheLabelsTheyAreGiven) {
    const auto box = UiDialogBox::ShowKey("loading", "error", DialogBoxType::YES_NO);
    box->SetButtonText("cancel", "", "", "off");
    RunFor(0.5);
    // The type changes after the labels were set, and the labels must survive it.
    box->SetDBType(DialogBoxType::OKAY);
    RunFrames(2);
    EXPECT_EQ(box->pBtnNo()->GetText(), "Cancel");
    EXPECT_EQ(box->pBtnYes()->GetText(), "Yes");
    EXPECT_EQ(box->pBtnOkay()->GetText(), Localization::Get("off"));
}

TEST_F(OverlayTest, ADialogWithoutButtonsCannotBeDismissed) {
    const auto box = Ask(DialogBoxType::NONE);
    PressKey(engine::KeyCode::Escape);
    // The box also keeps taps from what lies beneath, although it has no button to answer with.
    EXPECT_FALSE(TapGetsThrough());
    RunFor(0.5);
    EXPECT_TRUE(box);

    // With a delay SetDBType gives back a routine, and the change happens only if that routine is
    // started. The wait of 1.1 s goes just past its one second.
    box->StartRoutine(box->SetDBType(DialogBoxType::CLOSE, 1));
    RunFor(1.1);
    PressKey(engine::KeyCode::Escape);
    FinishClick();
    EXPECT_THAT(mAnswers, ElementsAre("Close"));
}

TEST_F(OverlayTest, ANewToastReplacesTheOldAndRestartsItsTime) {
    const auto toast = Instantiate("PfUiToast")->GetComponent<UiToast>();
    RunFrames(2);
    EXPECT_FALSE(toast->IsVisible());

    Bound<SigShowToast>().Dispatch("first", false, ToastLength::Long);
    RunFor(1);
    // Unlike a dialog, a toast lets taps through.
    EXPECT_TRUE(TapGetsThrough());
    // With true as the second argument the text is a key, so "cancel" is shown as "Cancel".
    Bound<SigShowToast>().Dispatch("cancel", true, ToastLength::Short);
    // The short time counts from the second toast: after 1.9 s it is still fully up, and 0.5 s
    // later it has faded out.
    RunFor(1.9);
    EXPECT_EQ(toast->_Text->GetText(), "Cancel");
    EXPECT_FALSE(toast->IsHiding());
    RunFor(0.5);
    EXPECT_FALSE(toast->IsVisible());
}

TEST_F(OverlayTest, AToastThatArrivesDuringTheFadeOutIsNotLost) {
    const auto toast = Instantiate("PfUiToast")->GetComponent<UiToast>();
    Bound<SigShowToast>().Dispatch("first", false, ToastLength::Short);
    RunFor(1);
    Bound<SigHideToast>().Dispatch();
    RunFrames();
    // The second toast must arrive in the middle of the fade, so the test stops here if the fade
    // has not begun or is already over.
    ASSERT_TRUE(toast->IsHiding());

    Bound<SigShowToast>().Dispatch("second", false, ToastLength::Short);
    RunFor(1);
    // The end of the old fade must not hide the new toast.
    EXPECT_TRUE(toast->IsVisible());
}

TEST_F(OverlayTest, TheLoadingScreenCreepsWaitsAndFinishesOnRequest) {
    const auto screen = Instantiate("PfUiLoadingScreen")->GetComponent<UiLoadingScreen>();
    int completions = 0;
    screen->_OnLoadingComplete.Add({this, [&] { ++completions; }});
    screen->SetProgress(0.456F);
    // Progress does not go backwards, so 0.4 is ignored. The label cuts off the fraction: 45.6 is
    // shown as 45%.
    screen->SetProgress(0.4F);
    screen->PauseAutoUpdate(true);
    RunFor(2);
    EXPECT_EQ(screen->_ProgressBar->GetText(), "45%");

    screen->PauseAutoUpdate(false);
    // The screen has to live through a change of scene and go on creeping.
    Scene::Open("next", {});
    RunFor(30);
    // Left alone, the bar stops at 90%; the rest is kept for the request to finish.
    EXPECT_EQ(screen->_ProgressBar->GetText(), "90%");

    screen->DestroySelf();
    // DestroySelf does not remove the screen at once, so the test waits up to half a second for
    // the reference to turn false.
    EXPECT_TRUE(RunUntil([&] { return !screen; }, 0.5));
    EXPECT_EQ(completions, 1);
}

TEST_F(OverlayTest, TheCursorCountsItsUsersAndNeverGoesBelowZero) {
    // The count goes 0, 1, 2, 1, 0, 0, 1. Had the extra hide taken it to -1, the last show would
    // only bring it back to 0 and the cursor would stay hidden.
    for (const auto& [show, active] : {std::pair{false, false},
                                       {true, true},
                                       {true, true},
                                       {false, true},
                                       {false, false},
                                       {false, false},
                                       {true, true}}) {
        UiLoadingCursor::Show(show);
        EXPECT_EQ(UiLoadingCursor::IsActive(), active);
        EXPECT_EQ(TapGetsThrough(), !active);
    }
    UiLoadingCursor::ShowProgress(true);
    UiLoadingCursor::SetProgress(0.456F);
    EXPECT_EQ(At<UiItem>("PfUiLoadingCursor/Bar")->GetText(), "45%");

    // The loop ends with one user still counted, so the cursor is up while the dialog is tapped.
    Click(Ask(DialogBoxType::OKAY)->pBtnOkay());
    EXPECT_THAT(mAnswers, ElementsAre("Okay")) << "a dialog must be usable while the cursor is up";
}

TEST_F(OverlayTest, ASecondTimedBlockReplacesTheTimeOfTheFirst) {
    UiInputBlocker::BlockInput(5);
    EXPECT_FALSE(TapGetsThrough());
    // The new second replaces the five, neither added to them nor ignored: input is still blocked
    // after 0.9 s and free after 1.1 s.
    UiInputBlocker::BlockInput(1);
    RunFor(0.9);
    EXPECT_TRUE(UiInputBlocker::IsVisible());
    RunFor(0.2);
    EXPECT_TRUE(TapGetsThrough());
}

TEST_F(OverlayTest, MessagesFitTheirCardsInEveryLanguage) {
    const auto backdrop = Instantiate("PfUiLoadingScreen");
    RunFor(4);
    SaveScreenshot("loading");
    // The loading screen is switched off after its picture so that it does not cover the later
    // ones.
    backdrop->SetActive(false);
    Instantiate("PfUiToast");
    for (const Language language :
         {Language::English, Language::Hindi, Language::Kannada, Language::Telugu}) {
        UseLanguage(language);
        const std::string sentence = Localization::Get("audio_load_error");
        // The sentence is doubled to force the dialog's message onto more lines.
        const auto box = UiDialogBox::Show(sentence + " " + sentence, DialogBoxHeaderType::ERROR,
                                           DialogBoxType::OK_CANCEL);
        // In the other languages the header must differ from the English one, which shows that it
        // was translated.
        EXPECT_EQ(box->Find("Header")->GetText() == "Error!", language == Language::English);
        Bound<SigShowToast>().Dispatch(sentence, false, ToastLength::Short);
        RunFor(0.5);
        SaveScreenshot(Concat("dialog-", language));

        for (const char* path : {"Card/Message", "PfUiToast/Panel/Message"}) {
            const auto text = At<engine::Text>(path);
            // The text's box must be at least as high as the text needs, with one unit allowed for
            // rounding.
            EXPECT_GE(text->GetTransform()->Size().y + 1, text->Measure(engine::kVertical).preferred) << path;
        }
        box->Hide();
        UiLoadingCursor::Show(true);
        RunFor(3);
        SaveScreenshot(Concat("cursor-", language));
        // Each show is paired with a hide, because the cursor counts its users and would otherwise
        // stay up for the next language.
        UiLoadingCursor::Show(false);
    }
}

}  // namespace
}  // namespace QuivaneGames
