/*
 * Loads a sound from an address, plays it through the shared audio controller and keeps slider and
 * time text in step with it. Init starts the load, OnDownload passes the result to StartPlaying,
 * and from then on OnUpdate moves the slider while the sound runs. Dragging reverses that flow:
 * the slider sets the time, and the source is moved when the drag ends. Everything that touches
 * the source asks HasSound first, because the source belongs to the controller and may be reused.
 */
#include "ui/viewers/UiAudioPlayer.h"

#include "content/ResourceManager.h"
#include "foundation/time/TimeUtilities.h"
#include "ui/overlays/UiDialogBox.h"

namespace QuivaneGames::UI {

namespace {

std::string TimeText(float seconds) {
    // Rounding down makes the text change on whole seconds: 61.9 is shown as 61.
    return TimeUtilities::GetTimerStringShortNoAbbreviations(std::floor(seconds));
}

}  // namespace

void UiAudioPlayer::Describe(engine::Type<UiAudioPlayer>& type) {
    type.Extends<UiBase>()
        .Field("_PlayBtn", &UiAudioPlayer::_PlayBtn)
        .Field("_PauseBtn", &UiAudioPlayer::_PauseBtn)
        .Field("_TotalTime", &UiAudioPlayer::_TotalTime)
        .Field("_CurrentTime", &UiAudioPlayer::_CurrentTime)
        .Field("_DownloadProgressBar", &UiAudioPlayer::_DownloadProgressBar)
        .Field("_Slider", &UiAudioPlayer::_Slider)
        .Method("OnClickPlay", &UiAudioPlayer::OnClickPlay)
        .Method("OnClickPause", &UiAudioPlayer::OnClickPause)
        .Method("OnSliderValueChange", &UiAudioPlayer::OnSliderValueChange)
        .Method("OnSlidingComplete", &UiAudioPlayer::OnSlidingComplete);
}

void UiAudioPlayer::Init(const std::string& url) {
    _Slider->Owner()->SetActive(false);
    _DownloadProgressBar->SetProgress(0);
    ResourceManager::LoadURL(url, {this, &UiAudioPlayer::OnDownload}, ResourceType::AudioClip);
}

void UiAudioPlayer::OnClickPlay() {
    if (HasSound()) {
        mIsPlaying = true;
        mAudioSource->Play();
        _PlayBtn->SetVisibility(false);
    }
}

void UiAudioPlayer::OnClickPause() {
    if (HasSound()) {
        // mIsPlaying stays true here; it is the hidden pause button that makes OnUpdate hold
        // still.
        _PlayBtn->SetVisibility(true);
        mAudioSource->Pause();
    }
}

void UiAudioPlayer::OnSliderValueChange() {
    if (HasSound()) {
        _CurrentTime->SetText(TimeText(SliderSeconds()));
        // While this is set OnUpdate leaves the slider alone, so playback does not pull it from
        // under the player's finger.
        mDragging = true;
        mAudioSource->Stop();
    }
}

void UiAudioPlayer::OnSlidingComplete() {
    // The flag is cleared even when the sound has gone, and a release without a drag changes
    // nothing.
    if (std::exchange(mDragging, false) && HasSound()) {
        mAudioSource->SetPosition(SliderSeconds());
        // A sound that was paused before the drag only gets its new position; one that was playing
        // goes on from there. With the slider at 0.25, a clip of 120 seconds continues at 30.
        if (_PauseBtn->Owner()->IsActiveSelf()) {
            mAudioSource->Play();
        }
    }
}

void UiAudioPlayer::OnStart() {
    UiBase::OnStart();
    // A sound that was already loaded is playing by now.
    _TotalTime->SetVisibility(HasSound());
    _Slider->SetValueSilently(0);
}

void UiAudioPlayer::OnUpdate() {
    UiBase::OnUpdate();
    if (mIsPlaying && !mDragging && HasSound() && _PauseBtn->Owner()->IsActive()) {
        const float progress = mAudioSource->Position() / mAudioSource->Clip()->Length();
        _Slider->SetValueSilently(progress);
        _CurrentTime->SetText(TimeText(mAudioSource->Position()));
        mIsPlaying = progress <= 1;
    }
}

void UiAudioPlayer::OnDestroy() {
    UiBase::OnDestroy();
    // A source that now plays something else must not be stopped.
    if (HasSound()) {
        AudioController::StopMusic(mAudioSource);
    }
    if (!mLoadedUrl.empty()) {
        ResourceManager::Unload(mLoadedUrl);
    }
}

void UiAudioPlayer::OnDownload(ResourceEvent event, const std::string& url, const ResourceObject& loaded,
                               const std::any& /*userData*/) {
    if (event == ResourceEvent::PROGRESS) {
        _DownloadProgressBar->SetProgress(loaded.progress);
        return;
    }
    if (event == ResourceEvent::COMPLETE) {
        // Noted before playback is tried, so that a clip that arrived but cannot be played is
        // still unloaded in OnDestroy.
        mLoadedUrl = url;
    }
    if (!StartPlaying(loaded.As<engine::AudioClip>())) {
        ShowError();
    }
}

bool UiAudioPlayer::StartPlaying(const engine::Ref<engine::AudioClip>& clip) {
    // Refusing an empty clip also keeps the division by its length in OnUpdate valid.
    mAudioSource = clip && clip->Length() > 0 ? AudioController::PlayMusic(clip) : nullptr;
    if (!mAudioSource) {
        return false;
    }
    mPlayNumber = AudioController::PlayNumber(mAudioSource);
    mIsPlaying = true;
    _DownloadProgressBar->SetVisibility(false);
    _PlayBtn->SetVisibility(false);
    _Slider->Owner()->SetActive(true);
    _TotalTime->SetVisibility(true);
    _TotalTime->SetText(TimeText(clip->Length()));
    return true;
}

void UiAudioPlayer::ShowError() {
    if (const auto box = UiDialogBox::ShowKey("audio_load_error", "error", DialogBoxType::OKAY)) {
        box->OnOkay.Add({this, &UiAudioPlayer::Hide});
    }
}

bool UiAudioPlayer::HasSound() const {
    // The number tells this playback from a later one on the same source: if ours was 7 and the
    // source has since begun 8, the sound is no longer ours.
    return mAudioSource && mAudioSource->Clip() && AudioController::PlayNumber(mAudioSource) == mPlayNumber;
}

}  // namespace QuivaneGames::UI
