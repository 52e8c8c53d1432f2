#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

/// The way to the loudspeaker. It is opened for the first sound; while it is off, suspended or
/// missing, everything plays on in silence.
class AudioOutput {
public:
    static constexpr int kOfflineRate = 44100;

    /// Off until the platform turns it on.
    static void SetEnabled(bool enabled);
    /// Gives the device back to the system for as long as the app is in the background.
    static void SetSuspended(bool suspended);

    /// Call every frame. After some seconds of silence it closes the device, whose mixer would keep the
    /// processor and the amplifier awake and whose context holds megabytes; the next sound opens it again.
    static void RestWhenSilent();
    static bool IsResting();

    /// Turns the output on without a device: sound then advances only through `MixOffline`.
    static void EnableOffline();
    /// The next `frames` mono samples of the offline mix.
    static std::vector<std::int16_t> MixOffline(int frames);
};

/// One sound on the output. It does not survive a suspension; its owner then starts it again.
class AudioVoice {
public:
    struct Settings {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
    };

    AudioVoice() = default;
    ~AudioVoice() { Stop(); }
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    void Start(const AudioClip& clip, float fromSeconds, const Settings& settings);
    void Apply(const Settings& settings) const;
    bool IsStarted() const;
    void Stop();
    /// Lets go of the sound but lets it end: the device lags a little behind the engine's clock.
    void RingOut();

private:
    unsigned mSource = 0;
    int mConnection = 0;
};

}  // namespace engine
