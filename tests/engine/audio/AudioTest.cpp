/*
 * Plays synthesized clips through an audio source and checks them in two ways: against the
 * engine's clock, which settles whether and where a sound is playing, and against samples mixed by
 * the offline output. Clips hold one constant level, so a single sample is enough to tell how loud
 * a sound is. Tests that measure loudness call EnableOffline before Play and then read the level
 * with Listen, which moves both the frames and the output on.
 */
#include <AL/alc.h>

#include <bit>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/assets/BundleArchive.h"
#include "engine/assets/ContentFolder.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneData.h"

#include "support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kRate = AudioOutput::kOfflineRate;
constexpr std::int16_t kLevel = 8000;

/// A WAV file that holds one level for `loudSeconds` and is silent for the rest of a second.
Bytes Wave(float loudSeconds = 1, std::int16_t channels = 1) {
    Bytes file;
    // The type of an argument sets the width of its field: a plain 16 fills four bytes, Short{16}
    // two. An empty tag adds the values alone.
    const auto add = [&]<class... Values>(const char* tag, Values... values) {
        const auto append = [&](const auto& bytes) { file.insert(file.end(), bytes.begin(), bytes.end()); };
        append(std::string_view(tag));
        (append(std::bit_cast<std::array<std::uint8_t, sizeof(Values)>>(values)), ...);
    };
    using Short = std::int16_t;
    const int frameBytes = 2 * channels;
    add("RIFF", 36 + kRate * frameBytes);
    add("WAVEfmt ", 16, Short{1}, channels, kRate, kRate * frameBytes, static_cast<Short>(frameBytes),
        Short{16});
    add("data", kRate * frameBytes);
    for (int frame = 0; frame < kRate; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // Both arms are 16-bit, so the sample stays two bytes wide; an int here would double
            // the data.
            add("", frame < loudSeconds * kRate ? kLevel : Short{0});
        }
    }
    return file;
}

class AudioTest : public test::EngineTest {
protected:
    AudioTest() { mSource->SetClip(Create<AudioClip>("Tone", Wave())); }

    /// Runs a frame and returns the level soon after it, as a share of the clip's.
    float Listen() {
        // The frame comes first so that changes made to the source or mixer reach the output. The
        // first block is thrown away, and the last sample of the second is read, when a fade has
        // ended.
        RunFrames();
        AudioOutput::MixOffline(kRate / 30);  // A change of volume is faded in.
        return static_cast<float>(AudioOutput::MixOffline(kRate / 30).back()) / kLevel;
    }

    Ref<AudioSource> mSource = Make<AudioSource>();
};

TEST_F(AudioTest, PlayingFollowsTheEnginesClock) {
    struct Case {
        float pitch;
        float delay;
        float seconds;
    };
    // With the time scale at zero the sounds must still end, so their length cannot hang on scaled
    // time. The one-second clip takes 0.5 s at pitch 2, and 3 s after a delay of 2; each case
    // looks 0.1 s before and after that end.
    Time::SetScale(0);
    for (const auto& [pitch, delay, seconds] : {Case{1, 0, 1}, Case{2, 0, 0.5F}, Case{1, 2, 3}}) {
        mSource->SetPitch(pitch);
        mSource->PlayDelayed(delay);
        RunFor(seconds - 0.1);
        EXPECT_TRUE(mSource->IsPlaying());
        RunFor(0.2);
        EXPECT_FALSE(mSource->IsPlaying());
    }
}

TEST_F(AudioTest, ALoopCanBePausedMovedAndStopped) {
    mSource->SetLoop(true);
    mSource->Play();
    // After 2.3 s the loop stands at 0.3. The 0.4 s of pause do not count, so 0.1 s more gives
    // 0.4.
    RunFor(2.3);
    mSource->Pause();
    RunFor(0.4);
    mSource->Play();
    RunFor(0.1);
    EXPECT_NEAR(mSource->Position(), 0.4, 0.01);

    mSource->Stop();
    mSource->SetPosition(0.7F);
    mSource->Play();
    RunFor(0.1);
    EXPECT_NEAR(mSource->Position(), 0.8, 0.01);

    mSource->Owner()->SetActive(false);
    EXPECT_FALSE(mSource->IsPlaying());
}

TEST_F(AudioTest, VolumeAndMixerReachTheOutput) {
    RegisterType<AudioMixer>();
    RegisterType<AudioMixerGroup>();
    const auto mixer =
        SceneData::BuildAsset({{"class", "AudioMixer"}, {"parameters", {{"Fx", 0}}}}, "mixer", nullptr);
    // The resolver answers any reference with the mixer built above, so the path "a/b" is never
    // looked up.
    const auto group =
        SceneData::BuildAsset({{"class", "AudioMixerGroup"}, {"mixer", "a/b"}, {"volumeParameter", "Fx"}},
                              "group", [&](const auto&, const auto&) { return mixer; });
    AudioOutput::EnableOffline();
    mSource->SetGroup(group.As<AudioMixerGroup>());
    mSource->Play();
    const float full = Listen();
    EXPECT_GT(full, 0.5);

    mSource->SetVolume(0.5F);
    // The parameter is in decibels: -20 leaves a tenth of the amplitude, and with the volume of
    // 0.5 that makes a twentieth.
    mixer.As<AudioMixer>()->SetParameter("Fx", -20);
    EXPECT_NEAR(Listen(), full / 20, 0.005);
    mixer.As<AudioMixer>()->SetParameter("Fx", AudioMixer::kSilence);
    EXPECT_NEAR(Listen(), 0, 0.001);
}

TEST_F(AudioTest, AfterTheBackgroundASoundGoesOnWhereTheClockIs) {
    AudioOutput::EnableOffline();
    mSource->SetClip(Create<AudioClip>("HalfLoud", Wave(0.5F)));
    mSource->SetLoop(true);
    mSource->Play();
    EXPECT_GT(Listen(), 0.5);

    AudioOutput::SetSuspended(true);
    EXPECT_EQ(Listen(), 0);
    // The clip is loud for its first half second and silent for the rest. The clock moves 0.6 s
    // while nothing is mixed, so the sound must resume in the silent half; had it waited where it
    // stopped, it would be loud. Half a second later it has looped into the loud part.
    mClock.Advance(0.6);
    AudioOutput::SetSuspended(false);
    EXPECT_NEAR(Listen(), 0, 0.001);
    AudioOutput::MixOffline(kRate / 2);
    EXPECT_GT(Listen(), 0.5);
}

TEST_F(AudioTest, TheOutputIsReleasedAfterALongSilenceAndOpensAgainForTheNextSound) {
    const auto restsWithin = [this](double seconds) {
        return RunUntil(
            [this] {
                Listen();
                AudioOutput::RestWhenSilent();
                return AudioOutput::IsResting();
            },
            seconds);
    };
    AudioOutput::EnableOffline();
    mSource->SetLoop(true);
    mSource->Play();
    EXPECT_FALSE(restsWithin(15));
    mSource->SetLoop(false);
    // Once the loop is dropped the sound plays out, and the output must stay open for 8 s more yet
    // rest within the 8 s after those.
    EXPECT_FALSE(restsWithin(8));
    EXPECT_NE(alcGetCurrentContext(), nullptr);
    EXPECT_TRUE(restsWithin(8));
    EXPECT_EQ(alcGetCurrentContext(), nullptr);

    for (int sound = 0; sound < 2; ++sound) {
        mSource->Play();
        EXPECT_GT(Listen(), 0.5F);
        EXPECT_FALSE(AudioOutput::IsResting());
        EXPECT_NE(alcGetCurrentContext(), nullptr);
        mSource->Stop();
        EXPECT_TRUE(restsWithin(12));
    }
}

TEST_F(AudioTest, WithoutADeviceSoundsPlayInSilence) {
    // OpenAL Soft takes its list of backends from this variable, so it has to be set before the
    // output is enabled. The sound still counts as playing halfway through, and there is exactly
    // one warning.
    setenv("ALSOFT_DRIVERS", "none", 1);
    AudioOutput::SetEnabled(true);
    mSource->Play();
    RunFor(0.5);

    EXPECT_TRUE(mSource->IsPlaying());
    EXPECT_THAT(mLog.Texts(LogKind::Warning), ElementsAre(HasSubstr("No sound device")));
}

TEST_F(AudioTest, ADamagedClipIsNamedOnceAndPlaysNothing) {
    const Bytes whole = Wave();
    AudioOutput::EnableOffline();
    // Thirty bytes end inside the format chunk. In all three cases playing and two further frames
    // must add no second message.
    for (const Bytes& damaged :
         {Bytes(), ToBytes("not a sound at all"), Bytes(whole.begin(), whole.begin() + 30)}) {
        mLog.Clear();
        mSource->SetClip(Create<AudioClip>("Broken", damaged));
        mSource->Play();
        RunFrames(2);

        EXPECT_FALSE(mSource->IsPlaying());
        EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr("\"Broken\"")));
    }
}

TEST_F(AudioTest, ACutStereoClipEndsOnAWholeFrameAndPlays) {
    // RIFF and its size take 8 bytes, the format part 28 and the data tag with its size 8. After
    // that, kRate * 2 bytes hold kRate / 2 stereo frames, which is kRate samples; the 2 extra
    // bytes are dropped.
    constexpr std::size_t kHeader = 44;
    const Bytes whole = Wave(1, 2);
    // Half a second and one sample more: the last frame has lost its right channel.
    AudioOutput::EnableOffline();
    mSource->SetClip(Create<AudioClip>("Cut", Bytes(whole.begin(), whole.begin() + kHeader + kRate * 2 + 2)));
    EXPECT_EQ(mSource->Clip()->Samples().size(), kRate);
    EXPECT_NEAR(mSource->Clip()->Length(), 0.5, 0.001);

    mSource->Play();
    EXPECT_GT(Listen(), 0.3);
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(AudioTest, AClipIsNoLongerThanItsSamplesWhateverItsHeaderClaims) {
    ContentFolder::Use("content-engine");
    Bytes flac = ToBytes(BundleArchive(ContentFolder::Path() / "Data/common").Read("Chime"));
    flac.at(22) = 0x08;  // The high byte of the count of samples: fifty minutes more.
    const AudioClip clip("Boastful", flac);
    // This must come before Samples(): until then the length is the one the header claims, here at
    // least 8 * 2^24 samples, and decoding corrects it.
    ASSERT_GT(clip.Length(), 3000);

    EXPECT_NEAR(clip.Samples().size(), kRate / 2, 50);
    EXPECT_NEAR(clip.Length(), 0.5, 0.01);
}

}  // namespace
}  // namespace engine
