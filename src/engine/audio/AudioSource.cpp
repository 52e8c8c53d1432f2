#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Extends<Component>()
        .Field("clip", &AudioSource::mClip)
        .Field("group", &AudioSource::mGroup)
        .Field("volume", &AudioSource::mVolume)
        .Field("pitch", &AudioSource::mPitch)
        .Field("loop", &AudioSource::mLoop)
        .Field("playOnEnable", &AudioSource::mPlayOnEnable)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    Stop();
    mClip = std::move(clip);
}

void AudioSource::SetPitch(float pitch) {
    Rebase();
    mPitch = pitch;
}

void AudioSource::SetLoop(bool loop) {
    Rebase();
    mLoop = loop;
}

void AudioSource::PlayDelayed(float delay) {
    if (mPlaying) {
        Stop();
    }
    mPlaying = IsRunning() && mClip;
    mBaseTime = Time::UnscaledSeconds() + std::max(delay, 0.0F);
}

void AudioSource::Pause() {
    Rebase();
    mPlaying = false;
    mVoice.Stop();
}

void AudioSource::Stop() {
    if (mPlaying && !IsPlaying()) {
        mVoice.RingOut();
    }
    mVoice.Stop();
    mPlaying = false;
    mBasePosition = 0;
}

bool AudioSource::IsPlaying() const {
    return mPlaying && mClip && mClip->IsValid() && (mLoop || Elapsed() < mClip->Length());
}

float AudioSource::Position() const {
    if (!mPlaying) {
        return mBasePosition;
    }
    return IsPlaying() ? static_cast<float>(std::fmod(Elapsed(), mClip->Length())) : 0;
}

void AudioSource::SetPosition(float seconds) {
    Rebase();
    mBasePosition = std::clamp(seconds, 0.0F, mClip ? mClip->Length() : 0);
    mVoice.Stop();
}

void AudioSource::OnEnable() {
    if (mPlayOnEnable) {
        Play();
    }
}

// The voice starts here rather than in Play, so that settings made after Play hold from the first sample.
void AudioSource::OnLateUpdate() {
    if (!IsPlaying()) {
        if (mPlaying) {
            Stop();
        }
        return;
    }
    const AudioVoice::Settings settings{Clamp01(mVolume) * (mGroup ? mGroup->Gain() : 1),
                                        std::max(mPitch, 0.0F), mLoop};
    if (mVoice.IsStarted()) {
        mVoice.Apply(settings);
    } else if (Time::UnscaledSeconds() >= mBaseTime) {
        // A sound that is due since the last frame keeps its attack; after a suspension it catches up.
        const bool isFresh = Time::UnscaledSeconds() - mBaseTime <= Time::kMaxDelta;
        mVoice.Start(*mClip, isFresh ? mBasePosition : Position(), settings);
    }
}

double AudioSource::Elapsed() const {
    return mBasePosition + std::max(Time::UnscaledSeconds() - mBaseTime, 0.0) * std::max(mPitch, 0.0F);
}

void AudioSource::Rebase() {
    if (IsPlaying()) {
        mBasePosition = Position();
        mBaseTime = std::max(mBaseTime, Time::UnscaledSeconds());
    } else if (mPlaying) {
        Stop();
    }
}

}  // namespace engine
