#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays a clip while its object is active. Position and playing state follow the engine's unscaled
/// clock, so they are the same with and without a sound device.
/// Scene data: clip, group, volume, pitch, loop, playOnEnable.
class AudioSource : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    const Ref<AudioClip>& Clip() const { return mClip; }
    /// Stops what is playing.
    void SetClip(Ref<AudioClip> clip);
    const Ref<AudioMixerGroup>& Group() const { return mGroup; }
    void SetGroup(Ref<AudioMixerGroup> group) { mGroup = std::move(group); }
    float Volume() const { return mVolume; }
    void SetVolume(float volume) { mVolume = volume; }
    /// The speed of play: 2 is twice as fast and an octave higher.
    float Pitch() const { return mPitch; }
    void SetPitch(float pitch);
    bool Loops() const { return mLoop; }
    void SetLoop(bool loop);
    void SetPlayOnEnable(bool play) { mPlayOnEnable = play; }

    /// Goes on from where the source was paused or put; one that is playing starts again.
    void Play() { PlayDelayed(0); }
    /// Counts as playing during the delay too.
    void PlayDelayed(float delay);
    void Pause();
    /// Also goes back to the beginning.
    void Stop();
    bool IsPlaying() const;

    /// Seconds into the clip.
    float Position() const;
    void SetPosition(float seconds);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override { Stop(); }

private:
    /// The position without regard to the clip's end.
    double Elapsed() const;
    /// Makes the present the moment from which the position counts.
    void Rebase();

    Ref<AudioClip> mClip;
    Ref<AudioMixerGroup> mGroup;
    float mVolume = 1;
    float mPitch = 1;
    bool mLoop = false;
    bool mPlayOnEnable = false;

    bool mPlaying = false;
    /// The source is at `mBasePosition` at `mBaseTime`, which during a delay lies ahead.
    double mBaseTime = 0;
    float mBasePosition = 0;
    AudioVoice mVoice;
};

}  // namespace engine
