#include "rura/screens/UiPlayerDetails.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/layout/Layout.h"
#include "foundation/QzDebug.h"
#include "foundation/text/StringExtensions.h"
#include "rura/screens/TurnOrder.h"
#include "rura/screens/UiSkipTurnHandler.h"
#include "rura/table/UiPlayer.h"

namespace KestwoldGames::Rura {

namespace {

constexpr int kLongestName = 6;
constexpr float kLayoutDelay = 0.03F;

}  // namespace

void UiPlayerDetails::Describe(engine::Type<UiPlayerDetails>& type) {
    type.Extends<UiBase>()
        .Field("_PlayerProfile", &UiPlayerDetails::_PlayerProfile)
        .Field("_TurnLabel", &UiPlayerDetails::_TurnLabel)
        .Field("_PlayerName", &UiPlayerDetails::_PlayerName)
        .Field("_PlayerLeftProfileOverly", &UiPlayerDetails::_PlayerLeftProfileOverly)
        .Field("_SkipTurnInfoButton", &UiPlayerDetails::_SkipTurnInfoButton)
        .Field("_SkipTurnHandler", &UiPlayerDetails::_SkipTurnHandler)
        .Method("OnSkipTurnInformationClick", &UiPlayerDetails::OnSkipTurnInformationClick);
}

void UiPlayerDetails::OnCreate() {
    UiBase::OnCreate();
    mSigPlayerTimedOutBroadcast->AddListener({this, &UiPlayerDetails::OnPlayerTimedOut});
    mSigPlayerKickedBroadcast->AddListener({this, &UiPlayerDetails::OnPlayerKicked});
    mSigPlayerLeftBroadcast->AddListener({this, &UiPlayerDetails::OnPlayerLeft});
    OnVisibilityChanged(false);
}

void UiPlayerDetails::OnDestroy() {
    mSigPlayerTimedOutBroadcast->RemoveListener({this, &UiPlayerDetails::OnPlayerTimedOut});
    mSigPlayerKickedBroadcast->RemoveListener({this, &UiPlayerDetails::OnPlayerKicked});
    mSigPlayerLeftBroadcast->RemoveListener({this, &UiPlayerDetails::OnPlayerLeft});
    UiBase::OnDestroy();
}

void UiPlayerDetails::Init(SocketId socketId, const engine::Ref<UiPlayer>& ownerPlayer) {
    Show();
    mSocketId = socketId;
    mOwnerPlayer = ownerPlayer->pPlayerDetails();
    Owner()->SetName(Format("Player Turn {0}", ownerPlayer->pHomeBaseType()));

    mSigSetPlayerAvatar->Dispatch(mOwnerPlayer->avatarId, _PlayerProfile, nullptr);
    if (const auto table = mGameDataModel->serverGameData.GetGameData(mSocketId)) {
        _TurnLabel->SetLocaleText(GetPlayerTurnText(*table, mOwnerPlayer->seatNo));
    }
    _PlayerLeftProfileOverly->Owner()->SetActive(false);
    ShowName();
    _SkipTurnInfoButton->SetVisibility(mGameDataModel->IsLocalPlayer(mOwnerPlayer->id));
    if (mOwnerPlayer->isManualGameQuit) {
        OnGameEnd();
    } else {
        ShowMissedTurns();
    }
}

void UiPlayerDetails::ShowName() {
    if (mGameDataModel->IsLocalPlayer(mOwnerPlayer->id)) {
        _PlayerName->SetLocaleText("you");
    } else {
        _PlayerName->SetText(StringExtensions::Ellipsis(mOwnerPlayer->name, kLongestName));
    }
}

void UiPlayerDetails::ShowMissedTurns() {
    _SkipTurnHandler->Show();
    _SkipTurnHandler->Init(mSocketId);
    _SkipTurnHandler->OnSkippedTurn(mOwnerPlayer->missedTurnCount, mOwnerPlayer->id);
    CallAfter({this, [this] { engine::Layout::RebuildNow(*_SkipTurnHandler->_Panel); }}, kLayoutDelay);
}

void UiPlayerDetails::OnSkipTurnInformationClick() {
    mSigTurnSkipped->Dispatch(mOwnerPlayer->missedTurnCount,
                              static_cast<float>(mOwnerPlayer->remainingExtraBonusInSec));
    mSigSendAnalyticEvent->Dispatch(AnalyticEventType::AnalyticsEvent,
                                    AnalyticEventName::rura_turnmissed_info_clicked, mSocketId);
}

void UiPlayerDetails::OnPlayerTimedOut(const SM_PlayerTimedOut& timedOut) {
    if (timedOut.socketId != mSocketId || !_SkipTurnHandler->IsVisible()) {
        return;
    }
    const auto entry = timedOut.playersMissedTurnData.find(mOwnerPlayer->id);
    if (entry == timedOut.playersMissedTurnData.end()) {
        QzDebug::LogError(Format("The time-out has no missed turns for player {0}", mOwnerPlayer->id));
        return;
    }
    _SkipTurnHandler->OnSkippedTurn(entry->second.missedTurnCount, mOwnerPlayer->id);
}

void UiPlayerDetails::OnPlayerKicked(const SM_PlayerKicked& kicked) {
    OnPlayerGone(kicked);
}

void UiPlayerDetails::OnPlayerLeft(const SM_PlayerLeftGameTable& left) {
    OnPlayerGone(left);
}

void UiPlayerDetails::OnPlayerGone(const SM_PlayerPacket& packet) {
    if (packet.socketId == mSocketId && packet.playerId == mOwnerPlayer->id) {
        OnGameEnd();
    }
}

void UiPlayerDetails::OnGameEnd() {
    _SkipTurnHandler->Hide();
    _PlayerLeftProfileOverly->Owner()->SetActive(true);
}

}  // namespace KestwoldGames::Rura
