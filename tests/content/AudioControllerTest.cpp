/*
 * Plays the shipped sounds through the audio controller and checks what is heard, muted, reused
 * and reported. The controller is a prefab cloned by the fixture, and it plays nothing until Init
 * has loaded the resources and then the sounds. Its interface is static, so the tests reach it
 * without holding the object, and a test that replaces the controller keeps using the same calls.
 * Mutes pass through the preferences file in the temporary folder.
 */
#include "content/ContentTypes.h"
#include "content/ResourceManager.h"
#include "content/audio/AudioVars.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Runtime.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace QuivaneGames {
namespace {

using Audio = AudioController;
using engine::Preferences;

/// The shipped mixer and sounds.
class AudioControllerTest : public test::EngineTest {
protected:
    // The order matters: the content types are registered before the prefab that uses them is
    // loaded, and the preferences are opened in the private folder before a controller can read
    // them.
    AudioControllerTest() {
        RegisterContentTypes();
        engine::Device::Facts().dataFolder = mFolder.Path();
        Preferences::Open(mFolder.Path() / "preferences.json");
        engine::Clone(engine::BuiltInResources::Load<engine::SceneObject>("PfAudioController"));
        Audio::OnReady.Add({this, [this](bool success) { mSuccess = success; }});
    }

    void Init() {
        // Audio::Init runs from the resource manager's callback, because the sounds come from a
        // bundle that the manager loads.
        ResourceManager::Init({this, [] { Audio::Init(); }});
        ASSERT_TRUE(RunUntil(&Audio::pIsReady));
    }

    test::TempFolder mFolder;
    // Empty until OnReady has fired, which tells "not reported" from "failed".
    std::optional<bool> mSuccess;
};

TEST_F(AudioControllerTest, NothingPlaysBeforeInitOrByAnUnknownName) {
    EXPECT_FALSE(Audio::Play("Click"));
    Init();
    EXPECT_EQ(mSuccess, true);
    EXPECT_FALSE(Audio::Play("NoSuchSound"));
    EXPECT_FALSE(Audio::PlaySFX(Audio::Names{}));
    // The number is a chance in percent: 0 never plays and 100 does so each time.
    EXPECT_FALSE(Audio::PlayVO("Click", 0));
    EXPECT_TRUE(Audio::PlayVO("Click", 100));
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(AudioControllerTest, AMissingBundleIsReportedButLeavesTheControllerReady) {
    // Changed before Init, which reads the name. Init still returns because pIsReady becomes true
    // even after a failed load; the failure shows in mSuccess.
    engine::BuiltInResources::Load<AudioControllerSettings>("AudioControllerSettings")
        ->_SoundAssetBundleName = "lost";
    Init();
    EXPECT_EQ(mSuccess, false);
    EXPECT_FALSE(Audio::Play("Click"));
}

TEST_F(AudioControllerTest, MutesAreRestoredAndStoredAtOnce) {
    // The key's presence means muted, not its value: 0 mutes as well, and unmuting removes the
    // key.
    Preferences::SetInt("SoundMuted", 0);
    Init();
    EXPECT_FALSE(Audio::Play("Click"));
    EXPECT_TRUE(Audio::Play("Click", false, "VO"));

    Audio::SoundMute(false);
    Audio::MusicMute(true);
    Audio::PushState();
    // The pushed state silences the voices. PopState brings back the mutes set before it: sound
    // on, music off.
    EXPECT_FALSE(Audio::PlayVO("Click"));
    Audio::PopState();
    EXPECT_EQ(Audio::Play("Click")->Group()->Gain(), 1);
    // Muted music still gets a source and runs at gain 0, while a muted sound gets no source.
    EXPECT_EQ(Audio::PlayMusic("Won")->Group()->Gain(), 0);

    // Read again from the file with no explicit save before it, so each mute must have been
    // written when it was set.
    Preferences::Open(mFolder.Path() / "preferences.json");
    EXPECT_FALSE(Preferences::HasKey("SoundMuted"));
    EXPECT_FALSE(Preferences::HasKey("VOMuted"));
    EXPECT_TRUE(Preferences::HasKey("MusicMuted"));
}

TEST_F(AudioControllerTest, OneMadeAgainIsReadyOnlyOnceItHasRestoredTheMutes) {
    Preferences::SetInt("SoundMuted", 0);
    Init();
    engine::Runtime::Quit();
    // The new controller must not pass for ready on the strength of the old one's Init.
    engine::Clone(engine::BuiltInResources::Load<engine::SceneObject>("PfAudioController"));
    RunFrames();
    EXPECT_FALSE(Audio::pIsReady());
    EXPECT_FALSE(Audio::Play("Click")) << "a muted player hears nothing before the mutes are restored";
    Init();
    EXPECT_FALSE(Audio::Play("Click"));
    EXPECT_TRUE(Audio::Play("Click", false, "VO"));
}

TEST_F(AudioControllerTest, ASourceReturnsToThePoolWhenItsSoundHasEnded) {
    Init();
    const auto source = Audio::PlaySFX("Won", false, "SFX", 1, /*pitch=*/0.5F, /*delay=*/2);
    // Half the pitch doubles the length, and the delay comes on top: a clip of 1 s would end at 2
    // + 2 = 4 s. The checks fall 0.1 s before and after the end.
    RunFor(2 + source->Clip()->Length() * 2 - 0.1);
    EXPECT_TRUE(Audio::IsPlayingSound("Won"));
    RunFor(0.2);
    EXPECT_FALSE(Audio::IsPlayingCategory("SFX"));
    EXPECT_EQ(Audio::Play("Click"), source);
    EXPECT_EQ(Audio::GetAudioSourceByCategory("SFX")->size(), 1U);
}

TEST_F(AudioControllerTest, MusicRestartsInsteadOfDoublingAndReportsItsEnd) {
    Init();
    std::vector<std::string> ended;
    Audio::OnAudioClipSoundEvent = {
        this, [&](const Audio::Clip& clip, SoundEvent) { ended.push_back(clip->Name()); }};
    const auto source = Audio::PlayMusic("Won", "Music", false);
    const float length = source->Clip()->Length();
    RunFor(length * 0.7);
    EXPECT_EQ(Audio::PlayMusic("Won", "Music", false), source);
    // 1.4 lengths after the first start the music still plays, so the second call began it anew on
    // the same source. It ends 1.7 lengths after the first start, and its end is reported once.
    RunFor(length * 0.7);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(length);
    EXPECT_THAT(ended, testing::ElementsAre("Won"));
}

TEST_F(AudioControllerTest, StoppingACategoryLeavesTheOthersPlaying) {
    Init();
    const std::array sources{Audio::Play("Click", true, "Ambience"), Audio::Play("Hop", true, "Ambience"),
                             Audio::Play("Home", true), Audio::PlayMusic("Won")};
    const auto playing = [&] {
        return std::ranges::count_if(sources, [](auto& each) { return each->IsPlaying(); });
    };
    Audio::StopCategory("Unknown");
    // Long enough to show that the sounds repeat and that stopping an unknown category stops
    // nothing.
    RunFor(10);
    EXPECT_EQ(playing(), 4);
    Audio::StopCategory("Ambience");
    EXPECT_EQ(playing(), 2);
    Audio::StopAllMusic();
    EXPECT_EQ(playing(), 1);
    Audio::Stop("Home");
    EXPECT_EQ(playing(), 0);
}

TEST_F(AudioControllerTest, AFinishedSoundCannotStopTheNextOneOnItsSource) {
    Init();
    AudioVars first;
    first._SoundName = "Click";
    // Copied before either has played, so each keeps track of its own sound.
    AudioVars second = first;
    first.Play();
    RunFor(2);
    second.Play();

    EXPECT_FALSE(first.IsPlaying());
    // The first sound ended long ago and its source may have been handed to the second. A late
    // Stop must not reach the new sound.
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    second.Stop();
    EXPECT_FALSE(Audio::IsPlayingSound("Click"));
}

TEST_F(AudioControllerTest, PlayAudioSoundsOnlyAtItsMoments) {
    Init();
    const auto object = Build(R"({"components": {"PlayAudio": {"_Audio": "Click", "_Trigger": 16}}})");
    RunFrames();
    EXPECT_FALSE(Audio::IsPlayingSound("Click"));
    // No frame runs between this call and the check, so the sound has to start within SetActive
    // itself.
    object->SetActive(false);
    EXPECT_TRUE(Audio::IsPlayingSound("Click"));
}

TEST_F(AudioControllerTest, ItemsAreChosenByWeight) {
    const std::vector<AudioItem> items{{"rare", 100}, {"never", 0}, {"often", 300}};
    std::map<std::string, int> counts;
    for (int draw = 0; draw < 4000; ++draw) {
        ++counts[Audio::GetRandomAudioItem(items).Name];
    }
    // 100 of the total weight of 400 gives a quarter of 4000 draws, or 1000. The margin is more
    // than three standard deviations, about 27 each.
    EXPECT_NEAR(counts["rare"], 1000, 100);
    EXPECT_EQ(counts["never"], 0);
}

}  // namespace
}  // namespace QuivaneGames
