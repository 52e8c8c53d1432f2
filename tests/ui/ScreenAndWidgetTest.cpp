/*
 * Drives screens, widgets and list menus through small scenes built from JSON text, and checks
 * what a player would see and which callbacks arrive. Each test acts on the scene, lets frames or
 * real time pass, then compares the notes its callbacks left, in order, with the expected ones.
 * The picture tests serve files from a loopback server or write them straight into the cache,
 * where a file goes by the MD5 of its address. They then look at sizes, reference counts, log
 * entries and cache files to tell where a picture came from and who still holds it.
 */
#include "content/ResourceManager.h"
#include "content/loading/Resource.h"
#include "engine/assets/PictureDecode.h"
#include "engine/assets/Sprite.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RawImage.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Time.h"
#include "foundation/FileUtilities.h"
#include "foundation/QzDebug.h"
#include "foundation/config/PlatformUtilities.h"
#include "foundation/crypto/Crypto.h"
#include "support/LoopbackServer.h"
#include "support/UiTest.h"
#include "ui/core/InteractiveState.h"
#include "ui/core/UiMenu.h"
#include "ui/localization/Localization.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace QuivaneGames {
namespace {

using engine::Ref;
using testing::ElementsAre;
using testing::IsEmpty;

// Bare members without outer braces, so that it can be spliced into a "components" object next to
// others.
const std::string kButton = R"("Image": {}, "Button": {})";

// The picture tests run downloads and decodes in the background, so they wait with Await. The
// screen tests have nothing to wait for but the engine's clock, and step it with RunFor or
// RunFrames.
class ScreenAndWidgetTest : public test::UiTest {
protected:
    void SetUp() override {
        Start();
        mCanvas = MakeCanvas();
    }

    // The argument types must be spelled out at the call, as in Note<bool, std::string,
    // Ref<UiItem>>("web"), because nothing here lets the compiler deduce them. The values are
    // ignored, so a note proves that an answer came, not that it was a success. Tests that care
    // about success pass their own lambda.
    template <class... Args>
    engine::Callback<Args...> Note(std::string what) {
        return {this, [this, what](const Args&...) { mNotes.push_back(what); }};
    }

    /// A screen whose back button only notes the screen's name.
    Ref<UiBase> MakeScreen(const std::string& name, const std::string& fields, bool animated = false,
                           const Ref<engine::Transform>& parent = nullptr) {
        // Opening scales the panel from 0 to 1 in one second, and shutting takes it back in
        // another. The times in the tests rest on this: after 0.8 seconds an animation is still
        // under way, after 1.2 it is over.
        const std::string player = R"("UiAnim": {"_Anims": [
            {"_Name": "Open", "_Category": "In", "_ScaleData": {"_Duration": 1, "_Keys": [0, 1]}},
            {"_Name": "Shut", "_Category": "Out", "_ScaleData": {"_Duration": 1, "_Keys": [1, 0]}}]})";
        // `fields` is placed right after a comma, so it has to hold at least one member for the
        // JSON to stay well formed. "_BackBtn" refers to the "Back" child, which is what makes
        // `_BackBtn` usable below.
        const auto screen =
            Build(R"({"components": {"Canvas": {"sortingOrder": 5}, "UiBase": {"_BackBtn": "#Back", )" +
                      fields + R"(}}, "children": [{"name": "Panel", "components": {)" +
                      (animated ? player : "") + R"(}, "children": [{"name": "Back", "components": {)" +
                      kButton + R"(, "UiItem": {}}}]}]})",
                  parent)
                ->GetComponent<UiBase>();
        screen->_BackBtn->_OnClick.Add(Note<Ref<UiItem>>(name));
        return screen;
    }

    // The widget is 200 by 200 units under the shared canvas, and the picture tests compute their
    // expected sizes from that. `parts` needs at least one component because a comma follows it,
    // while `fields` stands alone in its braces and may be empty. `x` keeps two widgets from lying
    // on top of each other.
    Ref<UiItem> MakeWidget(const std::string& parts, const std::string& fields = "", int x = 0) {
        return Build(Concat(R"({"transform": {"size": [200, 200], "position": [)", x,
                            R"(, 0]}, "components": {)", parts, R"(, "UiItem": {)", fields, "}}}"),
                     mCanvas)
            ->GetComponent<UiItem>();
    }

    // A click is answered with a delay, so the key press alone would leave no note yet.
    void Back() {
        PressKey(engine::KeyCode::Escape);
        FinishClick();
    }

    // The height is fixed at 2 and the width tells the pictures apart: a texture 5 wide can only
    // have come from Png(5).
    static engine::Bytes Png(int width) { return engine::Bitmap(width, 2).Encode(engine::ImageFormat::Png); }
    /// A picture whose background chunk runs past its end.
    static engine::Bytes EndlessPng() {
        return engine::Files::Read(RURA_TEST_INPUTS "/endless-background-chunk.png");
    }
    /// How many entries of the module's log hold `text`.
    static long LogsOf(const std::string& text) {
        // Matches a part of the entry, so that callers can give a message up to its colon and
        // leave out the reason that follows it.
        return std::ranges::count_if(QzDebug::GetLogs(), [&](const std::string& entry) {
            return entry.find(text) != std::string::npos;
        });
    }

    Ref<engine::Transform> mCanvas;
    // What the callbacks reported, oldest first. Many tests wait on its size, so a test that
    // reuses a helper clears it before asking again; a leftover note would end the wait too early.
    std::vector<std::string> mNotes;
};

TEST_F(ScreenAndWidgetTest, AScreenIsShownAndHiddenWhenItsPanelHasFinished) {
    const auto screen = MakeScreen("", R"("_DestroyOnHide": true)", true);
    screen->OnShown.Add(Note<Ref<UiBase>>("shown"));
    screen->OnHidden.Add(Note<Ref<UiBase>>("hidden"));
    // The opening takes a second, so at 0.8 nobody may have been told yet. The next 0.4 bring it
    // to 1.2, past the end.
    RunFor(0.8);
    EXPECT_THAT(mNotes, IsEmpty());
    RunFor(0.4);
    screen->Hide();
    RunFor(0.8);
    EXPECT_THAT(mNotes, ElementsAre("shown"));
    // Until the shutting animation has run out, the screen still counts as visible.
    EXPECT_TRUE(screen->IsVisible());
    RunFor(0.4);
    EXPECT_THAT(mNotes, ElementsAre("shown", "hidden"));
    // "_DestroyOnHide" has removed the screen, and a Ref to a destroyed object tests as false.
    EXPECT_FALSE(screen);
}

TEST_F(ScreenAndWidgetTest, TheLastOfShowAndHideWins) {
    const auto screen = MakeScreen("", R"("_CanSetExclusive": true)", true);
    // A screen left alone shows itself on its first frame. A Hide that comes earlier has to cancel
    // that, not be overwritten by it.
    screen->Hide();  // Before its first frame.
    RunFor(2);
    EXPECT_FALSE(screen->IsVisible());

    screen->Show();
    RunFor(2);
    screen->Hide();
    // Half a second into the one-second shutting animation, so the Show below interrupts it with
    // the panel partly scaled down. The panel must come back to exactly 1, and the screen must be
    // the exclusive item again.
    RunFor(0.5);
    screen->Show();
    RunFor(2);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(screen->_Panel->LocalScale().x, 1);
    EXPECT_EQ(UiBase::pExclusiveItem(), screen);
}

// Showing by code and showing on the first frame are two ways to the same event. A screen that was
// already shown by code must not announce itself a second time when its first frame comes.
TEST_F(ScreenAndWidgetTest, AScreenShownByCodeBeforeItsFirstFrameIsShownOnce) {
    const auto byCode = MakeScreen("", R"("_ID": "")");
    const auto byItself = MakeScreen("", R"("_ID": "")");
    byCode->OnShown.Add(Note<Ref<UiBase>>("by code"));
    byItself->OnShown.Add(Note<Ref<UiBase>>("by itself"));
    byCode->Show();
    RunFrames(2);
    EXPECT_THAT(mNotes, ElementsAre("by code", "by itself"));

    // Hide and Show within one frame still count as a new showing, so one more note is due from
    // this screen and none from the other.
    byCode->Hide();
    byCode->Show();
    RunFrames(2);
    EXPECT_THAT(mNotes, ElementsAre("by code", "by itself", "by code"));
}

// Two kinds of screen times three histories make six rounds. In each, Show is called while the
// parent sleeps, and the single OnShown must wait until the parent is active.
TEST_F(ScreenAndWidgetTest, AScreenShownUnderAnInactiveParentIsShownOnceWhenTheParentWakes) {
    enum class Before { NeverWoken, Woken, ShownAndHidden };
    for (const bool animated : {false, true}) {
        for (const Before before : {Before::NeverWoken, Before::Woken, Before::ShownAndHidden}) {
            SCOPED_TRACE(Concat(animated ? "animated, " : "still, ", static_cast<int>(before)));
            mNotes.clear();
            // NeverWoken builds the parent asleep, so the screen beneath it has had no active
            // moment at all. In the Woken case the parent is active while the screen is built, but
            // is put to sleep before a frame has run.
            const auto parent = Build(before == Before::NeverWoken ? R"({"active": false})" : "{}");
            const auto screen = MakeScreen("", R"("_ID": "")", animated, parent->GetTransform());
            if (before == Before::ShownAndHidden) {
                RunFor(2);
                screen->Hide();
                RunFor(2);
                ASSERT_FALSE(screen->IsVisible());
            }
            // Added only after the earlier showing of the ShownAndHidden case, which would
            // otherwise leave a note of its own.
            screen->OnShown.Add(Note<Ref<UiBase>>("shown"));
            parent->SetActive(false);
            screen->Show();
            RunFor(2);
            EXPECT_THAT(mNotes, IsEmpty()) << "it cannot be seen yet";

            parent->SetActive(true);
            RunFor(2);
            EXPECT_THAT(mNotes, ElementsAre("shown"));
            EXPECT_TRUE(screen->IsVisible());
            // An opening panel starts at scale 0, so a scale of 1 shows that the animation was not
            // left standing when the parent slept.
            EXPECT_EQ(screen->_Panel->LocalScale().x, 1);
        }
    }
}

// The opposite of showing under a sleeping parent: hiding there does not wait for the parent to
// wake, because no animation could be seen. The event must come once, and waking the parent must
// neither repeat it nor bring the screen back.
TEST_F(ScreenAndWidgetTest, AScreenHiddenUnderAnInactiveParentHasHiddenOnceAndStaysHidden) {
    enum class Before { Seen, ShownWhileAsleep };
    for (const bool animated : {false, true}) {
        for (const Before before : {Before::Seen, Before::ShownWhileAsleep}) {
            SCOPED_TRACE(Concat(animated ? "animated, " : "still, ", static_cast<int>(before)));
            mNotes.clear();
            const auto parent = Build("{}");
            const auto screen =
                MakeScreen("", R"("_CanSetExclusive": true)", animated, parent->GetTransform());
            screen->OnHidden.Add(Note<Ref<UiBase>>("hidden"));
            if (before == Before::Seen) {
                RunFor(2);
                parent->SetActive(false);
            } else {
                parent->SetActive(false);
                // Show is called under the sleeping parent and is still pending when Hide comes.
                // Hide has to drop it, or the screen would appear once the parent wakes.
                screen->Show();
                RunFor(2);
            }
            screen->Hide();
            RunFor(2);
            EXPECT_THAT(mNotes, ElementsAre("hidden")) << "nothing is there to be seen going";
            // A hidden screen must leave the exclusive stack even though its parent is asleep, or
            // it would go on taking the back action.
            EXPECT_FALSE(UiBase::ContainsExclusiveItem(typeid(UiBase)));

            parent->SetActive(true);
            RunFor(2);
            EXPECT_THAT(mNotes, ElementsAre("hidden"));
            EXPECT_FALSE(screen->IsVisible());
            // Takes this round's screen away with its parent, so that the next round's check of
            // the exclusive stack starts without it.
            engine::DestroyNow(parent);
        }
    }
}

// The back buttons made by MakeScreen only leave a note and hide nothing, so it is the back action
// itself that has to move on to the next screen.
TEST_F(ScreenAndWidgetTest, TheBackActionWalksDownTheExclusiveStack) {
    MakeScreen("plain", R"("_ID": "")");
    MakeScreen("second plain", R"("_ID": "")");
    const auto lower = MakeScreen("lower", R"("_CanSetExclusive": true)");
    MakeScreen("upper", R"("_CanSetExclusive": true)");
    const auto destroyed = MakeScreen("destroyed", R"("_ID": "")");
    RunFrames();
    // Showing a screen that is already on the stack must not lift it above "upper", which is still
    // expected to answer first.
    lower->Show();
    // Puts this screen on top of the stack and then destroys it. The stack must pass over it and
    // not hand it the first back action.
    destroyed->SetExclusive();
    engine::DestroyNow(destroyed->Owner());

    // A back action pressed while processing is off is lost, not put off: four presses leave three
    // notes.
    UiBase::DisableBackButtonProcessing(true);
    Back();
    UiBase::DisableBackButtonProcessing(false);
    Back();
    Back();
    Back();
    // Once both exclusive screens have had their turn, the action reaches the first of the plain
    // screens, not the second.
    EXPECT_THAT(mNotes, ElementsAre("upper", "lower", "plain"));
}

TEST_F(ScreenAndWidgetTest, PushOnTopGoesAboveTheLivingScreens) {
    const auto orderOf = [](const Ref<UiBase>& screen) {
        return screen->GetComponent<engine::Canvas>()->SortingOrder();
    };
    const auto first = MakeScreen("", R"("_PushOnTop": true)");
    RunFrames(2);
    const auto second = MakeScreen("", R"("_PushOnTop": true)");
    RunFrames(2);
    // MakeScreen gives the canvas a sorting order of 5. The first screen goes to 5 + 2 = 7, and
    // the second, two above that, to 9.
    EXPECT_EQ(orderOf(first), 7);
    EXPECT_EQ(orderOf(second), 9);

    engine::DestroyNow(second->Owner());
    first->Show();
    RunFrames(2);
    // With the second screen gone, the highest living order is the first one's own 7, so showing
    // it again gives 9. Had the destroyed screen's 9 still counted, the result would be 11.
    EXPECT_EQ(orderOf(first), 9);
}

TEST_F(ScreenAndWidgetTest, AClickSoundsAtOnceArrivesLateAndBlocksTheOthers) {
    const auto left = MakeWidget(kButton, R"("_ClickSound": "Click")", -200);
    const auto right = MakeWidget(kButton, "", 200);
    left->_OnClick.Add(Note<Ref<UiItem>>("left"));
    right->_OnClick.Add(Note<Ref<UiItem>>("right"));

    Tap(left);
    EXPECT_TRUE(left->_ClickSound.IsPlaying());
    // Short enough that the left click is still on its way. The tap on the right widget falls into
    // that time and must be dropped, not queued.
    RunFor(0.2);
    Tap(right);
    EXPECT_THAT(mNotes, IsEmpty());
    RunFor(1);
    Click(right);
    // A default InteractiveState names no widget, and applying it must do no harm. The next one
    // switches the right widget off, so the click after it adds no second "right".
    InteractiveState{}.Apply();
    InteractiveState{right, false}.Apply();
    Click(right);
    EXPECT_THAT(mNotes, ElementsAre("left", "right"));
}

TEST_F(ScreenAndWidgetTest, TextSettersShortenAndHide) {
    const auto label = MakeWidget(R"("Text": {})", R"("_IsEllipsis": true, "_MaxCharsAllowed": 5)");
    Localization::Set(R"({"score": "{0}/{1}"})");
    // An inactive label still has its old text, so hiding is reported by a marker of its own.
    const auto shown = [&] { return label->Owner()->IsActive() ? label->GetText() : "(hidden)"; };
    // With a limit of 5, "12345678" becomes "12345..." while the five characters of "12345" stay
    // whole. An empty text is ignored with false and hides the label with true. With true a long
    // text is not shortened. A number of 0 hides the label unless the flag is true, and a missing
    // number hides it even then. TextFormat falls back to the bare key when it gets fewer
    // arguments than the pattern has places.
    const std::vector<std::pair<std::function<void()>, std::string>> steps{
        {[&] { label->SetText("12345678"); }, "12345..."},
        {[&] { label->SetText("12345"); }, "12345"},
        {[&] { label->SetText("", false); }, "12345"},
        {[&] { label->SetText("", true); }, "(hidden)"},
        {[&] { label->SetText("12345678", true); }, "12345678"},
        {[&] { label->SetText(std::optional(0), false); }, "(hidden)"},
        {[&] { label->SetText(std::optional(0), true); }, "0"},
        {[&] { label->SetText(std::nullopt, true); }, "(hidden)"},
        {[&] { label->SetTextIfNotNull("12345678"); }, "12345678"},
        {[&] {
             label->TextFormat("score", {1, "x"});
         },
         "1/x"},
        {[&] { label->TextFormat("score", {1}); }, "score"},
    };
    // The steps share one label and build on each other: the third expects the text that the
    // second left. They cannot be reordered or run singly.
    for (const auto& [step, expected] : steps) {
        step();
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(ScreenAndWidgetTest, StateRulesDriveOtherObjects) {
    // The rules name their targets by paths relative to the leader, hence "../Badge" for a
    // sibling. Triggers may be written as a number or by name.
    Build(R"({"children": [
        {"name": "Badge", "active": false},
        {"name": "Follower", "components": {"Button": {}, "UiItem": {}}},
        {"name": "Leader", "components": {"UiItem": {"_ObjStatesArray": [
            {"_GameObject": "../Badge", "_ObjectState": "Visible", "_TriggerState": 6},
            {"_GameObject": "../Badge", "_ObjectState": "Invisible", "_TriggerState": 0},
            {"_GameObject": "../Follower", "_ObjectState": "Noninteractable", "_TriggerState": "OnSetInteracive"}]}}}]})");
    const auto leader = At<UiItem>("Leader");
    engine::Scene::Find("Badge")->SetActive(false);
    // The rule for the follower must react to true only. Setting the leader to false first shows
    // that the call as such does not set it off.
    leader->SetInteractive(false);
    EXPECT_TRUE(At<UiItem>("Follower")->IsInteractive());
    leader->SetInteractive(true);
    EXPECT_FALSE(At<UiItem>("Follower")->IsInteractive());
    leader->SetVisibility(false);
    EXPECT_TRUE(engine::Scene::Find("Badge"));
}

TEST_F(ScreenAndWidgetTest, TheLastPictureAskedForIsShownCachedAndReleased) {
    support::LoopbackServer server;
    server.Serve("/old.png", {.body = std::string(engine::AsText(Png(3)))});
    server.Serve("/new.png", {.body = std::string(engine::AsText(Png(5)))});
    const auto onDone = [this](bool success, const auto&, const auto&) { mNotes.push_back(ToText(success)); };
    const auto picture = MakeWidget(R"("RawImage": {})", R"("_ResizeToFitImage": true)");
    picture->SetMimeTypeId(MimeTypeId::Images);
    // Three requests in a row on one widget, with no wait between them. Only the last may be
    // shown; the one it overtook is answered with False just like the missing file, so no caller
    // waits for ever.
    for (const char* path : {"/missing.png", "/old.png", "/new.png"}) {
        picture->SetTexture(server.Url(path), {this, onDone}, true);
    }
    ASSERT_TRUE(Await([&] { return RunUntil([&] { return mNotes.size() == 3; }, 0.1); }));
    // The downloads may end in any order, so the order of the answers is left open. The widget
    // takes the size of its picture, and the width of 5 proves that the last request won.
    EXPECT_THAT(mNotes, testing::UnorderedElementsAre("False", "False", "True"));
    EXPECT_EQ(picture->Width(), 5);

    // This reference does not keep the texture alive. After the widget is destroyed and a few
    // frames have run, it has to test as false.
    const auto texture = picture->_RawImage->GetTexture();
    engine::DestroyNow(picture->Owner());
    RunFrames(3);
    EXPECT_FALSE(texture);
    EXPECT_FALSE(ResourceManager::GetResource(server.Url("/old.png")));

    const auto again = MakeWidget(R"("RawImage": {})");
    again->SetTexture(server.Url("/new.png"), {}, true);
    // The request was made with an empty callback, so there is no note to wait for and the texture
    // itself is the signal.
    ASSERT_TRUE(Await([&] { return static_cast<bool>(again->_RawImage->GetTexture()); }));
    EXPECT_EQ(again->_RawImage->GetTexture()->Width(), 5);
}

TEST_F(ScreenAndWidgetTest, APictureWhoseFileThereWasNoRoomToKeepIsNotCachedAsAnEmptyFile) {
    support::LoopbackServer server;
    server.Serve("/a.png", {.body = std::string(engine::AsText(Png(4)))});
    const std::string url = server.Url("/a.png");
    const std::string cacheFile = FileUtilities::GetMD5OfText(url);
    // Clears the notes before asking, so the wait ends on this widget's answer and not on that of
    // an earlier one.
    const auto show = [&](const char* name) {
        const auto widget = MakeWidget(R"("RawImage": {})");
        widget->SetMimeTypeId(MimeTypeId::Images);
        mNotes.clear();
        widget->SetTexture(
            url,
            {this, [this, name](bool success, const auto&,
                                const auto&) { mNotes.push_back(Concat(name, " ", success)); }},
            true);
        EXPECT_TRUE(Await([&] { return !mNotes.empty(); })) << name;
        return widget;
    };
    {
        // The pictures on show leave room for this one's pixels, and none for its file.
        const auto onShow = engine::PictureDecode::Share(engine::kPictureMemory - 4 * 2 * 4 - 1);
        ASSERT_TRUE(onShow);
        const auto first = show("first");
        EXPECT_THAT(mNotes, ElementsAre("first True"));
        EXPECT_FALSE(FileUtilities::FileExists(cacheFile)) << "cached without its file";
        // The first widget must be gone and its picture released, or the second could be served
        // from memory and would never reach the cache.
        engine::DestroyNow(first->Owner());
        RunFrames(3);
    }

    // So the next one fetches it, and keeps it.
    const auto next = show("next");
    EXPECT_THAT(mNotes, ElementsAre("next True"));
    ASSERT_TRUE(next->_RawImage->GetTexture());
    EXPECT_EQ(next->_RawImage->GetTexture()->Width(), 4);
    // The cache must hold the file byte for byte as it was served, not a picture encoded anew.
    EXPECT_EQ(FileUtilities::ReadBytes(cacheFile), Png(4));
}

TEST_F(ScreenAndWidgetTest, AWidgetHoldsOneReferenceToThePictureOnShowAndNoneToAnyOther) {
    support::LoopbackServer server;
    server.Serve("/a.png", {.body = std::string(engine::AsText(Png(3)))});
    const std::string web = server.Url("/a.png");
    // Gives the count for the download first and for the bundle second, with 0 for a resource that
    // does not exist. The frames run first so that references given back have been counted.
    const auto references = [&] {
        RunFrames(2);
        const auto count = [](const auto& resource) { return resource ? resource->pRefCount() : 0; };
        return std::pair(count(ResourceManager::GetResource(web)),
                         count(ResourceManager::GetResource("tutorials")));
    };
    const auto show = [&](const Ref<UiItem>& widget, const std::string& url) {
        mNotes.clear();
        widget->SetTexture(url, Note<bool, std::string, Ref<UiItem>>("answered"));
        EXPECT_TRUE(Await([&] { return !mNotes.empty(); }));
        return references();
    };
    const auto picture = MakeWidget(R"("RawImage": {})");
    EXPECT_EQ(show(picture, web), std::pair(1, 0));
    // Asking again for the picture already on show must not add a second reference: the count
    // stays 1, not 2.
    EXPECT_EQ(show(picture, web), std::pair(1, 0));
    // Moving on to a sprite gives back the download and takes hold of the bundle instead.
    EXPECT_EQ(show(picture, "tutorials/Arrow"), std::pair(0, 1));
    // Loading the sprite directly takes no reference, as the count further down is still 1. The
    // widget shows only the sprite's part of the texture, so its corner must match the sprite's.
    const auto arrow = ResourceManager::LoadAssetFromBundle<engine::Sprite>("tutorials/Arrow");
    EXPECT_EQ(picture->_RawImage->UvRect().Min(), arrow->UvMin());

    // The bundle exists but the sprite does not. This widget never got a reference, so destroying
    // it must leave the one that `picture` holds.
    const auto unlucky = MakeWidget(R"("RawImage": {})");
    show(unlucky, "tutorials/Nothing");
    engine::DestroyNow(unlucky->Owner());
    EXPECT_EQ(references(), std::pair(0, 1)) << "it gave back a reference that it never had";

    const auto impatient = MakeWidget(R"("RawImage": {})");
    impatient->SetTexture(web);
    // Has to be fetched before the widget is destroyed, while the download is still under way. A
    // request whose widget is gone must end with no reference left.
    const auto pending = ResourceManager::GetLoadingResource(web);
    engine::DestroyNow(impatient->Owner());
    EXPECT_TRUE(Await([&] { return pending->pRefCount() == 0; }));
    EXPECT_EQ(show(picture, web), std::pair(1, 0));
    // The sprite had narrowed the part of the texture on show. A whole picture must set it back to
    // the full rectangle, or only a piece of it would be drawn.
    EXPECT_EQ(picture->_RawImage->UvRect(), (engine::Rect{0, 0, 1, 1}));
}

TEST_F(ScreenAndWidgetTest, AnEncryptedDownloadAndASpriteLoadSideBySide) {
    support::LoopbackServer server;
    server.Serve("/a.png", {.body = std::string(engine::AsText(Crypto::Encrypt(Png(4))))});
    server.Serve("/endless.png", {.body = std::string(engine::AsText(Crypto::Encrypt(EndlessPng())))});
    // The Image sits on the widget and the RawImage on its child, so a sprite and a texture have
    // separate places and neither request overtakes the other.
    const auto make = [&] {
        const auto widget = Build(R"({"components": {"Image": {}, "UiItem": {"_IsTextureEncrypted": true}},
                                      "children": [{"components": {"RawImage": {}}}]})")
                                ->GetComponent<UiItem>();
        widget->SetMimeTypeId(MimeTypeId::Images);
        return widget;
    };
    const auto widget = make();
    widget->SetSprite("tutorials/Arrow", Note<bool>("sprite"));
    widget->SetTexture(server.Url("/a.png"), Note<bool, std::string, Ref<UiItem>>("texture"));
    const auto damaged = make();
    damaged->SetTexture(server.Url("/endless.png"), {this, [this](bool success, const auto&, const auto&) {
                                                         mNotes.push_back(Concat("damaged ", success));
                                                     }});
    ASSERT_TRUE(Await([&] { return mNotes.size() == 3; }));
    EXPECT_THAT(mNotes, testing::UnorderedElementsAre("sprite", "texture", "damaged False"));
    EXPECT_EQ(widget->GetSprite()->Name(), "Arrow");
    EXPECT_EQ(widget->_RawImage->GetTexture()->Width(), 4);
    EXPECT_FALSE(damaged->_RawImage->GetTexture());
    EXPECT_EQ(LogsOf("Failed to apply texture: " + server.Url("/endless.png") + ": "), 1);
    // The file decrypts but does not decode. Besides the False answer and the single log entry,
    // its resource must be dropped.
    EXPECT_FALSE(ResourceManager::GetResource(server.Url("/endless.png"))) << "the download is kept";
}

TEST_F(ScreenAndWidgetTest, ACachedPictureIsDecodedWhileTheFramesGoOnAndADamagedOneLeftOut) {
    // No server runs in this test, so a picture can come only from these files. "gone" loses its
    // widget before the answer, "endless" decrypts but does not decode, and "bad" was not
    // encrypted at all. "notes.txt" holds a good picture, yet is refused: its address is what sets
    // it apart from "good".
    const std::vector<std::pair<std::string, engine::Bytes>> cache{
        {"http://a/gone.png", Crypto::Encrypt(Png(8))},
        {"http://a/good.png", Crypto::Encrypt(Png(4))},
        {"http://a/endless.png", Crypto::Encrypt(EndlessPng())},
        {"http://a/bad.png", engine::ToBytes("junk")},
        {"http://a/notes.txt", Crypto::Encrypt(Png(6))},
    };
    std::map<std::string, Ref<UiItem>> widgets;
    for (const auto& [url, file] : cache) {
        FileUtilities::WriteToFile(FileUtilities::GetMD5OfText(url), file);
        widgets[url] = MakeWidget(R"("RawImage": {})", R"("_IsTextureEncrypted": true)");
        widgets[url]->SetTexture(
            url,
            {this, [this](bool success, const std::string& address,
                          const auto&) { mNotes.push_back(Concat(success, " ", address)); }},
            true);
    }
    // Destroyed while its request is pending. This is why one answer fewer than there are files is
    // expected below.
    engine::DestroyNow(widgets.at("http://a/gone.png")->Owner());
    // Checked before a frame has run: the call must return with neither an answer nor a texture,
    // even though the file is already on the device.
    EXPECT_THAT(mNotes, IsEmpty()) << "answered before the call returned";
    EXPECT_FALSE(widgets.at("http://a/good.png")->_RawImage->GetTexture()) << "decoded on the frame";

    // The frames go on, on the engine's clock, until the answers come.
    ASSERT_TRUE(Await([&] { return mNotes.size() == cache.size() - 1; })) << testing::PrintToString(mNotes);
    EXPECT_THAT(mNotes, testing::UnorderedElementsAre("True http://a/good.png", "False http://a/endless.png",
                                                      "False http://a/bad.png", "False http://a/notes.txt"));
    // Gives a stray answer for the destroyed widget time to arrive before the notes are counted
    // again.
    RunFrames(3);
    EXPECT_EQ(mNotes.size(), cache.size() - 1) << "a destroyed widget was answered";
    EXPECT_EQ(widgets.at("http://a/good.png")->_RawImage->GetTexture()->Width(), 4);
    for (const char* url : {"http://a/endless.png", "http://a/bad.png", "http://a/notes.txt"}) {
        EXPECT_FALSE(widgets.at(url)->_RawImage->GetTexture()) << url;
    }
    EXPECT_EQ(LogsOf("Failed to load cached file of http://a/endless.png: "), 1);
    EXPECT_EQ(LogsOf("Failed to load cached file of http://a/bad.png: "), 1);
}

TEST_F(ScreenAndWidgetTest, ACachedCopyThatDoesNotDecodeGivesWayToTheDownloadAtTheNextRequest) {
    support::LoopbackServer server;
    server.Serve("/a.png", {.body = std::string(engine::AsText(Png(4)))});
    server.Serve("/b.png", {.body = std::string(engine::AsText(Crypto::Encrypt(Png(6))))});
    // As a copy damaged on the device, cut short, or encrypted with another key, leaves it; none stands for
    // one that cannot be read.
    const std::pair<std::string, std::optional<engine::Bytes>> cases[] = {
        {server.Url("/a.png"), engine::ToBytes("junk")},
        {server.Url("/a.png"), engine::Bytes()},
        {server.Url("/a.png"), std::nullopt},
        {server.Url("/b.png"), Crypto::Encrypt(EndlessPng())},
        {server.Url("/b.png"), engine::ToBytes("junk")},
    };
    for (const auto& [url, damaged] : cases) {
        SCOPED_TRACE(Concat(url, " ", damaged ? damaged->size() : -1));
        const std::string name = FileUtilities::GetMD5OfText(url);
        if (damaged) {
            FileUtilities::WriteToFile(name, *damaged);
        } else {
            // Read, it fails with an input or output error.
            FileUtilities::Delete(name);
            std::filesystem::create_symlink("/proc/self/mem",
                                            PlatformUtilities::GetPersistentDataPath() + "/" + name);
        }
        std::vector<Ref<UiItem>> widgets;
        // The first request meets the damaged copy, and how it is answered is left open: the note
        // comes either way. The second must show the download.
        for (const char* name : {"cached", "again"}) {
            mNotes.clear();
            widgets.push_back(MakeWidget(R"("RawImage": {})"));
            widgets.back()->_IsTextureEncrypted = url.ends_with("/b.png");
            widgets.back()->SetMimeTypeId(MimeTypeId::Images);
            widgets.back()->SetTexture(url, Note<bool, std::string, Ref<UiItem>>(name), true);
            ASSERT_TRUE(Await([&] { return !mNotes.empty(); }));
        }
        ASSERT_TRUE(widgets.back()->_RawImage->GetTexture()) << "the damaged copy stays";
        EXPECT_EQ(widgets.back()->_RawImage->GetTexture()->Width(), url.ends_with("/b.png") ? 6 : 4);
        const auto kept = FileUtilities::ReadBytes(FileUtilities::GetMD5OfText(url));
        // The encrypted picture stays encrypted in the cache, exactly as served. The comparison
        // relies on Encrypt giving the same bytes each time for the same input.
        EXPECT_EQ(kept, url.ends_with("/b.png") ? Crypto::Encrypt(Png(6)) : Png(4));
        // The next case may ask for the same address, and must find it in the cache file and not
        // in memory.
        for (const auto& widget : widgets) {
            engine::DestroyNow(widget->Owner());
        }
        RunFrames(3);
    }
}

TEST_F(ScreenAndWidgetTest, APictureIsKeptAtTheSizeItIsDrawnAtWhereverItComesFrom) {
    support::LoopbackServer server;
    const engine::Bytes big = engine::Bitmap(1000, 800, {10, 200, 30, 255}).Encode(engine::ImageFormat::Png);
    server.Serve("/big.png", {.body = std::string(engine::AsText(big))});
    const std::string cached = "http://a/cached.png";
    FileUtilities::WriteToFile(FileUtilities::GetMD5OfText(cached), big);
    const auto web = MakeWidget(R"("RawImage": {})");
    const auto fromCache = MakeWidget(R"("RawImage": {})");
    web->SetTexture(server.Url("/big.png"), Note<bool, std::string, Ref<UiItem>>("web"));
    fromCache->SetTexture(cached, Note<bool, std::string, Ref<UiItem>>("cache"), true);
    ASSERT_TRUE(Await([&] { return mNotes.size() == 2; }));

    const float scale = engine::Canvas::RootOf(*mCanvas)->ScaleFactor();
    for (const auto& widget : {web, fromCache}) {
        const auto texture = widget->_RawImage->GetTexture();
        // The side that needs the larger scale decides. At a canvas scale of 1, the 1000 x 800
        // picture becomes 250 x 200: the height just covers 200 and the width follows the shape.
        ASSERT_TRUE(texture);
        // Shrunk, keeping its shape, until it covers the 200 x 200 units that it is drawn at.
        EXPECT_EQ(texture->Height(), static_cast<int>(std::ceil(200 * scale)));
        EXPECT_EQ(texture->Width(), static_cast<int>(std::ceil(1000 * (200 * scale) / 800)));
        EXPECT_EQ(texture->Pixels().At(5, 5), (engine::Color32{10, 200, 30, 255}));
    }
    // At full size one such picture takes 1000 x 800 x 4 = 3,200,000 bytes, so a single unshrunk
    // copy would break this limit of 1,048,576.
    EXPECT_LT(engine::PictureDecode::SharedBytes(), std::size_t{1} << 20);
}

TEST_F(ScreenAndWidgetTest, AWidgetDrawnLargerThanTheFirstToAskForAPictureGetsItSharpAtItsOwnSize) {
    support::LoopbackServer server;
    const engine::Bytes big = engine::Bitmap(1000, 800, {10, 200, 30, 255}).Encode(engine::ImageFormat::Png);
    server.Serve("/big.png", {.body = std::string(engine::AsText(big))});
    server.Serve("/small.png", {.body = std::string(engine::AsText(Png(40)))});
    // Atomic because decoding happens away from the thread that runs the frames, and shared so
    // that the decoder can keep it alive by itself.
    const auto decodes = std::make_shared<std::atomic<int>>(0);
    engine::PictureDecode::UseDecoder(
        [decodes](std::span<const std::uint8_t> file, engine::DecodeLimits limits) {
            ++*decodes;
            return engine::Bitmap::Decode(file, limits);
        });
    const float scale = engine::Canvas::RootOf(*mCanvas)->ScaleFactor();
    const auto heightOf = [](const Ref<UiItem>& widget) { return widget->_RawImage->GetTexture()->Height(); };
    const auto widget = [&](float side, const char* path, const char* name) {
        const auto made = MakeWidget(R"("RawImage": {})", R"("_UnloadTexture": true)");
        made->GetTransform()->SetSizeDelta({side, side});
        made->SetTexture(server.Url(path), Note<bool, std::string, Ref<UiItem>>(name));
        // Waits for the decodes to end as well as for the answer. A decode still running would
        // otherwise be missed by the counts below.
        EXPECT_TRUE(Await([&] { return mNotes.size() == 1 && engine::PictureDecode::Decoding() == 0; }))
            << name;
        mNotes.clear();
        return made;
    };

    // As a seat shows an opponent before the lobby does.
    const auto seat = widget(100, "/big.png", "seat");
    ASSERT_EQ(heightOf(seat), static_cast<int>(std::ceil(100 * scale)));
    // Asks for the same picture at twice the size. What the seat caused to be decoded is too small
    // for it, so a second decode has to follow, without changing the seat's texture and without a
    // second answer.
    const auto lobby = widget(200, "/big.png", "lobby");
    ASSERT_TRUE(Await([&] { return heightOf(lobby) == static_cast<int>(std::ceil(200 * scale)); }));
    EXPECT_EQ(heightOf(seat), static_cast<int>(std::ceil(100 * scale)));
    RunFrames(3);
    EXPECT_THAT(mNotes, IsEmpty()) << "answered twice";
    EXPECT_EQ(ResourceManager::GetResource(server.Url("/big.png"))->pRefCount(), 1)
        << "the larger widget holds the download it no longer shows";
    // One decode for each of the two sizes.
    EXPECT_EQ(*decodes, 2);

    // A picture smaller than either was never shrunk, and is not decoded again.
    widget(20, "/small.png", "seat");
    widget(200, "/small.png", "lobby");
    // At 40 x 2 the small picture was kept whole for the first widget, so the larger one can share
    // it: one more decode, not two.
    EXPECT_EQ(*decodes, 3);
    // The decoder is set for the whole engine and not for this test alone, so the counting one is
    // taken out again.
    engine::PictureDecode::UseDecoder({});
}

TEST_F(ScreenAndWidgetTest, ALongDecodeHoldsNeitherTheFramesNorTheOtherPicturesAndABadOneIsFetchedOnce) {
    // Files that say "slow" decode only once the test lets them go.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool isOpen = false;
        int waiting = 0;
        bool onTheFrame = false;
    };
    const auto gate = std::make_shared<Gate>();
    // The thread id is taken here, on the thread that also runs the frames, so a decode on that
    // thread can be recognised.
    engine::PictureDecode::UseDecoder([gate, frame = std::this_thread::get_id()](
                                          std::span<const std::uint8_t> file, engine::DecodeLimits limits) {
        std::unique_lock lock(gate->mutex);
        // Only recorded, not held: waiting here would block the very thread that is to open the
        // gate.
        if (std::this_thread::get_id() == frame) {
            gate->onTheFrame = true;
        } else if (engine::AsText(file) == "slow") {
            ++gate->waiting;
            // The condition is checked before waiting too, so a decode that starts after the gate
            // has opened passes straight through. The time limit keeps a failed test from leaving
            // threads stuck.
            gate->opened.wait_for(lock, std::chrono::seconds(60), [&] { return gate->isOpen; });
        }
        // Released before the actual decoding, or the pictures would decode one at a time behind
        // this lock.
        lock.unlock();
        return engine::Bitmap::Decode(file, limits);
    });
    support::LoopbackServer server;
    server.Serve("/good.png", {.body = std::string(engine::AsText(Png(4)))});
    std::vector<Ref<UiItem>> slow;
    for (int index = 0; index < 3; ++index) {
        const std::string path = Concat("/slow", index, ".png");
        server.Serve(path, {.body = "slow"});
        slow.push_back(MakeWidget(R"("RawImage": {})"));
        slow.back()->SetTexture(server.Url(path), Note<bool, std::string, Ref<UiItem>>(path));
    }
    const std::string cached = "http://a/slow.png";
    FileUtilities::WriteToFile(FileUtilities::GetMD5OfText(cached), engine::ToBytes("slow"));
    slow.push_back(MakeWidget(R"("RawImage": {})"));
    slow.back()->SetTexture(cached, Note<bool, std::string, Ref<UiItem>>("cached"), true);
    const auto good = MakeWidget(R"("RawImage": {})");
    good->SetTexture(server.Url("/good.png"), Note<bool, std::string, Ref<UiItem>>("good"));

    // Arrives while all four slow pictures, three downloaded and one cached, are still held. It
    // therefore needs a fifth decode to run beside them.
    ASSERT_TRUE(Await([&] { return good->_RawImage->GetTexture() != nullptr; }));
    const std::int64_t frame = engine::Time::Frame();
    RunFrames(5);
    EXPECT_EQ(engine::Time::Frame(), frame + 5);
    {
        const std::lock_guard lock(gate->mutex);
        EXPECT_FALSE(gate->onTheFrame) << "a picture was decoded on the frame";
        EXPECT_EQ(gate->waiting, 4) << "a slow picture held another";
        // Set under the lock, so that no decode can check the gate just before and then miss the
        // notification.
        gate->isOpen = true;
    }
    gate->opened.notify_all();
    ASSERT_TRUE(Await([&] { return mNotes.size() == 5; }));
    // The slow ones could not be answered before the gate opened, so this place is certain. The
    // order among them is not.
    EXPECT_EQ(mNotes.front(), "good");
    EXPECT_THAT(mNotes,
                testing::UnorderedElementsAre("good", "/slow0.png", "/slow1.png", "/slow2.png", "cached"));

    // One that did not decode is not fetched again in this run, however often it is asked for.
    const auto again = MakeWidget(R"("RawImage": {})");
    again->SetTexture(server.Url("/slow0.png"), Note<bool, std::string, Ref<UiItem>>("again"));
    ASSERT_TRUE(Await([&] { return mNotes.size() == 6; }));
    EXPECT_FALSE(again->_RawImage->GetTexture());
    // The server has seen one request in all: the second was answered without a download.
    EXPECT_EQ(std::ranges::count_if(server.Requests(),
                                    [](const auto& request) { return request.target == "/slow0.png"; }),
              1);
}

TEST_F(ScreenAndWidgetTest, APictureSetAfterOneStillOnItsWayStaysOnShow) {
    support::LoopbackServer server;
    server.Serve("/a.png", {.body = std::string(engine::AsText(Png(4)))});
    FileUtilities::WriteToFile(FileUtilities::GetMD5OfText("http://a/cached.png"), Png(8));
    // The test owns both objects until it ends, so they outlast the widgets that show them.
    const auto own = engine::CreateOwned<engine::Texture>("own", 3, 2);
    const auto ownSprite = engine::CreateOwned<engine::Sprite>(own.AsRef());
    const std::pair<std::string, bool> cases[] = {{"http://a/cached.png", true},
                                                  {server.Url("/a.png"), false}};
    for (const auto& [url, useCache] : cases) {
        SCOPED_TRACE(url);
        mNotes.clear();
        const auto picture = MakeWidget(R"("RawImage": {})");
        picture->SetMimeTypeId(MimeTypeId::Images);
        picture->SetTexture(
            url,
            {this, [this](bool success, const auto&, const auto&) { mNotes.push_back(ToText(success)); }},
            useCache);
        // Set while the request above is still on its way. That request must be answered with
        // False and must not replace this texture when its file arrives, be it from the cache or
        // from the server.
        picture->SetTexture(own.AsRef());
        ASSERT_TRUE(Await([&] { return !mNotes.empty(); }));
        RunFrames(2);
        EXPECT_THAT(mNotes, ElementsAre("False"));
        EXPECT_TRUE(picture->_RawImage->GetTexture() == own.AsRef());
    }

    const auto icon = MakeWidget(R"("Image": {})");
    mNotes.clear();
    // The same race for sprites. The note comes whatever the answer, so only the sprite finally on
    // show is checked.
    icon->SetSprite("tutorials/Arrow", Note<bool>("arrived"));
    icon->SetSprite(ownSprite.AsRef());
    ASSERT_TRUE(RunUntil([&] { return !mNotes.empty(); }));
    EXPECT_TRUE(icon->GetSprite() == ownSprite.AsRef());
}

TEST_F(ScreenAndWidgetTest, ASpriteComesFromItsBundle) {
    const auto icon = MakeWidget(R"("Image": {})");
    // The second sprite does not exist. Its failure is answered with False and leaves the arrow in
    // place.
    for (const char* path : {"tutorials/Arrow", "tutorials/Nothing"}) {
        const std::size_t answers = mNotes.size();
        icon->SetSprite(path, {this, [this](bool success) { mNotes.push_back(ToText(success)); }});
        ASSERT_TRUE(RunUntil([&] { return mNotes.size() > answers; }));
    }
    EXPECT_THAT(mNotes, ElementsAre("True", "False"));
    EXPECT_EQ(icon->GetSprite()->Name(), "Arrow");
}

class MenuTest : public ScreenAndWidgetTest {
protected:
    /// Room for three rows.
    Ref<UiMenu> MakeMenu() {
        // The view is 300 high and a row 100. The grid hangs from the top and grows with its rows,
        // and the row inside it is the template for those added later.
        const auto menu = Build(R"({"transform": {"size": [400, 300]},
            "components": {"ScrollView": {"content": "Grid"}, "UiMenu": {"_Grid": "Grid", "_Template": "Grid/Row"}},
            "children": [{"name": "Grid", "transform": {"anchor": "top", "pivot": [0.5, 1], "size": [400, 0]},
                "components": {"VerticalLayout": {}, "ContentFitter": {"vertical": "Preferred"}},
                "children": [{"name": "Row", "transform": {"size": [400, 100]},
                              "components": {"Text": {}, "Button": {}, "UiItem": {}}}]}]})",
                                mCanvas);
        RunFrames();
        return menu->GetComponent<UiMenu>();
    }

    // Joins the texts in the order of the rows. The template, itself a child of the grid, does not
    // show up here.
    static std::string Rows(const Ref<UiMenu>& menu) {
        std::string rows;
        for (const auto& row : menu->GetChildren(false)) {
            rows += row->GetText();
        }
        return rows;
    }
};

TEST_F(MenuTest, RowsAreAddedSortedSelectedAndCleared) {
    const auto menu = MakeMenu();
    menu->OnItemSelected.Add({this, [this](const Ref<UiItem>& row) { mNotes.push_back(row->Name()); }});
    const auto b = menu->AddWidget("b");
    const auto c = menu->AddWidget("c");
    menu->AddWidget("a");
    menu->Sort([](const auto& first, const auto& second) { return first->Name().compare(second->Name()); });
    EXPECT_EQ(Rows(menu), "abc");

    // The second click falls on a row that is already selected and must not be reported again. A
    // selection made by code is reported like a click.
    Click(b);
    Click(b);
    menu->SetSelected(c);
    EXPECT_THAT(mNotes, ElementsAre("b", "c"));

    menu->ClearWidgets();
    menu->AddWidget("d");
    // Cleared rows are left out at once, before a frame has run. They leave the grid itself by the
    // next frame, after which it holds the template and "d".
    EXPECT_EQ(Rows(menu), "d");
    RunFrames();
    EXPECT_EQ(menu->_Grid->ChildCount(), 2);
}

TEST_F(MenuTest, TheListScrollsOnlyWhileItOverflows) {
    const auto menu = MakeMenu();
    const auto view = menu->GetComponent<engine::ScrollView>();
    for (int rows = 1; rows <= 4; ++rows) {
        menu->AddWidget("row");
        RunFrames(3);
        // Three rows fill the 300 units exactly and must not scroll; the fourth makes 400.
        EXPECT_EQ(view->Scrolls(engine::kVertical), rows > 3) << rows;
        EXPECT_FALSE(view->Scrolls(engine::kHorizontal));
    }
}

struct Score {
    // Lists the fields under the names that bindings refer to. "unbound" gives `points` a second
    // name that no binding uses, and it has to be passed over.
    static void Describe(engine::Type<Score>& type) {
        type.Field("unbound", &Score::points)
            .Field("points", &Score::points)
            .Field("rate", &Score::rate)
            .Field("key", &Score::key);
    }

    int points = 0;
    float rate = 0;
    std::string key;
};

TEST_F(MenuTest, RecordsAreWrittenIntoTheBoundWidgets) {
    const auto menu = MakeMenu();
    menu->_BindingData = {{"points", BindingType::Int, menu->AddWidget("?")},
                          {"rate", BindingType::Float, menu->AddWidget("?")},
                          {"key", BindingType::LocalizedString, menu->AddWidget("?")}};
    // Both records go into the same three widgets, so the last one stays: "7", "0.1" and the
    // localized "Yes". The rows appear in the order in which they were added.
    menu->AddWidgets(std::vector<Score>{{1, 1, "no"}, {7, 0.1F, "yes"}});
    EXPECT_EQ(Rows(menu), "70.1Yes");
    menu->AddWidgets(std::vector<Score>{{0, 2, "no"}});
    // A bound 0 shows no text, which leaves only "2" and "No". The rate is written without
    // decimals when it has none.
    EXPECT_EQ(Rows(menu), "2No");
}

}  // namespace
}  // namespace QuivaneGames
