#pragma once

#include <map>
#include <vector>

#include "app/BaseBehaviour.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"

namespace KestwoldGames::Rura {

/// One condition for offering a local token; the server still validates the move.
///
/// Rules belong in the game scene, not on the board: they must hear a dice broadcast before the dice does,
/// which may reveal the value, and so ask them, within the same dispatch.
class BaseRule : public BaseBehaviour {
public:
    virtual bool IsRulePass(const engine::Ref<Ruraman>& ruraman) const = 0;

protected:
    InjectModel<GameDataModel> mGameDataModel{this};
};

/// A rule that depends on the last roll at the token's table, whoever rolled.
class DiceValueRule : public BaseRule {
protected:
    static constexpr int kNoValue = -1;

    explicit DiceValueRule(int firstValue) : mFirstValue(firstValue) {}
    void OnCreate() override;
    void OnDestroy() override;

    /// The first value until that table has rolled.
    int CurrentDiceValue(SocketId socketId) const;
    void SetCurrentDiceValue(SocketId socketId, int value) { mCurrentDiceValues[socketId] = value; }

private:
    void OnRollDiceBroadcast(const SM_RollDiceBroadcast& broadcast);

    int mFirstValue;
    /// By table: with two open, one's roll must not decide the other's move.
    std::map<SocketId, int> mCurrentDiceValues;
    InjectSignal<SigRollDiceBroadcast> mSigRollDiceBroadcast{this};
};

/// A token needs the exact count to get home, and never goes beyond it.
class RuramanCellsAvailablityForMove_Rule : public DiceValueRule {
public:
    RuramanCellsAvailablityForMove_Rule() : DiceValueRule(kNoValue) {}

    bool IsRulePass(const engine::Ref<Ruraman>& ruraman) const override;
};

/// At a table that plays out-on-six, a token leaves its start cell only on a six.
class RuramanOutFromBase_Rule : public DiceValueRule {
public:
    RuramanOutFromBase_Rule() : DiceValueRule(1) {}

    bool IsRulePass(const engine::Ref<Ruraman>& ruraman) const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPlayerTurn(const SM_PlayerTurn& turn);

    InjectSignal<SigPlayerTurnBroadcast> mSigPlayerTurnBroadcast{this};
};

/// Answers `SigValidRuramen` with the tokens that pass every one of its rules.
class RuleValidator : public BaseBehaviour {
public:
    static void Describe(engine::Type<RuleValidator>& type);

    void GetValidRuramenForMove(const RuramanList& ruramen, const engine::Callback<RuramanList>& action);
    bool IsAllRulePassed(const engine::Ref<Ruraman>& ruraman) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<BaseRule>> _BaseRules;
    InjectSignal<SigValidRuramen> mSigValidRuramen{this};
};

}  // namespace KestwoldGames::Rura
