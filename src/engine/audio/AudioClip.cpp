#include "engine/audio/AudioClip.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// Half an hour of stereo at 48 kHz; a header that claims more is not believed.
constexpr sf_count_t kMaxSamples = sf_count_t{30} * 60 * 48000 * 2;

/// A sound file read from memory.
class SoundFile {
public:
    explicit SoundFile(const Bytes& bytes) : mBytes(bytes) {
        SF_VIRTUAL_IO io{&Size, &Seek, &Read, nullptr, &Tell};
        mHandle = sf_open_virtual(&io, SFM_READ, &mInfo, this);
    }
    ~SoundFile() {
        if (mHandle) {
            sf_close(mHandle);
        }
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    SNDFILE* Handle() const { return mHandle; }
    const SF_INFO& Info() const { return mInfo; }

private:
    static SoundFile& Self(void* self) { return *static_cast<SoundFile*>(self); }
    static sf_count_t Size(void* self) { return std::ssize(Self(self).mBytes); }
    static sf_count_t Tell(void* self) { return Self(self).mPosition; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Size(self);
        return Self(self).mPosition = origin + std::clamp(offset, -origin, Size(self) - origin);
    }

    static sf_count_t Read(void* into, sf_count_t count, void* self) {
        count = std::clamp<sf_count_t>(count, 0, Size(self) - Tell(self));
        std::copy_n(Self(self).mBytes.begin() + Tell(self), count, static_cast<std::uint8_t*>(into));
        Self(self).mPosition += count;
        return count;
    }

    const Bytes& mBytes;
    sf_count_t mPosition = 0;
    SF_INFO mInfo{};
    SNDFILE* mHandle = nullptr;
};

/// Memory is spent only on the samples that are there, whatever length the header claims. They are read as
/// floats, which every encoding scales alike. A file cut short may end inside a frame, which is dropped.
std::vector<std::int16_t> ReadSamples(const SoundFile& file) {
    constexpr float kFullScale = 32768;
    const sf_count_t claimed = file.Info().frames * file.Info().channels;
    std::vector<std::int16_t> samples;
    std::array<float, 4096> block{};
    while (std::ssize(samples) < claimed && sf_error(file.Handle()) == SF_ERR_NO_ERROR) {
        const sf_count_t count = sf_read_float(file.Handle(), block.data(), std::ssize(block));
        if (count <= 0) {
            break;
        }
        for (const float sample : std::span(block).first(static_cast<std::size_t>(count))) {
            const float level = std::fmin(std::fmax(sample * kFullScale, -kFullScale), kFullScale - 1);
            samples.push_back(static_cast<std::int16_t>(level));
        }
    }
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(file.Info().channels));
    samples.shrink_to_fit();
    return samples;
}

}  // namespace

AudioClip::AudioClip(std::string name, Bytes encoded)
    : Asset(std::move(name)), mEncoded(std::move(encoded)) {}

float AudioClip::Length() const {
    return IsValid() ? static_cast<float>(Format().frames) / static_cast<float>(SampleRate()) : 0;
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (mSamples.empty() && IsValid()) {
        const SoundFile file(mEncoded);
        mSamples = ReadSamples(file);
        if (sf_error(file.Handle()) != SF_ERR_NO_ERROR) {
            Reject(sf_strerror(file.Handle()));
        } else if (mSamples.empty()) {
            Reject("it ends after its header");
        } else {
            mFormat->frames = std::ssize(mSamples) / Channels();
        }
    }
    return mSamples;
}

std::size_t AudioClip::MemorySize() const {
    return mEncoded.size() + mSamples.size() * sizeof(std::int16_t);
}

const AudioClip::SoundFormat& AudioClip::Format() const {
    if (!mFormat) {
        const SoundFile file(mEncoded);
        const SF_INFO& info = file.Info();
        if (!file.Handle()) {
            Reject(sf_strerror(nullptr));
        } else if (info.channels > 2) {
            Reject("only mono and stereo are supported");
        } else if (info.frames > kMaxSamples / info.channels) {
            Reject("its length is unknown or too great");
        } else {
            mFormat = SoundFormat{info.frames, info.channels, info.samplerate};
        }
    }
    return *mFormat;
}

void AudioClip::Reject(const std::string& reason) const {
    mFormat = SoundFormat{};
    mSamples = {};
    Log::Error(fmt::format("Cannot decode the sound \"{}\": {}", Name(), reason));
}

}  // namespace engine
