/*
 * Tests the date and time picker through its public call and its on-screen buttons. Open shows a
 * picker and waits for it, the callbacks add to mAnswers what the picker reports, and the tests
 * compare that with the time on display. A separate fixture covers the case where the picker's
 * bundle cannot be loaded.
 */
#include "ui/datetime/DateTimePicker.h"

#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/controls/Button.h"
#include "engine/text/Text.h"
#include "support/UiTest.h"
#include "ui/core/UiItem.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiLoadingCursor.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::Scene;
using testing::ElementsAre;
using testing::IsEmpty;

class DateTimePickerTest : public test::UiTest {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    void Open(DateTime start) {
        const auto picked = [this](DateTime time, const std::any& data) {
            // The literal "data" is stored in the std::any as const char*, so the cast must name
            // exactly that type; std::string would throw.
            mAnswers.push_back(time.ToString("yyyy-MM-dd HH:mm ") + std::any_cast<const char*>(data));
        };
        DateTimePicker::ShowUI(start, {this, picked},
                               {this, [this](const std::any&) { mAnswers.push_back("none"); }}, "data");
        AwaitPicker();
    }

    void AwaitPicker() {
        // The loading cursor goes away once loading has ended; the half second after it gives the
        // picker time to open before the tests tap on it.
        ASSERT_TRUE(Await([] { return !UiLoadingCursor::IsActive(); }));
        RunFor(0.5);
        mPicker = Scene::FindFirst<DateTimePicker>();
    }

    void Choose(const std::string& path) {
        Click(Scene::Find(path));
        RunFor(0.3);
    }

    /// The cells of the month on display.
    std::vector<Ref<DateTimePickerItem>> Days() const {
        auto cells = mPicker->_Grid->GetComponentsInChildren<DateTimePickerItem>();
        EXPECT_EQ(cells.size(), 42U);
        // The grid has 42 cells, 6 weeks of 7 days, and those outside the month cannot be pressed.
        // Without them, index 14 is the 15th, and the first cell's sibling index is the number of
        // blanks before the 1st.
        std::erase_if(cells, [](const auto& cell) { return !cell->_Button->IsInteractable(); });
        return cells;
    }

    std::string ShownTime() const {
        return Concat(mPicker->_Hours->GetText(), ":", mPicker->_Minutes->GetText(), " ",
                      mPicker->_AmPm->GetText());
    }

    Ref<DateTimePicker> mPicker;
    std::vector<std::string> mAnswers;
};

TEST_F(DateTimePickerTest, TheTimeReturnedIsTheTimeShown) {
    // The cases cover both halves of the day and their edges: noon is shown as 12 PM, midnight as
    // 0 AM and not 12.
    const std::vector<std::tuple<int, std::string, std::string>> cases{{15, "3:30 PM", "15:30"},
                                                                       {12, "12:30 PM", "12:30"},
                                                                       {0, "0:30 AM", "00:30"},
                                                                       {9, "9:30 AM", "09:30"}};
    for (const auto& [hour, shown, returned] : cases) {
        Open({2026, 2, 10, hour, 30});
        EXPECT_EQ(ShownTime(), shown);
        EXPECT_FALSE(mPicker->_BtnOkay->IsInteractive());
        EXPECT_EQ(Days().front()->GetTransform()->SiblingIndex(), 0) << "February 2026 begins on a Sunday";
        Tap(Days().at(14));
        Choose("Ok");
        // The exchange empties mAnswers, so that the next case starts without this answer.
        EXPECT_THAT(std::exchange(mAnswers, {}), ElementsAre("2026-02-15 " + returned + " data"));
        EXPECT_FALSE(mPicker);
    }
}

TEST_F(DateTimePickerTest, AnotherMonthNeedsANewDayAndKeepsTheTimeThatWasSet) {
    Open({2024, 1, 31, 10, 0});
    // The controls stop at their ends: hours go from 10 to 11 and stay there, minutes stay at 0
    // and then go to 1, and AmPm turns 11:01 AM into PM.
    for (const char* button : {"Hours/Plus", "Hours/Plus", "Minutes/Minus", "Minutes/Plus", "AmPm", "Next"}) {
        Choose(button);
    }
    EXPECT_EQ(ShownTime(), "11:01 PM");
    EXPECT_EQ(Days().size(), 29U);
    // February 2024 begins on a Thursday, so four cells, Sunday to Wednesday, come before it.
    EXPECT_EQ(Days().front()->GetTransform()->SiblingIndex(), 4);

    // The 31st does not exist in February, so no day is chosen now. Changing the time must not
    // make up for that: Ok gives no answer until a day is tapped.
    Choose("Minutes/Plus");
    Choose("Ok");
    EXPECT_THAT(mAnswers, IsEmpty());
    Tap(Days().back());
    RunFor(0.3);
    EXPECT_EQ(mPicker->_SelectedDate->GetText(), "Thursday, Feb 29");
    SaveScreenshot("date-time-picker");
    Choose("Ok");
    EXPECT_THAT(mAnswers, ElementsAre("2024-02-29 23:02 data"));
}

TEST_F(DateTimePickerTest, TheBackKeyCancels) {
    Open({2026, 2, 10});
    PressKey(engine::KeyCode::Escape);
    RunFor(1);
    EXPECT_THAT(mAnswers, ElementsAre("none"));
    EXPECT_FALSE(mPicker);
}

TEST_F(DateTimePickerTest, TheCallbackCanOpenTheNextPicker) {
    const auto askForTheEnd = [this](const std::any&) {
        DateTimePicker::ShowUI({2026, 3, 1}, {this, [this](DateTime end, const std::any&) {
                                                  mAnswers.push_back(end.ToString("yyyy-MM-dd"));
                                              }});
    };
    // The second picker is requested from the first one's cancel callback, while the first is
    // still being dismissed.
    DateTimePicker::ShowUI({2026, 2, 10}, {}, {this, askForTheEnd});
    AwaitPicker();
    Choose("Cancel");
    AwaitPicker();
    // Index 4 is the 5th of March, which shows that this tap reached the second picker.
    Tap(Days().at(4));
    Choose("Ok");
    EXPECT_THAT(mAnswers, ElementsAre("2026-03-05"));
}

// Has no SetUp that calls Start, because the bundle must be removed from the copied content before
// the services start.
class MissingPickerTest : public test::UiTest {};

TEST_F(MissingPickerTest, ADialogTakesItsPlace) {
    remove(CopyBundles() / "datetimepicker");
    Start();
    DateTimePicker::ShowUI({2026, 2, 10}, {});
    ASSERT_TRUE(RunUntil([] { return !UiLoadingCursor::IsActive(); }));
    std::vector<std::string> texts;
    for (const auto& text : Scene::FindFirst<UiDialogBox>()->GetComponentsInChildren<engine::Text>()) {
        texts.push_back(text->GetText());
    }
    EXPECT_THAT(texts, testing::Contains("Failed to load : datetimepicker/PfUiDateTimePicker"));
}

}  // namespace
}  // namespace QuivaneGames
