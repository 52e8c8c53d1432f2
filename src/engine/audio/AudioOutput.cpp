#include "engine/audio/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

/// Longer than the gaps between the sounds of a match, since a device that starts up may swallow an attack.
constexpr double kSilentSecondsToRest = 10;
constexpr std::size_t kMostRingingOut = 4;
/// Short sounds come often and stay decoded; the long ones are rare and would hold most of the memory.
constexpr float kLongestKeptSeconds = 0.75F;

/// The OpenAL device with everything made on it. Each source has a buffer of its own.
struct Output {
    bool enabled = false;
    bool offline = false;
    bool suspended = false;
    bool missing = false;
    /// Closed after a silence; the next sound opens it again.
    bool resting = false;
    double lastSoundTime = 0;
    /// Counts the closings, so that a voice can tell that its source has gone.
    int connection = 1;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::set<ALuint> sources;
    std::vector<ALuint> ringingOut;

    bool Open() {
        if (context || !enabled || suspended || missing) {
            return context != nullptr;
        }
        resting = false;
        static constexpr ALCint kOfflineFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                                    ALC_MONO_SOFT,
                                                    ALC_FORMAT_TYPE_SOFT,
                                                    ALC_SHORT_SOFT,
                                                    ALC_FREQUENCY,
                                                    AudioOutput::kOfflineRate,
                                                    0};
        // No effects are used, and every voice would carry their buffers.
        static constexpr ALCint kDeviceFormat[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
        device = offline ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
        context = device ? alcCreateContext(device, offline ? kOfflineFormat : kDeviceFormat) : nullptr;
        if (!context) {
            Close();
            missing = true;
            Log::Warning("No sound device; playing in silence");
            return false;
        }
        alcMakeContextCurrent(context);
        return true;
    }

    void Close() {
        while (!sources.empty()) {
            Delete(*sources.begin());
        }
        ringingOut.clear();
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(std::exchange(context, nullptr));
        }
        if (device) {
            alcCloseDevice(std::exchange(device, nullptr));
        }
        missing = false;
        resting = false;
        ++connection;
    }

    /// 0 when the device has no source left.
    ALuint Make(const AudioClip& clip) {
        DeleteEnded();
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     clip.Samples().data(),
                     static_cast<ALsizei>(clip.Samples().size() * sizeof(std::int16_t)), clip.SampleRate());
        if (clip.Length() > kLongestKeptSeconds) {
            clip.ReleaseSamples();
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        sources.insert(source);
        return source;
    }

    void Delete(ALuint source) {
        ALint attached = 0;
        alGetSourcei(source, AL_BUFFER, &attached);
        const auto buffer = static_cast<ALuint>(attached);
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
        sources.erase(source);
    }

    /// Few at a time: a device that has fallen behind the engine's clock would pile them up.
    void LetRingOut(ALuint source) {
        ringingOut.push_back(source);
        if (ringingOut.size() > kMostRingingOut) {
            Delete(ringingOut.front());
            ringingOut.erase(ringingOut.begin());
        }
    }

    void DeleteEnded() {
        std::erase_if(ringingOut, [this](ALuint source) {
            ALint state = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                Delete(source);
            }
            return state != AL_PLAYING;
        });
    }
};

/// Never destroyed, since voices may outlive every static; the device itself is closed at exit.
Output& TheOutput() {
    static Output* const output = new Output;
    static const struct Closer {
        ~Closer() { output->Close(); }
    } closer;
    return *output;
}

}  // namespace

void AudioOutput::SetEnabled(bool enabled) {
    TheOutput().Close();
    TheOutput().enabled = enabled;
    TheOutput().offline = false;
}

void AudioOutput::SetSuspended(bool suspended) {
    TheOutput().suspended = suspended;
    if (suspended) {
        TheOutput().Close();
    }
}

void AudioOutput::RestWhenSilent() {
    Output& output = TheOutput();
    output.DeleteEnded();
    if (!output.context || !output.sources.empty()) {
        output.lastSoundTime = Time::UnscaledSeconds();
    } else if (Time::UnscaledSeconds() - output.lastSoundTime > kSilentSecondsToRest) {
        // The context holds several megabytes for voices, whether they sound or not.
        output.Close();
        output.resting = true;
    }
}

bool AudioOutput::IsResting() {
    return TheOutput().resting;
}

void AudioOutput::EnableOffline() {
    SetEnabled(true);
    TheOutput().offline = true;
}

std::vector<std::int16_t> AudioOutput::MixOffline(int frames) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    if (TheOutput().offline && TheOutput().context) {
        alcRenderSamplesSOFT(TheOutput().device, samples.data(), frames);
    }
    return samples;
}

void AudioVoice::Start(const AudioClip& clip, float fromSeconds, const Settings& settings) {
    Stop();
    if (!TheOutput().Open() || clip.Samples().empty()) {
        return;
    }
    mSource = TheOutput().Make(clip);
    mConnection = TheOutput().connection;
    if (IsStarted()) {
        Apply(settings);
        alSourcef(mSource, AL_SEC_OFFSET, fromSeconds);
        alSourcePlay(mSource);
    }
}

void AudioVoice::Apply(const Settings& settings) const {
    if (IsStarted()) {
        alSourcef(mSource, AL_GAIN, settings.gain);
        alSourcef(mSource, AL_PITCH, settings.pitch);
        alSourcei(mSource, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    }
}

bool AudioVoice::IsStarted() const {
    return mSource != 0 && mConnection == TheOutput().connection;
}

void AudioVoice::Stop() {
    if (IsStarted()) {
        TheOutput().Delete(mSource);
    }
    mSource = 0;
}

void AudioVoice::RingOut() {
    if (IsStarted()) {
        alSourcei(mSource, AL_LOOPING, AL_FALSE);
        TheOutput().LetRingOut(mSource);
    }
    mSource = 0;
}

}  // namespace engine
