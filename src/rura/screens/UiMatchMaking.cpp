#include "rura/screens/UiMatchMaking.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/ExtensionMethods.h"
#include "rura/protocol/ClientMessages.h"
#include "ui/anim/UiAnim.h"
#include "ui/core/UiItem.h"
#include "ui/widgets/UiProgressBar.h"

namespace KestwoldGames::Rura {

namespace {

constexpr float kSecondsPerTip = 5;
constexpr float kSecondsPerDot = 0.3F;

void PlayUnlessPlaying(AudioVars& sound) {
    if (!sound.IsPlaying()) {
        sound.Play();
    }
}

}  // namespace

engine::Routine SearchingForOpponentTextStyling(engine::Ref<UiItem> line) {
    for (std::size_t dots = 0;; dots = (dots + 1) % 4) {
        line->TextFormat("searching_for_opponents", {std::string(dots, '.')});
        co_await engine::WaitSeconds(kSecondsPerDot);
    }
}

void UiMatchMaking::Describe(engine::Type<UiMatchMaking>& type) {
    type.Extends<UiBase>()
        .Field("_TipsText", &UiMatchMaking::_TipsText)
        .Field("_MatchStartWithLessPlayerText", &UiMatchMaking::_MatchStartWithLessPlayerText)
        .Field("_SearchingForOpponentText", &UiMatchMaking::_SearchingForOpponentText)
        .Field("_MatchFoundText", &UiMatchMaking::_MatchFoundText)
        .Field("_ClassicModeLogoImage", &UiMatchMaking::_ClassicModeLogoImage)
        .Field("_NumberModeModeLogoImage", &UiMatchMaking::_NumberModeModeLogoImage)
        .Field("_TimerFillImage", &UiMatchMaking::_TimerFillImage)
        .Field("_TimerFillPointerImage", &UiMatchMaking::_TimerFillPointerImage)
        .Field("_SunRaysAnim", &UiMatchMaking::_SunRaysAnim)
        .Field("_LoadingDiceImage", &UiMatchMaking::_LoadingDiceImage)
        .Field("_MatckmakingSfx", &UiMatchMaking::_MatckmakingSfx)
        .Field("_MatckFoundSfx", &UiMatchMaking::_MatckFoundSfx)
        .Method("OnBackToLobby", &UiMatchMaking::OnBackToLobby);
}

void UiMatchMaking::OnCreate() {
    UiBase::OnCreate();
    mSigShowMatchmakingScreen->AddListener({this, &UiMatchMaking::OnShowMatchMakingPanelDetails});
    mSigRegisterResponse->AddListener({this, &UiMatchMaking::OnRegisterResponse});
    mSigMatchFoundBroadcast->AddListener({this, &UiMatchMaking::OnMatchFound});
    mSigGameStartBroadcast->AddListener({this, &UiMatchMaking::OnGameStart});
    mSigMatchMakingLeaveResponse->AddListener({this, &UiMatchMaking::OnMatchMakingLeave});
    mSigMatchAbandonBroadcast->AddListener({this, &UiMatchMaking::OnMatchAbandonBroadcast});
    mSigHideMatchMakingScreen->AddListener({this, &UiMatchMaking::OnPlayGameStartCountDown});
    mSigResetGame->AddListener({this, &UiMatchMaking::OnResetGame});
    mSigSendMessageToFlutter->AddListener({this, &UiMatchMaking::OnSendMessageToFlutter});
    Owner()->SetActive(false);
}

void UiMatchMaking::OnDestroy() {
    mSigShowMatchmakingScreen->RemoveListener({this, &UiMatchMaking::OnShowMatchMakingPanelDetails});
    mSigRegisterResponse->RemoveListener({this, &UiMatchMaking::OnRegisterResponse});
    mSigMatchFoundBroadcast->RemoveListener({this, &UiMatchMaking::OnMatchFound});
    mSigGameStartBroadcast->RemoveListener({this, &UiMatchMaking::OnGameStart});
    mSigMatchMakingLeaveResponse->RemoveListener({this, &UiMatchMaking::OnMatchMakingLeave});
    mSigMatchAbandonBroadcast->RemoveListener({this, &UiMatchMaking::OnMatchAbandonBroadcast});
    mSigHideMatchMakingScreen->RemoveListener({this, &UiMatchMaking::OnPlayGameStartCountDown});
    mSigResetGame->RemoveListener({this, &UiMatchMaking::OnResetGame});
    mSigSendMessageToFlutter->RemoveListener({this, &UiMatchMaking::OnSendMessageToFlutter});
    UiBase::OnDestroy();
}

void UiMatchMaking::Hide() {
    UiBase::Hide();
    mSocketId = kNoSocket;
}

bool UiMatchMaking::ProcessBackButton() {
    // Once the match is found the button is gone, and the back key must not click it either.
    return _BackBtn->Owner()->IsActive() && UiBase::ProcessBackButton();
}

void UiMatchMaking::OnShowMatchMakingPanelDetails() {
    // The search that the host has just started.
    const GameStartData& start = mGameDataModel->pHostsLastStart();
    _BackBtn->SetVisibility(true);
    _MatchStartWithLessPlayerText->SetVisibility(false);
    _LoadingDiceImage->SetActive(true);
    _ClassicModeLogoImage->SetVisibility(start.gameType == GameType::Classic);
    _NumberModeModeLogoImage->SetVisibility(start.gameType == GameType::Numbered);
    _SearchingForOpponentText->SetVisibility(true);
    _MatchFoundText->SetVisibility(false);
    PlayUnlessPlaying(_MatckmakingSfx);
    Show();

    ++mSearch;
    OnChangeTipsText();
    const auto seconds = static_cast<float>(start.matchmakingTime);
    _TimerFillImage->SetProgress(1, 0, seconds);
    StopAllRoutines();
    StartRoutine(SweepPointer(seconds));
    StartRoutine(SearchingForOpponentTextStyling(_SearchingForOpponentText));
}

void UiMatchMaking::OnChangeTipsText() {
    const std::vector<std::string>& tips = mGameDataModel->pStartData(mSocketId).tips;
    _TipsText->SetVisibility(!tips.empty());
    if (tips.empty()) {
        return;
    }
    _TipsText->SetText(tips[engine::Random::Range(0, static_cast<int>(tips.size()))]);
    const auto next = [this, search = mSearch](float /*elapsed*/) {
        if (IsVisible() && search == mSearch) {
            OnChangeTipsText();
        }
    };
    mSigTimerRegister->Dispatch({this, next}, kSecondsPerTip);
}

engine::Routine UiMatchMaking::SweepPointer(float seconds) {
    for (float elapsed = 0; elapsed < seconds;) {
        elapsed += engine::Time::Delta();
        _TimerFillPointerImage->SetLocalRotation({0, 0, -360 * elapsed / seconds});
        co_await engine::NextFrame();
    }
}

void UiMatchMaking::OnRegisterResponse(const SM_Register& reply) {
    mSocketId = reply.socketId;
    SendAnalytics(AnalyticEventName::rura_player_matching_screen_loaded);
}

void UiMatchMaking::OnMatchFound(const SM_MatchFound& matchFound) {
    if (mSocketId == kNoSocket) {
        mSocketId = matchFound.socketId;
    }
    if (matchFound.socketId != mSocketId) {
        return;
    }
    ShowMatchFound(static_cast<int>(matchFound.players.size()));
    SendGameReady();
    SendAnalytics(AnalyticEventName::rura_match_found);
}

void UiMatchMaking::ShowMatchFound(int playerCount) {
    _BackBtn->SetVisibility(false);
    _MatckmakingSfx.Stop();
    PlayUnlessPlaying(_MatckFoundSfx);
    ShowPlayerCountNotice(playerCount);
    _SunRaysAnim->Play("ScaleUpDown");
    _SearchingForOpponentText->SetVisibility(false);
    _MatchFoundText->SetVisibility(true);
    _TimerFillImage->SetEnabled(false);
    StopAllRoutines();
}

// A match found that could not be read has ended the search all the same, as its start shows.
void UiMatchMaking::OnGameStart(SocketId socketId, const SM_GameStarted& start) {
    if (IsVisible() && socketId == mSocketId && _SearchingForOpponentText->Owner()->IsActive()) {
        ShowMatchFound(static_cast<int>(start.initData.players.size()));
    }
}

void UiMatchMaking::ShowPlayerCountNotice(int playerCount) {
    const bool isShort = playerCount < mGameDataModel->pStartData(mSocketId).numPlayers;
    _MatchStartWithLessPlayerText->SetVisibility(isShort);
    if (isShort) {
        _MatchStartWithLessPlayerText->TextFormat("match_start_with_less_player", {playerCount});
    }
}

void UiMatchMaking::SendGameReady() {
    mGameDataModel->serverGameData.SetGameState(mSocketId, GameState::GameReady);
    mSigSendSocketMessage->Dispatch(mSocketId, ExtensionMethods::ToJson(CM_GameReady{}));
}

void UiMatchMaking::OnBackToLobby() {
    mSigSendSocketMessage->Dispatch(mSocketId, ExtensionMethods::ToJson(CM_MatchMakingLeave{}));
}

void UiMatchMaking::OnMatchMakingLeave(const SM_MatchMakingLeave& reply) {
    if (reply.socketId != mSocketId) {
        return;
    }
    if (!reply.canQuit) {
        engine::Log::Error("You can not leave match.");
        return;
    }
    SendAnalytics(AnalyticEventName::rura_back_button_clicked);
    // The way to the lobby hides this screen, which forgets its socket.
    mSigBackToLobby->Dispatch(reply.socketId);
    mSigDisconnectSocket->Dispatch(reply.socketId);
    FallSilent();
}

void UiMatchMaking::OnMatchAbandonBroadcast(const SM_MatchAbandon& /*matchAbandon*/) {
    FallSilent();
}

void UiMatchMaking::OnPlayGameStartCountDown() {
    // A full state can end the search without a match having been found.
    _MatckmakingSfx.Stop();
    StopAllRoutines();
    Hide();
}

void UiMatchMaking::OnResetGame(SocketId /*socketId*/) {
    FallSilent();
    Hide();
}

void UiMatchMaking::OnSendMessageToFlutter(const FlutterMessage& message) {
    if (message.type == FlutterMessageType::BackToLobby || message.type == FlutterMessageType::GameEnd) {
        FallSilent();
    }
}

void UiMatchMaking::FallSilent() {
    StopAllRoutines();
    _MatckmakingSfx.Stop();
    _MatckFoundSfx.Stop();
}

void UiMatchMaking::SendAnalytics(AnalyticEventName name) const {
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent, name, mSocketId);
}

}  // namespace KestwoldGames::Rura
