/*
 * Plays music, voice and effects through audio sources borrowed from a pool, with one mixer group
 * and one mute for each kind. The Play overloads turn names, lists or items into a clip and meet
 * in Start, which refuses, restarts or spawns a source. Each spawned source is listed by kind and
 * by category, and these lists serve the stop and query methods. A source goes back to the pool
 * through Stop or through the timer set by ScheduleReturn; the timer leaves the lists as they are,
 * so Forget tidies them when the source is used again. Nothing plays until Init has led to
 * RestoreMutes.
 */
#include "content/audio/AudioController.h"

#include <algorithm>

#include "content/ResourceManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/core/Random.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Scene.h"
#include "foundation/QzDebug.h"
#include "foundation/pooling/DespawnPooledObject.h"

namespace QuivaneGames {
namespace {

using Source = AudioController::Source;
using engine::Preferences;

constexpr const char* kMusicMutedKey = "MusicMuted";
constexpr const char* kSoundMutedKey = "SoundMuted";
constexpr const char* kVoMutedKey = "VOMuted";
constexpr const char* kMusicVolume = "MusicVolume";

// Does nothing while a group is unassigned or has no mixer, so a scene without a full mixer setup
// still runs.
void SetVolume(const engine::Ref<engine::AudioMixerGroup>& group, const char* parameter, float decibels) {
    if (group && group->Mixer()) {
        group->Mixer()->SetParameter(parameter, decibels);
    }
}

// The levels are decibels, so 0 means unchanged loudness and not silence.
float VolumeWhen(bool muted) {
    return muted ? engine::AudioMixer::kSilence : 0;
}

/// The key's presence is what counts.
void StoreMute(const char* key, bool muted) {
    if (muted) {
        // The 0 is only a placeholder: RestoreMutes asks whether the key exists and does not read
        // its value.
        Preferences::SetInt(key, 0);
    } else {
        Preferences::DeleteKey(key);
    }
    Preferences::Save();
}

std::string AnyOf(const AudioController::Names& names) {
    // The upper end of Range is exclusive: three names give an index from 0 to 2. An empty list
    // gives an empty name, which LoadClip turns into no clip.
    return names.empty() ? std::string() : names[engine::Random::Range(0, static_cast<int>(names.size()))];
}

// Both parts can be missing: the source may be gone, and its clip may have been cleared by Stop or
// unloaded.
bool HasClip(const Source& source) {
    return source && source->Clip();
}

bool IsPlayingIn(const std::vector<Source>& sources, const std::string& clipName) {
    return std::ranges::any_of(sources, [&](const Source& source) {
        return HasClip(source) && source->Clip()->Name() == clipName && source->IsPlaying();
    });
}

void CancelReturn(const Source& source) {
    // The component is added by ScheduleReturn when first needed, so a source that has only looped
    // may not have one.
    if (const auto despawn = source->GetComponent<DespawnPooledObject>()) {
        despawn->CancelCalls();
    }
}

}  // namespace

void AudioControllerSettings::Describe(engine::Type<AudioControllerSettings>& type) {
    type.Field("_SoundAssetBundleName", &AudioControllerSettings::_SoundAssetBundleName)
        .Field("_PoolName", &AudioControllerSettings::_PoolName)
        .Field("_PoolSize", &AudioControllerSettings::_PoolSize);
}

const AudioControllerSettings& AudioControllerSettings::Instance() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static auto& instance = *new engine::Ref<AudioControllerSettings>;
    if (!instance) {
        instance = engine::BuiltInResources::Load<AudioControllerSettings>("AudioControllerSettings");
    }
    if (!instance) {
        QzDebug::LogException("Could not find AudioControllerSettings asset under Resources folder");
        // The fallback is kept in the static reference, so later calls use the same default
        // settings instead of searching and logging again.
        instance = engine::Create<AudioControllerSettings>();
    }
    return *instance;
}

void AudioItem::Describe(engine::Type<AudioItem>& type) {
    type.Field("Name", &AudioItem::Name)
        .Field("Probability", &AudioItem::Probability)
        .Field("Delay", &AudioItem::Delay)
        .Field("Volume", &AudioItem::Volume)
        .Field("Pitch", &AudioItem::Pitch)
        .Field("Loop", &AudioItem::Loop);
}

void AudioController::Describe(engine::Type<AudioController>& type) {
    type.Extends<Component>()
        .Field("musics", &AudioController::musics)
        .Field("sounds", &AudioController::sounds)
        .Field("vo", &AudioController::vo);
}

void AudioController::OnCreate() {
    if (mInstance) {
        // The first controller wins. A second one removes its own object before it creates a pool,
        // and the static methods go on using the first.
        engine::Destroy(Owner());
        return;
    }
    mInstance = this;
    // One made for a later module is ready once it has loaded its sounds and restored the mutes.
    mIsReady = false;
    const AudioControllerSettings& settings = AudioControllerSettings::Instance();
    const auto sourceTemplate = engine::SceneObject::Make("AudioSource");
    sourceTemplate->AddComponent<engine::AudioSource>();
    mPool = PoolManager::CreatePool(settings._PoolName, settings._PoolSize, sourceTemplate, true);
    // Playing sources are children of this object, so keeping it across scenes keeps them as well.
    engine::Scene::KeepAcrossScenes(Owner());
}

void AudioController::OnUpdate() {
    // Walks a copy, because Stop takes the source out of musicSources through Forget.
    for (const Source& source : std::vector(musicSources)) {
        if (!HasClip(source) || source->Loops() || source->IsPlaying()) {
            continue;
        }
        // Read before Stop, which clears the clip of the source. The listener still needs it to
        // know which music has ended.
        const Clip clip = source->Clip();
        Stop(source);
        if (OnAudioClipSoundEvent) {
            QZ_LOG(Sound, "Sending End event for {0} to {1}::{2}", clip->Name(),
                   OnAudioClipSoundEvent.Receiver(), OnAudioClipSoundEvent.FunctionName());
            // Sent after Stop, so a listener that starts the next track finds the ended one
            // already off the lists. Only music that ends by itself gets here: looping sources are
            // passed over, and a call to Stop removes its source first.
            OnAudioClipSoundEvent(clip, SoundEvent::End);
        }
    }
}

void AudioController::Init() {
    if (!mInstance) {
        QzDebug::LogError("AudioController.Init: the scene has no AudioController");
        return;
    }
    const std::string& bundle = AudioControllerSettings::Instance()._SoundAssetBundleName;
    if (bundle.empty()) {
        // Without a bundle the controller is ready at once. Sounds given as clips can be played,
        // while those given by name find nothing in LoadClip.
        RestoreMutes(true);
        return;
    }
    ResourceManager::Load(bundle, {mInstance, &AudioController::OnBundleLoaded}, ResourceType::AssetBundle,
                          {},
                          /*loadDependency=*/true, /*dontDestroyOnLoad=*/true);
}

void AudioController::OnBundleLoaded(ResourceEvent event, const std::string& path,
                                     const ResourceObject& loaded, const std::any& /*userData*/) {
    if (event == ResourceEvent::PROGRESS) {
        return;
    }
    if (event == ResourceEvent::COMPLETE) {
        mAssetBundle = loaded.As<engine::AssetBundle>();
    } else {
        QzDebug::LogError("Failed to load audio bundle :" + path);
    }
    // A failed load also makes the controller ready, with false for the OnReady listeners, so they
    // are not left waiting and the mutes apply either way.
    RestoreMutes(event == ResourceEvent::COMPLETE);
}

void AudioController::RestoreMutes(bool success) {
    // Uses the setters that do not write to the preferences, since the values have just come from
    // there.
    SetMusicMuted(Preferences::HasKey(kMusicMutedKey));
    SetSoundMuted(Preferences::HasKey(kSoundMutedKey));
    SetVOMuted(Preferences::HasKey(kVoMutedKey));
    // Set before OnReady runs, so that a listener can start a sound right away.
    mIsReady = true;
    OnReady.Invoke(success);
}

void AudioController::SetSoundMuted(bool muted) {
    if (mInstance) {
        mInstance->_soundMuted = muted;
        SetVolume(mInstance->sounds, "SFXVolume", VolumeWhen(muted));
    }
}

void AudioController::SetMusicMuted(bool muted) {
    if (mInstance) {
        mInstance->_musicMuted = muted;
        // Muting uses the same mixer parameter as SetMusicVolume, so unmuting brings the music to
        // 0 decibels and not to a level set earlier.
        SetMusicVolume(VolumeWhen(muted));
    }
}

void AudioController::SetVOMuted(bool muted) {
    if (mInstance) {
        mInstance->_voMuted = muted;
        SetVolume(mInstance->vo, "VOVolume", VolumeWhen(muted));
    }
}

float AudioController::MusicVolume() {
    const bool hasMixer = mInstance && mInstance->musics && mInstance->musics->Mixer();
    // The 0 returned without a mixer is also the normal level, so the result does not show whether
    // there is one.
    return hasMixer ? mInstance->musics->Mixer()->GetParameter(kMusicVolume).value_or(0) : 0;
}

void AudioController::SetMusicVolume(float decibels) {
    if (mInstance) {
        SetVolume(mInstance->musics, kMusicVolume, decibels);
    }
}

// Applies the mute and remembers it for the next start. SetSoundMuted alone lasts only as long as
// this controller.
void AudioController::SoundMute(bool muted) {
    SetSoundMuted(muted);
    StoreMute(kSoundMutedKey, muted);
}

void AudioController::MusicMute(bool muted) {
    SetMusicMuted(muted);
    StoreMute(kMusicMutedKey, muted);
}

void AudioController::VOMute(bool muted) {
    SetVOMuted(muted);
    StoreMute(kVoMutedKey, muted);
}

void AudioController::PushState() {
    if (!mInstance) {
        return;
    }
    QZ_LOG(Sound, "Pushing state SoundMuted : {0}, MusicMuted : {1}, VOMuted : {2}", SoundMuted(),
           MusicMuted(), VOMuted());
    // The three values are saved before the setters below overwrite them. There is room for one
    // set only, so each push needs its pop before the next push. Nothing goes to the preferences,
    // and a temporary silence does not outlive the process.
    mInstance->mIsSoundMuted = SoundMuted();
    mInstance->mIsMusicMuted = MusicMuted();
    mInstance->mIsVoMuted = VOMuted();
    SetVOMuted(true);
    SetMusicMuted(true);
    SetSoundMuted(true);
}

void AudioController::PopState() {
    if (!mInstance) {
        return;
    }
    SetSoundMuted(mInstance->mIsSoundMuted);
    SetMusicMuted(mInstance->mIsMusicMuted);
    SetVOMuted(mInstance->mIsVoMuted);
    QZ_LOG(Sound, "Pop state SoundMuted : {0}, MusicMuted : {1}, VOMuted : {2}", SoundMuted(), MusicMuted(),
           VOMuted());
}

Source AudioController::Play(const std::string& name, bool loop, const std::string& category, float volume,
                             float pitch, float delay) {
    return category == CategoryMusic ? PlayMusic(name, category, loop, volume)
                                     : Play(LoadClip(name), loop, category, volume, pitch, delay);
}

Source AudioController::Play(const Clip& clip, bool loop, const std::string& category, float volume,
                             float pitch, float delay) {
    // A category that is no member of the enum plays as an effect: "Ambience", say, would use the
    // sounds group and obey the sound mute. The given text is still the key under which
    // StopCategory finds it.
    const Category kind = engine::ParseEnum<Category>(category).value_or(Category::SFX);
    return Start(clip, {kind, category, loop, volume, pitch, delay});
}

Source AudioController::PlayMusic(const std::string& name, const std::string& category, bool loop,
                                  float volume) {
    return PlayMusic(LoadClip(name), category, loop, volume);
}

Source AudioController::PlayMusic(const Clip& clip, const std::string& category, bool loop, float volume,
                                  float pitch, float delay) {
    return Start(clip, {Category::Music, category, loop, volume, pitch, delay});
}

Source AudioController::PlayVO(const std::string& name, bool loop, const std::string& category, float volume,
                               float pitch, float delay) {
    return PlayVO(LoadClip(name), loop, category, volume, pitch, delay);
}

Source AudioController::PlayVO(const Clip& clip, bool loop, const std::string& category, float volume,
                               float pitch, float delay) {
    return Start(clip, {Category::VO, category, loop, volume, pitch, delay});
}

Source AudioController::PlayVO(const Names& names, bool loop, const std::string& category, float volume,
                               float pitch) {
    return PlayVO(AnyOf(names), loop, category, volume, pitch);
}

Source AudioController::PlayVO(const std::string& name, int probability, const std::string& category,
                               bool loop, float volume, float pitch) {
    // The chance is in percent: the roll is from 0 to 99, so 30 lets 30 of 100 values through, 0
    // none and 100 all. A failed roll gives the same null as a refused sound.
    return engine::Random::Range(0, 100) < probability ? PlayVO(name, loop, category, volume, pitch)
                                                       : nullptr;
}

Source AudioController::PlayVO(const Names& names, int probability, const std::string& category, bool loop,
                               float volume, float pitch) {
    // The name is drawn first and the chance is rolled once for it, so the length of the list does
    // not change how often something is heard.
    return PlayVO(AnyOf(names), probability, category, loop, volume, pitch);
}

Source AudioController::PlayVO(const std::vector<AudioItem>& items, const std::string& category) {
    // The empty list is caught here because GetRandomAudioItem throws on one.
    const AudioItem item = items.empty() ? AudioItem() : GetRandomAudioItem(items);
    return PlayVO(item.Name, item.Loop, category, item.Volume, item.Pitch, item.Delay);
}

Source AudioController::PlaySFX(const std::string& name, bool loop, const std::string& category, float volume,
                                float pitch, float delay) {
    return PlaySFX(LoadClip(name), loop, category, volume, pitch, delay);
}

Source AudioController::PlaySFX(const Clip& clip, bool loop, const std::string& category, float volume,
                                float pitch, float delay) {
    return Start(clip, {Category::SFX, category, loop, volume, pitch, delay});
}

Source AudioController::PlaySFX(const Names& names, bool loop, const std::string& category, float volume,
                                float pitch, float delay) {
    return PlaySFX(AnyOf(names), loop, category, volume, pitch, delay);
}

Source AudioController::PlaySFX(const std::vector<AudioItem>& items, const std::string& category) {
    const AudioItem item = items.empty() ? AudioItem() : GetRandomAudioItem(items);
    return PlaySFX(item.Name, item.Loop, category, item.Volume, item.Pitch, item.Delay);
}

// Needs at least one item: with none the loop picks nothing and at(0) throws. The result refers
// into the caller's list and is valid only as long as that list is.
const AudioItem& AudioController::GetRandomAudioItem(const std::vector<AudioItem>& items) {
    int total = 0;
    for (const AudioItem& item : items) {
        total += item.Probability;
    }
    const int roll = engine::Random::Range(0, total);
    int sum = 0;
    for (const AudioItem& item : items) {
        sum += item.Probability;
        if (sum >= roll) {
            return item;
        }
    }
    return items.at(0);
}

AudioController::Clip AudioController::LoadClip(const std::string& name) {
    // The order matters: mInstance is touched only once pIsReady has answered. A null clip is no
    // error for the callers, since Start answers it with a null source.
    const bool canLoad = pIsReady() && mInstance->mAssetBundle && !name.empty();
    return canLoad ? mInstance->mAssetBundle->LoadAsset<engine::AudioClip>(name) : nullptr;
}

Source AudioController::Start(const Clip& clip, const Request& request) {
    // Music is not refused while muted. It runs at the silent mixer level, so unmuting lets it be
    // heard from where it has got to, whereas a muted voice or effect is simply skipped.
    const bool isRefused =
        (request.kind == Category::VO && VOMuted()) || (request.kind == Category::SFX && SoundMuted());
    if (!pIsReady() || !mInstance->mPool || !clip || isRefused) {
        return nullptr;
    }
    const bool isMusic = request.kind == Category::Music;
    // The same music clip is not layered over itself: a source that has it already is started from
    // the beginning. That source keeps its volume, pitch and category, and only the loop setting
    // is taken from the request.
    if (const Source restarted = isMusic ? mInstance->RestartMusic(clip, request.loop) : nullptr) {
        return restarted;
    }
    const Source source = mInstance->Spawn(clip, request);
    QZ_LOG(Sound, "Adding {0} + to category {1}", clip->Name(), request.category);
    // Listed only after Spawn, which calls Forget on the source and would remove the new entries
    // again.
    mInstance->mCategoryMap[request.category].push_back(source);
    QZ_LOG(Sound, "Playing {0} : {1}", request.kind, clip->Name());
    (isMusic ? mInstance->musicSources : mInstance->soundSources).push_back(source);
    return source;
}

Source AudioController::RestartMusic(const Clip& clip, bool loop) {
    const Source source = FindSource([&](const engine::AudioClip& other) { return clip == &other; });
    if (source) {
        // The source found may have finished and been handed back by its timer, so it is attached
        // and activated again before it plays.
        source->GetTransform()->SetParent(GetTransform(), false);
        source->Owner()->SetActive(true);
        source->Stop();
        source->SetLoop(loop);
        source->Play();
        // Replaces the timer of the earlier run, which would otherwise cut this one short. The
        // delay is 0 because Play starts at once.
        ScheduleReturn(source, 0);
    }
    return source;
}

Source AudioController::Spawn(const Clip& clip, const Request& request) {
    const Source source = mPool->Spawn()->GetComponent<engine::AudioSource>();
    // A source returned by its timer is still listed under its last use. Without this, stopping
    // the old category would stop the new sound.
    Forget(source);
    // Each spawn gets a higher number, so a caller who keeps the number can tell whether the
    // pooled source has since been given to another sound. A restart of music does not change it.
    mPlayNumbers[source] = ++mPlayCount;
    source->GetTransform()->SetParent(GetTransform(), false);
    source->Owner()->SetName("Audio: " + clip->Name());
    // Clip, volume, loop, pitch and group are all set each time, because a pooled source still has
    // the values of its last use.
    source->SetClip(clip);
    source->SetVolume(request.volume);
    source->SetLoop(request.loop);
    source->SetPitch(request.pitch);
    source->SetGroup(request.kind == Category::Music ? musics : request.kind == Category::VO ? vo : sounds);
    source->PlayDelayed(request.delay);
    // Comes last, since it reads the clip, pitch and loop setting from the source.
    ScheduleReturn(source, request.delay);
    return source;
}

void AudioController::ScheduleReturn(const Source& source, float delay) {
    constexpr float kSlowestPitch = 0.1F;
    // A time of 0 would schedule nothing, and a damaged clip has no length.
    constexpr float kShortestStay = 0.01F;

    CancelReturn(source);
    // A looping sound has no end, so it stays out of the pool until someone stops it.
    if (source->Loops()) {
        return;
    }
    auto despawn = source->GetComponent<DespawnPooledObject>();
    if (!despawn) {
        despawn = source->Owner()->AddComponent<DespawnPooledObject>();
    }
    // A 3 second clip at pitch 0.5 stays for 6 seconds. Pitches above 1 count as 1, so a fast
    // sound is kept a little too long rather than cut off, and those below 0.1 count as 0.1, which
    // also rules out a division by zero.
    const float length = source->Clip()->Length() / std::clamp(source->Pitch(), kSlowestPitch, 1.0F);
    despawn->Init(std::max(length + std::max(delay, 0.0F), kShortestStay), mPool);
}

void AudioController::Forget(const Source& source) {
    // Besides the given source this drops entries whose clip has been cleared or unloaded, so the
    // lists are tidied with each spawn and stop.
    const auto isStale = [&](const Source& listed) { return listed == source || !HasClip(listed); };
    std::erase_if(musicSources, isStale);
    std::erase_if(soundSources, isStale);
    for (auto& [category, sources] : mCategoryMap) {
        std::erase_if(sources, isStale);
    }
    mPlayNumbers.erase(source);
}

// A finished sound stays listed, so one that still plays is preferred.
Source AudioController::FindSource(const std::function<bool(const engine::AudioClip&)>& matches) const {
    Source finished;
    // Music is searched before sounds, so a running music source is returned before any sound that
    // matches.
    for (const auto* sources : {&musicSources, &soundSources}) {
        for (const Source& source : *sources) {
            if (!HasClip(source) || !matches(*source->Clip())) {
                continue;
            }
            if (source->IsRunning()) {
                return source;
            }
            // Keeps the first finished match and goes on looking, as a later one may still be
            // running.
            finished = finished ? finished : source;
        }
    }
    return finished;
}

std::uint64_t AudioController::PlayNumber(const Source& source) {
    // Looks with contains first, because the index operator would add an entry for an unknown
    // source. 0 stands for a source that is not registered.
    return source && mInstance && mInstance->mPlayNumbers.contains(source) ? mInstance->mPlayNumbers[source]
                                                                           : 0;
}

// Takes its own reference, because a caller may pass an element of the very lists that Forget
// erases from. A second call for the same source does nothing, since the first has cleared the
// clip.
void AudioController::Stop(Source source) {
    // A clip that was unloaded meanwhile still counts, or its source would never return to the pool.
    if (!mInstance || !source || !source->Clip().WasSet()) {
        return;
    }
    QZ_LOG(Sound, "Stopping : {0}", source->Clip() ? source->Clip()->Name() : "");
    source->SetClip(nullptr);
    source->SetVolume(0);
    // A timer left running would return the source a second time, perhaps after the pool has given
    // it to another sound.
    CancelReturn(source);
    mInstance->Forget(source);
    mInstance->mPool->Despawn(source->Owner());
}

void AudioController::Stop(const std::string& name) {
    if (mInstance) {
        // Ends one source per call, with a running one preferred. If the same clip plays twice,
        // the other goes on.
        Stop(mInstance->FindSource([&](const engine::AudioClip& clip) { return clip.Name() == name; }));
    }
}

void AudioController::Stop(const Clip& clip) {
    if (mInstance) {
        // Compares the clip object itself, so another clip with the same name is not affected,
        // unlike in the overload that takes a name.
        Stop(mInstance->FindSource([&](const engine::AudioClip& other) { return clip == &other; }));
    }
}

void AudioController::StopAllMusic() {
    QZ_LOG(Sound, "Stopping all music");
    if (mInstance) {
        // The list is moved out first, since each Stop erases from musicSources while the loop
        // runs.
        for (const Source& source : std::exchange(mInstance->musicSources, {})) {
            Stop(source);
        }
    }
}

void AudioController::StopCategory(const std::string& category) {
    if (!GetAudioSourceByCategory(category)) {
        QzDebug::LogWarning("Warning! StopCategory Category " + category + " not found",
                            QzDebug::Mask::Sound);
        return;
    }
    QZ_LOG(Sound, "Stoping all sounds in Category {0}", category);
    // Moved out for the same reason as in StopAllMusic. The category stays in the map with an
    // empty list, so stopping it again gives no warning.
    for (const Source& source : std::exchange(mInstance->mCategoryMap[category], {})) {
        Stop(source);
    }
}

bool AudioController::IsPlayingMusic(const Clip& clip) {
    // Compares names and not clip objects, so a second copy of the clip under the same name counts
    // as playing.
    return mInstance && clip && IsPlayingIn(mInstance->musicSources, clip->Name());
}

bool AudioController::IsPlayingSound(const std::string& name) {
    return mInstance && IsPlayingIn(mInstance->soundSources, name);
}

bool AudioController::IsPlayingCategory(const std::string& category) {
    const std::vector<Source>* sources = GetAudioSourceByCategory(category);
    return sources &&
           std::ranges::any_of(*sources, [](const Source& source) { return source && source->IsPlaying(); });
}

const std::vector<Source>* AudioController::GetAudioSourceByCategory(const std::string& category) {
    // Returns the live list, which changes as sounds start and stop, so it should not be walked
    // while calling either. Null means that the category was never used or that there is no
    // controller.
    return mInstance && mInstance->mCategoryMap.contains(category) ? &mInstance->mCategoryMap[category]
                                                                   : nullptr;
}

// Takes the source by value, as it may be an element of the list being erased from. The sound
// plays on and stays in the list of its kind; it is only no longer reached by StopCategory.
void AudioController::RemoveFromCategory(const std::string& category, Source source) {
    if (GetAudioSourceByCategory(category)) {
        std::erase(mInstance->mCategoryMap[category], source);
    }
}

}  // namespace QuivaneGames
