#pragma once

#include "content/audio/AudioController.h"

namespace QuivaneGames {

/// A sound as a field of a component. One with neither clip nor name does nothing.
///
/// In scene data a text alone is enough: "builtin/Click" is a clip, "DiceRoll" a name in the sound bundle.
class AudioVars {
public:
    static void Describe(engine::Type<AudioVars>& type);

    void Play();
    // These concern the last play only, and only while its source has not gone on to another sound.
    void Stop();
    void Pause();
    bool IsPlaying() const;

    engine::Ref<engine::AudioClip> _SoundClip;
    std::string _SoundName;
    AudioController::Category _Category = AudioController::Category::SFX;
    float _Delay = 0;
    float _Volume = 1;
    float _Pitch = 1;
    bool _Loop = false;

private:
    bool OwnsSource() const;

    engine::Ref<engine::AudioSource> mAudioSource;
    std::uint64_t mPlayNumber = 0;
};

void ReadValue(AudioVars& sound, const engine::DataNode& node);

/// Plays a sound at chosen moments of its object's life.
class PlayAudio : public engine::Component {
public:
    /// Flags.
    enum class Trigger { None = 0, Create = 2, Start = 4, Enable = 8, Disable = 16, Destroy = 32 };

    static void Describe(engine::Type<PlayAudio>& type);

    void DoPlay() { _Audio.Play(); }

    AudioVars _Audio;
    Trigger _Trigger = Trigger::None;

protected:
    void OnCreate() override { PlayOn(Trigger::Create); }
    void OnStart() override { PlayOn(Trigger::Start); }
    void OnEnable() override { PlayOn(Trigger::Enable); }
    void OnDisable() override { PlayOn(Trigger::Disable); }
    void OnDestroy() override { PlayOn(Trigger::Destroy); }

private:
    void PlayOn(Trigger moment);
};

void IsFlagsEnum(PlayAudio::Trigger);

}  // namespace QuivaneGames
