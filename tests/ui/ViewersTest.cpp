/*
 * Drives the audio player and the zoom viewer from the dispatched signal to the closed screen.
 * StartViewers binds each signal to its command, AwaitScreen waits for the screen to appear, and
 * the tests then act on it with taps, clicks and keys. They judge the result by the widgets, the
 * position of the audio source and the log. Sounds come from a loopback server owned by the
 * fixture, so a path has to be served before its signal is dispatched.
 */
#include "engine/canvas/RawImage.h"
#include "support/LoopbackServer.h"
#include "support/UiTest.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiLoadingCursor.h"
#include "ui/viewers/UiAudioPlayer.h"
#include "ui/viewers/UiZoomAndPan.h"
#include "ui/viewers/ViewerCommands.h"

namespace QuivaneGames {
namespace {

using namespace engine;

/// A silent WAV file: mono, 8 bits, 1000 samples a second.
std::string Silence(std::uint32_t seconds) {
    // Copies the values as they lie in memory, which matches the little-endian fields of a WAV
    // file on a little-endian machine. Two 16-bit fields travel in one value: 0x10001 is format 1
    // (PCM) with 1 channel, and 0x80001 is a block of 1 byte with 8 bits a sample.
    const auto words = [](std::initializer_list<std::uint32_t> values) {
        return std::string(reinterpret_cast<const char*>(values.begin()), values.size() * 4);
    };
    // One sample is one byte, so 120 seconds make 120000 bytes. The 36 added below counts the
    // header bytes after the RIFF size field, and 0x80 is the midpoint of unsigned 8-bit samples,
    // hence silence.
    const std::uint32_t size = seconds * 1000;
    return "RIFF" + words({36 + size}) + "WAVEfmt " + words({16, 0x10001, 1000, 1000, 0x80001}) + "data" +
           words({size}) + std::string(size, '\x80');
}

class ViewersTest : public test::UiTest {
protected:
    void StartViewers(bool withGallery = false) {
        Start([withGallery](test::TestBindings& bindings) {
            bindings.BindSignals<SigShowAudioPlayer, SigShowZoomAndPan>();
            bindings.On<SigShowAudioPlayer>().Do<CmdShowAudioPlayer>().Do<test::CmdCount>();
            bindings.On<SigShowZoomAndPan>().Do<CmdShowZoomAndPan>().Do<test::CmdCount>();
            if (withGallery) {
                bindings.BindSignals<SigSaveFileToGallery>();
            }
        });
    }

    template <class T>
    Ref<T> AwaitScreen() {
        // A failed wait is recorded but does not leave the function, as the ASSERT macros need a
        // void return type. The Ref handed back may then be empty.
        EXPECT_TRUE(Await([] { return static_cast<bool>(Scene::FindFirst<T>()); }));
        RunFor(0.5);
        return Scene::FindFirst<T>();
    }

    Ref<UiZoomAndPan> ShowPicture() {
        Bitmap picture(400, 300);
        // The quotient is the row and the remainder the column: pixel 401 lies at row 1, column 1.
        // Blue alternates in squares of 50 pixels over the gradient, so a turned or stretched
        // picture is easy to tell in a screenshot.
        for (int index = 0; Color32 & pixel : picture.pixels) {
            const auto [y, x] = std::div(index++, picture.width);
            pixel = Color32::From({static_cast<float>(x) / 400, static_cast<float>(y) / 300,
                                   (x / 50 + y / 50) % 2 ? 0.9F : 0.5F});
        }
        Bound<SigShowZoomAndPan>().Dispatch(Create<Texture>("Photo", picture),
                                            "https://example.test/photo.png");
        return AwaitScreen<UiZoomAndPan>();
    }

    static Ref<AudioSource> Music() { return AudioController::GetAudioSourceByCategory("Music")->at(0); }

    support::LoopbackServer mServer;
};

TEST_F(ViewersTest, TheAudioPlayerPlaysSeeksPausesAndStopsItsMusicWhenClosed) {
    StartViewers();
    mServer.Serve("/talk.wav", {.body = Silence(120)});
    Bound<SigShowAudioPlayer>().Dispatch(mServer.Url("/talk.wav"));
    const auto player = AwaitScreen<UiAudioPlayer>();
    ASSERT_TRUE(Await([&] { return player->_Slider->Owner()->IsActive(); }));
    const Ref<AudioSource> source = Music();
    // Runs just what is left up to 12.2 seconds, however far the sound got while the screen was
    // awaited. The extra 0.2 keeps the label clear of the change from 00:11 to 00:12.
    RunFor(12.2 - source->Position());
    EXPECT_EQ(player->_CurrentTime->GetText(), "00:12");
    EXPECT_EQ(player->_TotalTime->GetText(), "02:00");
    EXPECT_TRUE(player->_TotalTime->Owner()->IsActive());
    Tap(Scene::Find("Knob"));
    EXPECT_NEAR(source->Position(), 12.2, 0.2) << "touching the knob does not restart the sound";

    // One unit right of the centre puts the position slightly past half of 120 seconds. The tap 95
    // units further on is expected near 90 seconds, so a unit is worth about a third of a second.
    const Vec2 middle = PointOf(player->_Slider) + Vec2(1, 0);
    Press(PointOf(Scene::Find("Knob")));
    Move(middle);
    EXPECT_EQ(player->_CurrentTime->GetText(), "01:00");
    EXPECT_FALSE(source->IsPlaying());
    // Dragging had halted the sound; letting go resumes it at about 60 seconds, and two more
    // seconds give the 62 below.
    Release(middle);
    RunFor(2);
    EXPECT_NEAR(source->Position(), 62, 0.5);
    SaveScreenshot("audio-player");

    Click(player->_PauseBtn);
    // A tap on the slider of a paused player moves the position without starting the sound, so two
    // seconds later it still stands at 90.
    Tap(middle + Vec2(95, 0));
    RunFor(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->Position(), 90, 0.5);
    Click(player->_PlayBtn);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Position(), 90, 1);

    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return !player; }));
    EXPECT_FALSE(AudioController::IsPlayingCategory("Music"));
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(ViewersTest, ASoundThatCannotBeHadEndsInADialogThatClosesThePlayer) {
    StartViewers();
    mServer.Serve("/noise.wav", {.body = "not a sound"});
    // The first path is not served at all, while the second arrives but does not hold a sound, so
    // both the download and the decoding get to fail.
    for (const std::string path : {"/missing.wav", "/noise.wav"}) {
        Bound<SigShowAudioPlayer>().Dispatch(mServer.Url(path));
        const auto player = AwaitScreen<UiAudioPlayer>();
        SaveScreenshot("audio-loading");
        // Both handlers are called before there is a sound to play or seek, and must cope with
        // that.
        player->OnClickPlay();
        player->OnSliderValueChange();
        // Retries wait on the engine's clock, their answers on the real one.
        ASSERT_TRUE(Await([this] {
            RunFrames();
            return static_cast<bool>(Scene::FindFirst<UiDialogBox>());
        }));
        const auto dialog = AwaitScreen<UiDialogBox>();
        SaveScreenshot("audio-error");
        Click(dialog->pBtnOkay());
        // Both screens have to be gone before the next path starts, or FindFirst could find the
        // old ones.
        EXPECT_TRUE(RunUntil([&] { return !player && !dialog; })) << path;
    }
}

TEST_F(ViewersTest, TheZoomViewerFitsTurnsAndOffersItsPicture) {
    StartViewers(true);
    std::vector<std::string> saved;
    Bound<SigSaveFileToGallery>().AddListener(
        {this, [&](const std::string& url, bool) { saved.push_back(url); }});
    const Ref<UiZoomAndPan> viewer = ShowPicture();
    const Ref<Transform> picture = viewer->_Image->GetTransform();
    // The 400 x 300 picture grows by 2.7 to the width of 1080, which gives a height of 810 and
    // keeps its proportions.
    EXPECT_EQ(picture->Size(), Vec2(1080, 810));
    SaveScreenshot("zoom-viewer");

    for (const float degrees : {90, 180, 270, 360}) {
        Click(Scene::Find("Rotate"));
        EXPECT_EQ(picture->LocalRotation().z, degrees);
    }
    Click(Scene::Find("Download"));
    EXPECT_THAT(saved, testing::ElementsAre("https://example.test/photo.png"));
    Click(Scene::Find("Close"));
    EXPECT_TRUE(RunUntil([&] { return !viewer; }));
    EXPECT_TRUE(ShowPicture()) << "it opens again after its bundle was released";
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(ViewersTest, EachOfTwoRequestsDuringTheLoadGetsItsOwnPicture) {
    StartViewers();
    // No frame is run between the two dispatches, so the second request comes while the first is
    // still loading. A request kept in shared state would show "second" twice.
    for (const char* url : {"first", "second"}) {
        Bound<SigShowZoomAndPan>().Dispatch(Create<Texture>(url, Bitmap(4, 4)), url);
    }
    AwaitScreen<UiZoomAndPan>();
    std::vector<std::string> shown;
    for (const Ref<UiZoomAndPan>& viewer : Scene::FindAll<UiZoomAndPan>()) {
        shown.push_back(viewer->_Url);
    }
    EXPECT_THAT(shown, testing::UnorderedElementsAre("first", "second"));
}

TEST_F(ViewersTest, ACommandWhoseTemplateIsMissingFinishesAndShowsNothing) {
    // The bundles are removed from a copy, before anything asks for them.
    const std::filesystem::path bundles = CopyBundles();
    remove(bundles / "audioplayer");
    remove(bundles / "zoomandpan");
    StartViewers();
    Bound<SigShowAudioPlayer>().Dispatch(mServer.Url("/talk.wav"));
    Bound<SigShowZoomAndPan>().Dispatch(nullptr, "");
    // CmdCount follows each show command, so two runs mean that both sequences got past the failed
    // load.
    EXPECT_TRUE(RunUntil([] { return test::CmdCount::runs == 2; }));
    EXPECT_FALSE(UiLoadingCursor::IsActive());
    EXPECT_FALSE(Scene::FindFirst<UiAudioPlayer>());
    EXPECT_FALSE(Scene::FindFirst<UiZoomAndPan>());
    // Narrower than the Problems() check elsewhere: the missing bundles may be logged, but not as
    // an exception.
    EXPECT_THAT(mLog.Texts(LogKind::Exception), testing::IsEmpty());
}

TEST_F(ViewersTest, DownloadingDoesNothingWhereNoGalleryIsBound) {
    StartViewers();
    ShowPicture();
    // Drops what opening the viewer logged, so that the check below covers the click alone.
    mLog.Clear();
    Click(Scene::Find("Download"));
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

}  // namespace
}  // namespace QuivaneGames
