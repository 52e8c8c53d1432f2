#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Files.h"

namespace engine {

/// A sound, kept as its file's bytes (WAV, FLAC, Ogg or MP3) and decoded when it is first heard.
/// Damaged data is reported once, with the clip's name, and leaves a clip of no length.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, Bytes encoded);

    bool IsValid() const { return Format().frames > 0; }
    /// In seconds.
    float Length() const;
    int Channels() const { return Format().channels; }
    int SampleRate() const { return Format().sampleRate; }
    /// Interleaved 16-bit samples.
    const std::vector<std::int16_t>& Samples() const;
    /// Frees them until they are next asked for.
    void ReleaseSamples() const { mSamples = std::vector<std::int16_t>(); }
    std::size_t MemorySize() const;

private:
    struct SoundFormat {
        std::int64_t frames = 0;
        int channels = 0;
        int sampleRate = 0;
    };

    const SoundFormat& Format() const;
    void Reject(const std::string& reason) const;

    Bytes mEncoded;
    mutable std::optional<SoundFormat> mFormat;
    mutable std::vector<std::int16_t> mSamples;
};

}  // namespace engine
