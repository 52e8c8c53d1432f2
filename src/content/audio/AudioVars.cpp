/*
 * Plays a sound described in scene data and keeps track of it, although its source is shared.
 * Reading fills in a clip or a name, playing passes it to AudioController, and the returned source
 * is stored with its play number. Stopping, pausing and asking first compare that number with the
 * source's present one, so a source that has gone on to another sound is left alone.
 */
#include "content/audio/AudioVars.h"

#include "foundation/text/EnumText.h"

namespace QuivaneGames {

void AudioVars::Describe(engine::Type<AudioVars>& type) {
    type.Field("_SoundClip", &AudioVars::_SoundClip)
        .Field("_SoundName", &AudioVars::_SoundName)
        .Field("_Category", &AudioVars::_Category)
        .Field("_Delay", &AudioVars::_Delay)
        .Field("_Volume", &AudioVars::_Volume)
        .Field("_Pitch", &AudioVars::_Pitch)
        .Field("_Loop", &AudioVars::_Loop);
}

void ReadValue(AudioVars& sound, const engine::DataNode& node) {
    if (!node.IsText()) {
        engine::TypeOf<AudioVars>().Read(&sound, node);
    } else if (node.Text().find('/') != std::string::npos) {
        engine::ReadData(sound._SoundClip, node);
    } else {
        sound._SoundName = node.Text();
    }
}

void AudioVars::Play() {
    if (!_SoundClip && _SoundName.empty()) {
        return;
    }
    const std::string category(engine::EnumName(_Category));
    mAudioSource = _SoundClip ? AudioController::Play(_SoundClip, _Loop, category, _Volume, _Pitch, _Delay)
                              : AudioController::Play(_SoundName, _Loop, category, _Volume, _Pitch, _Delay);
    // The next play overwrites this pair, so an earlier sound on another source is then out of
    // reach.
    mPlayNumber = AudioController::PlayNumber(mAudioSource);
}

void AudioVars::Stop() {
    if (OwnsSource()) {
        AudioController::Stop(mAudioSource);
    }
}

void AudioVars::Pause() {
    if (OwnsSource()) {
        mAudioSource->Pause();
    }
}

bool AudioVars::IsPlaying() const {
    return OwnsSource() && mAudioSource->IsPlaying();
}

bool AudioVars::OwnsSource() const {
    // A stopped source reports 0, which would equal the 0 of a sound never played without the
    // first test.
    return mPlayNumber != 0 && AudioController::PlayNumber(mAudioSource) == mPlayNumber;
}

void PlayAudio::Describe(engine::Type<PlayAudio>& type) {
    type.Extends<Component>()
        .Field("_Audio", &PlayAudio::_Audio)
        .Field("_Trigger", &PlayAudio::_Trigger)
        .Method("DoPlay", &PlayAudio::DoPlay);
}

void PlayAudio::PlayOn(Trigger moment) {
    // Enable and Disable together are 8 + 16 = 24, which plays at both moments.
    if (SharesFlag(_Trigger, moment)) {
        DoPlay();
    }
}

}  // namespace QuivaneGames
