/*
 * Sends notifications through a signal and reads the banner's text from the scene to see what is
 * shown and in what order. The fixture binds the signals, makes the controller and then watches
 * the object named "Message"; a test sends a batch and lets Following collect the texts until the
 * screen is clear. TearDown expects an empty log, so a test that provokes a problem must check and
 * clear it itself.
 */
#include "engine/canvas/Screen.h"
#include "engine/text/Text.h"
#include "support/UiTest.h"
#include "ui/core/UiItem.h"
#include "ui/notifications/NotificationController.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::Scene;
using testing::ElementsAre;
using testing::IsEmpty;
using Action = NotificationHideAction;

class NotificationTest : public test::UiTest {
protected:
    void SetUp() override {
        // The signals are bound during start-up, before the controller that listens to them is
        // made.
        Start([](test::TestBindings& b) { b.BindSignals<SigOnGetNotification, SigClearAllNotfiication>(); });
        mController = Make<NotificationController>();
        RunFrames();
    }
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    void Send(const Notification& notification) { Bound<SigOnGetNotification>().Dispatch(notification); }

    static std::string OnScreen() {
        return Scene::Find("Message") ? At<engine::Text>("Message")->GetText() : "";
    }

    /// The messages that appear from now on, until the screen is clear.
    std::vector<std::string> Following() {
        std::vector<std::string> messages;
        EXPECT_TRUE(RunUntil([&] {
            // The list is empty on the first pass, so that is tested before its last entry is
            // read. A text is added just when it changes, so neighbours with the same text count
            // once, and the final empty text is taken off below.
            if (messages.empty() || messages.back() != OnScreen()) {
                messages.push_back(OnScreen());
            }
            return messages.back().empty();
        }));
        messages.pop_back();
        return messages;
    }

    Ref<NotificationController> mController;
};

TEST_F(NotificationTest, BannersFollowByPriorityAndThenInTheirOrder) {
    // "first" goes up at once because nothing else is showing, despite its 9. The rest wait and
    // come by rising number, 1, 1, 3, 5, with "a" before "b" because it was sent earlier.
    for (const auto& [message, priority] : {std::pair{"first", 9}, {"e", 5}, {"a", 1}, {"c", 3}, {"b", 1}}) {
        Send({.ID = message, .Message = message, .Priority = priority});
    }
    Send({.ID = "dropped", .Message = "d", .Priority = 4});
    // Part of an ID is enough: "drop" removes "dropped".
    mController->ClearNotificationListByID({"drop"});
    EXPECT_THAT(Following(), ElementsAre("first", "a", "b", "c", "e"));
}

TEST_F(NotificationTest, AnImmediateOneIsReallyTheNext) {
    for (const Action action : {Action::Timer, Action::Callback}) {
        Send({.ShowTime = 1000, .ActionType = action, .Message = "cut short"});
        // Priorities below zero would normally put these two ahead of the 7, so the order shows
        // that ShowImmediately beats the queue's sorting. Among themselves -2 still goes before
        // -1.
        Send({.Message = "waiting", .Priority = -1});
        Send({.Message = "urgent", .Priority = 7, .ShowImmediately = true});
        Send({.Message = "late", .Priority = -2});
        // The banner that is cut short needs these frames to go; otherwise Following would list it
        // first.
        RunFrames();
        EXPECT_THAT(Following(), ElementsAre("urgent", "late", "waiting"));
    }
}

TEST_F(NotificationTest, ARepeatedMessageHandsTheBannerToItsNewSender) {
    const Notification first{.ActionType = Action::Callback, .Message = "loading", .ShowLoader = true};
    const Notification second{.ActionType = Action::Callback, .Message = "loading"};
    Send(first);
    Send(second);
    // The banner now belongs to the second sender, so hiding it by the first ID has no effect.
    // Neither notification sets an ID, so this relies on each getting its own.
    mController->HideNotification(first.ID);
    RunFor(10);
    EXPECT_EQ(OnScreen(), "Loading…");
    SaveScreenshot("notification-loader");
    mController->HideNotification(second.ID);
    RunFrames();
    EXPECT_EQ(OnScreen(), "");

    Send({.Message = "twice"});
    Send({.Message = "twice"});
    EXPECT_THAT(Following(), ElementsAre("twice"));
}

TEST_F(NotificationTest, AButtonRunsItsCallbackAndEndsTheBanner) {
    for (const bool link : {false, true}) {
        int presses = 0;
        Send({.Type = link ? 1 : 2,
              .Position = NotificationPosition::LowerRight,
              .ActionType = Action::ButtonClick,
              .Message = "audio_load_error",
              .ButtonCallback = {this, [&] { ++presses; }},
              .IsLinkButton = link,
              .ShowBlockPanel = true,
              .ButtonTextColorIndex = link ? 1 : 99});
        // A banner that waits for its button must outlast this time.
        RunFor(5);
        // The card's parent has to touch the bottom and the right edge of the 540 pixel wide
        // screen.
        const engine::Rect place = engine::Screen::BoundsOf(*Scene::Find("Card")->GetTransform()->Parent());
        EXPECT_EQ(place.y, 0);
        EXPECT_EQ(place.Max().x, 540);
        SaveScreenshot(link ? "notification-link" : "notification-button");
        Click(Scene::Find("Button"));
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(OnScreen(), "");
    }
}

TEST_F(NotificationTest, AMissingVariantIsLoggedAndClearingEmptiesTheQueue) {
    Send({.Message = "first"});
    Send({.Type = 3, .Message = "no such variant"});
    Send({.Message = "last"});
    // The variant that cannot be shown must not hold up the queue behind it.
    EXPECT_THAT(Following(), ElementsAre("first", "last"));
    EXPECT_THAT(mLog.Problems(), ElementsAre("PfUiNotification has no variant 3"));
    mLog.Clear();

    Send({.Message = "shown"});
    Send({.Message = "queued"});
    Bound<SigClearAllNotfiication>().Dispatch();
    // Were only the shown banner removed, the queued one would take its place during these frames.
    RunFrames();
    EXPECT_EQ(OnScreen(), "");
}

}  // namespace
}  // namespace QuivaneGames
