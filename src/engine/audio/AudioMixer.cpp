#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

void AudioMixer::Describe(Type<AudioMixer>& type) {
    type.Field("parameters", &AudioMixer::mParameters);
}

std::optional<float> AudioMixer::GetParameter(const std::string& name) const {
    const auto found = mParameters.find(name);
    return found == mParameters.end() ? std::nullopt : std::optional(found->second);
}

bool AudioMixer::SetParameter(const std::string& name, float decibels) {
    const auto found = mParameters.find(name);
    if (found == mParameters.end()) {
        return false;
    }
    found->second = decibels;
    return true;
}

void AudioMixerGroup::Describe(Type<AudioMixerGroup>& type) {
    type.Field("mixer", &AudioMixerGroup::mMixer)
        .Field("volumeParameter", &AudioMixerGroup::mVolumeParameter);
}

float AudioMixerGroup::Gain() const {
    const float decibels = mMixer ? mMixer->GetParameter(mVolumeParameter).value_or(0) : 0;
    return decibels <= AudioMixer::kSilence ? 0 : std::pow(10.0F, decibels / 20);
}

}  // namespace engine
