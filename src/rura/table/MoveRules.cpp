/*
 * Decides which tokens the local player may be offered for a move. The dice rules keep the last
 * value of each table from the roll broadcasts; the validator is asked by signal with a list of
 * tokens and hands those that pass all its rules to a callback. The roll must therefore be
 * recorded before the question comes.
 */
#include "rura/table/MoveRules.h"

#include <algorithm>

#include "foundation/QzDebug.h"
#include "rura/model/Constants.h"
#include "rura/table/Ruraman.h"
#include "rura/table/UiPlayer.h"

namespace KestwoldGames::Rura {

void DiceValueRule::OnCreate() {
    BaseRule::OnCreate();
    mSigRollDiceBroadcast->AddListener({this, &DiceValueRule::OnRollDiceBroadcast});
}

void DiceValueRule::OnDestroy() {
    BaseRule::OnDestroy();
    mSigRollDiceBroadcast->RemoveListener({this, &DiceValueRule::OnRollDiceBroadcast});
}

int DiceValueRule::CurrentDiceValue(SocketId socketId) const {
    const auto found = mCurrentDiceValues.find(socketId);
    return found == mCurrentDiceValues.end() ? mFirstValue : found->second;
}

void DiceValueRule::OnRollDiceBroadcast(const SM_RollDiceBroadcast& broadcast) {
    SetCurrentDiceValue(broadcast.socketId, broadcast.diceValue);
}

bool RuramanCellsAvailablityForMove_Rule::IsRulePass(const engine::Ref<Ruraman>& ruraman) const {
    const std::optional<int> position = ruraman->pPathPosition();
    // On a path of 10 cells the last position is 9: from 5, a 4 passes (9 < 10) and a 5 fails
    // (10). A token with no position on its path fails outright.
    return position && *position + CurrentDiceValue(ruraman->pSocketId()) <
                           std::ssize(ruraman->pPlayer()->pSeatNodeData()._Paths);
}

bool RuramanOutFromBase_Rule::IsRulePass(const engine::Ref<Ruraman>& ruraman) const {
    const int diceValue = CurrentDiceValue(ruraman->pSocketId());
    if (diceValue == kNoValue) {
        QzDebug::LogException(Format("Rule Called without geting dice value {0}", diceValue));
    }
    // A token with no path position passes here, since an empty optional differs from 0;
    // RuramanCellsAvailablityForMove_Rule is the one that rejects it.
    return !mGameDataModel->pStartData(ruraman->pSocketId()).isRuramanOutOn6 || diceValue == kDiceFaces ||
           ruraman->pPathPosition() != 0;
}

void RuramanOutFromBase_Rule::OnCreate() {
    DiceValueRule::OnCreate();
    mSigPlayerTurnBroadcast->AddListener({this, &RuramanOutFromBase_Rule::OnPlayerTurn});
}

void RuramanOutFromBase_Rule::OnDestroy() {
    DiceValueRule::OnDestroy();
    mSigPlayerTurnBroadcast->RemoveListener({this, &RuramanOutFromBase_Rule::OnPlayerTurn});
}

void RuramanOutFromBase_Rule::OnPlayerTurn(const SM_PlayerTurn& turn) {
    // Drops the previous roll, so that a question asked before the new one is logged and, at an
    // out-on-six table, holds tokens on the start cell.
    SetCurrentDiceValue(turn.socketId, kNoValue);
}

void RuleValidator::Describe(engine::Type<RuleValidator>& type) {
    type.Extends<BaseBehaviour>().Field("_BaseRules", &RuleValidator::_BaseRules);
}

void RuleValidator::GetValidRuramenForMove(const RuramanList& ruramen,
                                           const engine::Callback<RuramanList>& action) {
    // The filter works on a copy, so the caller's list stays whole; the callback gets an empty
    // list when no token may move.
    RuramanList movable = ruramen;
    std::erase_if(movable, [this](const auto& ruraman) { return !IsAllRulePassed(ruraman); });
    action(movable);
}

bool RuleValidator::IsAllRulePassed(const engine::Ref<Ruraman>& ruraman) const {
    return std::all_of(_BaseRules.begin(), _BaseRules.end(),
                       [&](const auto& rule) { return rule->IsRulePass(ruraman); });
}

void RuleValidator::OnCreate() {
    BaseBehaviour::OnCreate();
    mSigValidRuramen->AddListener({this, &RuleValidator::GetValidRuramenForMove});
}

void RuleValidator::OnDestroy() {
    BaseBehaviour::OnDestroy();
    mSigValidRuramen->RemoveListener({this, &RuleValidator::GetValidRuramenForMove});
}

}  // namespace KestwoldGames::Rura
