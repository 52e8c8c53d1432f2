#pragma once

#include "engine/controls/Slider.h"
#include "ui/core/UiBase.h"
#include "ui/widgets/UiProgressBar.h"

namespace QuivaneGames::UI {

/// Downloads a sound and plays it as looping music, with a slider for the position. The template swaps the
/// pause button in whenever the play button is hidden.
class UiAudioPlayer : public UiBase {
public:
    static void Describe(engine::Type<UiAudioPlayer>& type);

    /// A sound that cannot be had is reported in a dialog, whose button closes the player.
    void Init(const std::string& url);

    // These do nothing until the sound has arrived.
    void OnClickPlay();
    void OnClickPause();
    void OnSliderValueChange();
    void OnSlidingComplete();

    engine::Ref<UiItem> _PlayBtn;
    engine::Ref<UiItem> _PauseBtn;
    engine::Ref<UiItem> _TotalTime;
    engine::Ref<UiItem> _CurrentTime;
    engine::Ref<UiProgressBar> _DownloadProgressBar;
    engine::Ref<engine::Slider> _Slider;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnDownload(ResourceEvent event, const std::string& url, const ResourceObject& loaded,
                    const std::any& userData);
    bool StartPlaying(const engine::Ref<engine::AudioClip>& clip);
    void ShowError();
    /// False once the audio controller has stopped the sound, and may have given its source to another.
    bool HasSound() const;
    float SliderSeconds() const { return _Slider->Value() * mAudioSource->Clip()->Length(); }

    bool mIsPlaying = false;
    bool mDragging = false;
    engine::Ref<engine::AudioSource> mAudioSource;
    std::uint64_t mPlayNumber = 0;
    /// The address of the clip that the player holds a reference to.
    std::string mLoadedUrl;
};

}  // namespace QuivaneGames::UI
