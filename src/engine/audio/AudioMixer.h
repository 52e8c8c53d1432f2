#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Type.h"

namespace engine {

/// A set of named volumes in decibels. Settings asset: `"parameters": {"MusicVolume": 0}`.
class AudioMixer : public Asset {
public:
    /// At or below this a group is silent.
    static constexpr float kSilence = -80;

    static void Describe(Type<AudioMixer>& type);

    std::optional<float> GetParameter(const std::string& name) const;
    /// False, changing nothing, for a name that the mixer does not expose.
    bool SetParameter(const std::string& name, float decibels);

private:
    std::map<std::string, float> mParameters;
};

/// The sources that share one of a mixer's volumes. Settings asset: mixer, volumeParameter.
class AudioMixerGroup : public Asset {
public:
    static void Describe(Type<AudioMixerGroup>& type);

    const Ref<AudioMixer>& Mixer() const { return mMixer; }
    /// The group's volume as a factor.
    float Gain() const;

private:
    Ref<AudioMixer> mMixer;
    std::string mVolumeParameter;
};

}  // namespace engine
