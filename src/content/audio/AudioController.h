#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/ResourceTypes.h"
#include "engine/audio/AudioSource.h"

namespace engine {
class AssetBundle;
}

namespace QuivaneGames {

namespace Pooling {
class Pool;
}

enum class SoundEvent { Start, End, None };

/// The built-in settings asset "AudioControllerSettings".
class AudioControllerSettings : public engine::Asset {
public:
    static void Describe(engine::Type<AudioControllerSettings>& type);
    /// The defaults stand in for a missing asset.
    static const AudioControllerSettings& Instance();

    /// Holds the clips that are played by name; empty for none.
    std::string _SoundAssetBundleName = "sounds";
    std::string _PoolName = "AudioPool";
    int _PoolSize = 50;
};

/// One candidate of a weighted choice of sounds.
struct AudioItem {
    static void Describe(engine::Type<AudioItem>& type);

    std::string Name;
    int Probability = 100;
    float Delay = 0;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
};

/// Plays every sound, on pooled sources, through the mixer's music, voice-over and effects groups.
///
/// Each play returns its source, or none when nothing plays: before `Init` has finished, for an unknown
/// name, or for a muted effect or voice. Muted music plays on in silence. A source belongs to its sound
/// only until that ends; the pool then hands it to another.
class AudioController : public engine::Component {
public:
    enum class Category { Music, VO, SFX };
    using Source = engine::Ref<engine::AudioSource>;
    using Clip = engine::Ref<engine::AudioClip>;
    using Names = std::vector<std::string>;

    static constexpr const char* CategoryMusic = "Music";
    static constexpr const char* CategoryVO = "VO";
    static constexpr const char* CategorySFX = "SFX";

    /// Tells whether the sound bundle loaded, or none was wanted.
    static inline engine::Event<bool> OnReady;
    /// Hears the end of music that does not loop.
    static inline engine::Callback<Clip, SoundEvent> OnAudioClipSoundEvent;

    static void Describe(engine::Type<AudioController>& type);

    /// Loads the sound bundle, then restores the stored mutes.
    static void Init();
    static bool pIsReady() { return mIsReady && mInstance; }
    const engine::Ref<engine::AudioMixerGroup>& sfxMixerGroup() const { return sounds; }

    // These hold for this run only.
    static bool SoundMuted() { return mInstance && mInstance->_soundMuted; }
    static bool MusicMuted() { return mInstance && mInstance->_musicMuted; }
    static bool VOMuted() { return mInstance && mInstance->_voMuted; }
    static void SetSoundMuted(bool muted);
    static void SetMusicMuted(bool muted);
    static void SetVOMuted(bool muted);
    /// In decibels.
    static float MusicVolume();
    static void SetMusicVolume(float decibels);

    // These are remembered between runs.
    static void SoundMute(bool muted);
    static void MusicMute(bool muted);
    static void VOMute(bool muted);

    /// Mutes everything until `PopState`. There is one saved level.
    static void PushState();
    static void PopState();

    /// Plays as music, voice-over or, for any other category, as an effect.
    static Source Play(const std::string& name, bool loop = false, const std::string& category = CategorySFX,
                       float volume = 1, float pitch = 1, float delay = 0);
    static Source Play(const Clip& clip, bool loop = false, const std::string& category = CategorySFX,
                       float volume = 1, float pitch = 1, float delay = 0);

    /// Music that is already playing starts again instead of doubling.
    static Source PlayMusic(const std::string& name, const std::string& category = CategoryMusic,
                            bool loop = true, float volume = 1);
    static Source PlayMusic(const Clip& clip, const std::string& category = CategoryMusic, bool loop = true,
                            float volume = 1, float pitch = 1, float delay = 0);

    // Of several names a random one plays; a probability is in per cent.
    static Source PlayVO(const std::string& name, bool loop = false, const std::string& category = CategoryVO,
                         float volume = 1, float pitch = 1, float delay = 0);
    static Source PlayVO(const Clip& clip, bool loop = false, const std::string& category = CategoryVO,
                         float volume = 1, float pitch = 1, float delay = 0);
    static Source PlayVO(const Names& names, bool loop = false, const std::string& category = CategoryVO,
                         float volume = 1, float pitch = 1);
    static Source PlayVO(const std::string& name, int probability, const std::string& category = CategoryVO,
                         bool loop = false, float volume = 1, float pitch = 1);
    static Source PlayVO(const Names& names, int probability, const std::string& category = CategoryVO,
                         bool loop = false, float volume = 1, float pitch = 1);
    static Source PlayVO(const std::vector<AudioItem>& items, const std::string& category = CategoryVO);

    static Source PlaySFX(const std::string& name, bool loop = false,
                          const std::string& category = CategorySFX, float volume = 1, float pitch = 1,
                          float delay = 0);
    static Source PlaySFX(const Clip& clip, bool loop = false, const std::string& category = CategorySFX,
                          float volume = 1, float pitch = 1, float delay = 0);
    static Source PlaySFX(const Names& names, bool loop = false, const std::string& category = CategorySFX,
                          float volume = 1, float pitch = 1, float delay = 0);
    static Source PlaySFX(const std::vector<AudioItem>& items, const std::string& category = CategorySFX);

    /// Chooses by weight; throws std::out_of_range for an empty list.
    static const AudioItem& GetRandomAudioItem(const std::vector<AudioItem>& items);

    static void Stop(Source source);
    static void Stop(const std::string& name);
    static void Stop(const Clip& clip);
    static void StopMusic(const std::string& name) { Stop(name); }
    static void StopMusic(const Source& source) { Stop(source); }
    static void StopAllMusic();
    static void StopCategory(const std::string& category);

    static bool IsPlayingMusic(const Clip& clip);
    static bool IsPlayingSound(const std::string& name);
    static bool IsPlayingSound(const Clip& clip) { return clip && IsPlayingSound(clip->Name()); }
    static bool IsPlayingCategory(const std::string& category);
    /// The category's own list; null for a category that was never played.
    static const std::vector<Source>* GetAudioSourceByCategory(const std::string& category);
    static void RemoveFromCategory(const std::string& category, Source source);

    /// Differs for each sound that a pooled source is given; 0 for one that has been stopped.
    static std::uint64_t PlayNumber(const Source& source);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Request {
        Category kind;
        std::string category;
        bool loop;
        float volume;
        float pitch;
        float delay;
    };

    static Clip LoadClip(const std::string& name);
    static Source Start(const Clip& clip, const Request& request);
    Source RestartMusic(const Clip& clip, bool loop);
    Source Spawn(const Clip& clip, const Request& request);
    void ScheduleReturn(const Source& source, float delay);
    void Forget(const Source& source);
    Source FindSource(const std::function<bool(const engine::AudioClip&)>& matches) const;
    void OnBundleLoaded(ResourceEvent event, const std::string& path, const ResourceObject& loaded,
                        const std::any& userData);
    static void RestoreMutes(bool success);

    static inline engine::Ref<AudioController> mInstance;
    static inline bool mIsReady = false;

    engine::Ref<engine::AudioMixerGroup> musics;
    engine::Ref<engine::AudioMixerGroup> sounds;
    engine::Ref<engine::AudioMixerGroup> vo;
    bool _soundMuted = false;
    bool _musicMuted = false;
    bool _voMuted = false;
    /// The flags that `PushState` saved.
    bool mIsSoundMuted = false;
    bool mIsMusicMuted = false;
    bool mIsVoMuted = false;

    std::vector<Source> musicSources;
    std::vector<Source> soundSources;
    std::map<std::string, std::vector<Source>> mCategoryMap;
    std::map<Source, std::uint64_t> mPlayNumbers;
    std::uint64_t mPlayCount = 0;
    std::shared_ptr<Pool> mPool;
    engine::Ref<engine::AssetBundle> mAssetBundle;
};

}  // namespace QuivaneGames
