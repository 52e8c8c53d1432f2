/*
 * Reports a game event to the host as JSON. Execute checks that the table and its counters exist
 * and that the host wants the event; GetAnalyticsData then fills the fields common to all events,
 * and AddEventDetails adds those of this one. The socket id that comes with the event selects the
 * table, the counters and the start data alike, so they must all be asked for with the same id.
 */
#include "rura/flow/commands/CmdSendAnalyticsEvent.h"

#include <algorithm>

#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "rura/protocol/AnalyticsData.h"

namespace KestwoldGames::Rura {

void CmdSendAnalyticsEvent::Execute() {
    const auto table = mGameDataModel->serverGameData.GetGameData(*socketId);
    const AnalyticData* counters = mGameDataModel->gameAnalyticsData.GetAnalyticData(*socketId);
    // An event whose table or counters are gone is dropped without a message, since its common
    // fields could not be filled.
    if (table && counters != nullptr && CanLog()) {
        QZ_LOG(Analytics, ToText(*mEventName));
        const std::string json = GetAnalyticsData(*table, *counters);
        QZ_LOG(Analytics, json);
        mSigSendMessageToFlutter->Dispatch({ToText(*mEventType), json});
    }
    Command::Execute();
}

bool CmdSendAnalyticsEvent::CanLog() const {
    // Before an Init there is no list to filter by, so every event passes, as it does with an
    // empty list. A list that holds only the text of rura_dice_roll lets that event through and
    // drops rura_token_move.
    if (!mGameDataModel->initData) {
        return true;
    }
    const std::vector<std::string>& wanted = mGameDataModel->initData->p0Events;
    return wanted.empty() || std::find(wanted.begin(), wanted.end(), ToText(*mEventName)) != wanted.end();
}

std::string CmdSendAnalyticsEvent::GetAnalyticsData(const GameData& table,
                                                    const AnalyticData& counters) const {
    const GameStartData& start = mGameDataModel->pStartData(*socketId);
    AnalyticsData data{.type = ToText(*mEventName),
                       .meta = {.gameId = table.gameId,
                                .matchId = table.matchId,
                                .templateId = start.templateId,
                                .numPlayers = start.numPlayers,
                                .prizePool = start.maxVirtualPrize,
                                .entryFeeType = start.entryFeeType,
                                .gameType = start.gameType,
                                .joinedCount = static_cast<int>(table.players.size()),
                                .userId = mGameDataModel->pLocalPlayerId()}};
    AddEventDetails(data.meta, table, counters);
    return ExtensionMethods::ToJson(data);
}

void CmdSendAnalyticsEvent::AddEventDetails(AnalyticsMetaData& meta, const GameData& table,
                                            const AnalyticData& counters) const {
    using enum AnalyticEventName;
    // Some cases fall through on purpose, from an event with more fields to one whose fields it
    // shares: a token move adds its token number and then the dice value of a roll. A case put
    // between two such cases would change what the upper one sends. Events under default carry the
    // common fields alone.
    switch (*mEventName) {
        case rura_game_table_loaded:
            AddSeat(meta, table);
            break;
        case rura_auto_dice_clicked:
            meta.autoDiceStatus = mGameDataModel->IsAutoDiceOn();
            break;
        case rura_token_move:
            meta.tokenNumber = counters.tokenNumber;
            [[fallthrough]];
        case rura_dice_roll:
            meta.diceValue = counters.diceValue;
            break;
        case rura_results_screen_loaded:
            meta.rank = counters.rank;
            meta.winCashAmt = counters.winCashAmt;
            meta.winGemAmt = counters.winVirtualAmt;
            meta.extraTurnCount = table.maxMissedTurnCount;
            [[fallthrough]];
        case rura_leave_table_clicked_yes:
            AddProgress(meta, table, counters);
            break;
        case rura_results_play_again_clicked:
            meta.tokenColor = mGameDataModel->pStartData(*socketId).ruramanColor;
            break;
        // Opening or closing the settings reports sound, music and vibration together; a click on
        // one switch reports that switch only.
        case rura_settings_loaded:
        case rura_settings_closed:
            meta.sound = counters.sound;
            meta.music = counters.music;
            [[fallthrough]];
        case rura_vibration_clicked:
            meta.vibration = counters.vibration;
            break;
        case rura_sound_clicked:
            meta.sound = counters.sound;
            break;
        case rura_music_clicked:
            meta.music = counters.music;
            break;
        default:
            break;
    }
}

void CmdSendAnalyticsEvent::AddSeat(AnalyticsMetaData& meta, const GameData& table) const {
    meta.tokenColor = mGameDataModel->pStartData(*socketId).ruramanColor;
    // Without a local player the seat number keeps its default, but the token colour is still
    // sent, as it comes from the start data.
    if (table.localPlayerDetails) {
        meta.seatNo = table.localPlayerDetails->seatNo;
    }
}

void CmdSendAnalyticsEvent::AddProgress(AnalyticsMetaData& meta, const GameData& table,
                                        const AnalyticData& counters) const {
    // Includes the seat, so callers need not add it themselves.
    AddSeat(meta, table);
    meta.autoDiceStatus = mGameDataModel->IsAutoDiceOn();
    // Comes from the counters, which a full game state counts afresh from the tokens, so it stays
    // right after a rejoin.
    meta.tokensHome = counters.tokensReachedAtHome;
    if (const auto& player = table.localPlayerDetails) {
        // What is left of the bonus, not what was used: it starts at the table's full bonus, and a
        // turn replayed after a missed one sets it to 0.
        meta.extraTimeLeft = static_cast<float>(player->remainingExtraBonusInSec);
        meta.missedTurnCount = player->missedTurnCount;
        meta.totalScore = player->totalScore;
    }
}

}  // namespace KestwoldGames::Rura
