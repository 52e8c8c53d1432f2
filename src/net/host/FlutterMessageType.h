/*
 * Spells out the message type strings shared with the host. The text is what travels, so a
 * constant may be renamed freely, while a changed string no longer matches what the host knows.
 * Compare them through std::string, as `FlutterMessage::type` does: two plain pointers would
 * compare addresses, not text.
 */
#pragma once

#include "foundation/Namespaces.h"

namespace KestwoldGames {

/// The values of `FlutterMessage::type` that the host application knows.
struct FlutterMessageType {
    static constexpr const char* IsQuelixReady = "IsQuelixReady";
    static constexpr const char* QuelixReady = "QuelixReady";
    static constexpr const char* InitMinigame = "InitMinigame";
    static constexpr const char* MinigameReady = "MinigameReady";
    static constexpr const char* Init = "Init";
    static constexpr const char* GameStart = "GameStart";
    static constexpr const char* KeyDown = "KeyDown";
    // Goes out before BackToLobby when a message leaves the table.
    static constexpr const char* GameEnd = "GameEnd";
    static constexpr const char* BackToLobby = "BackToLobby";
    // Carries a FlutterUIMeta as its data, as does ShowReportProblem.
    static constexpr const char* PlayAgain = "PlayAgain";
    static constexpr const char* ShowReportProblem = "ShowReportProblem";
    static constexpr const char* FrameworkEvent = "FrameworkEvent";
    static constexpr const char* AnalyticsEvent = "AnalyticsEvent";
    static constexpr const char* GameTableFTUEComplete = "GameTableFTUEComplete";
    static constexpr const char* GameTableFTUERewardFailed = "GameTableFTUERewardFailed";
    static constexpr const char* GameTableFTUESkipped = "GameTableFTUESkipped";
    static constexpr const char* FillDetails = "FillDetails";
    static constexpr const char* ShowUI = "ShowUI";
    // The spelling is part of the protocol and has to stay as it is.
    static constexpr const char* TableQuited = "TableQuited";
    // Capitalised "Ui", unlike ShowUI; string comparison is case-sensitive.
    static constexpr const char* ShowUiOverlay = "ShowUiOverlay";
    static constexpr const char* MinigameEnd = "MinigameEnd";
    static constexpr const char* CloseGameTable = "CloseGameTable";
    static constexpr const char* EndMiniGameRequest = "EndMiniGameRequest";
    static constexpr const char* ReBuyAmount = "ReBuyAmount";
    static constexpr const char* GenericMessage = "GenericMessage";
};

}  // namespace KestwoldGames
