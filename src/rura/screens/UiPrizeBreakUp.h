#pragma once

#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"
#include "rura/screens/UiRankList.h"

namespace KestwoldGames::Rura {

/// The prize of one rank or range of ranks.
class UiPrizeItem : public UiItem {
public:
    static void Describe(engine::Type<UiPrizeItem>& type);

    /// Raises FormatError when one of the entry's texts is not a number.
    void Init(const DistributionData& entry);
    void SetRank(int fromRank, int toRank);
    void SetPrize(int fromRank, double virtualCurrency, double cashCurrency);

private:
    engine::Ref<UiItem> _Rank;
    engine::Ref<UiItem> _RankText;
    engine::Ref<UiItem> _PrizeValue;
    engine::Ref<UiItem> _Crown;
};

/// Shows, over the results, how the prize pool is shared out.
class UiPrizeBreakUp : public UiRankList {
public:
    static void Describe(engine::Type<UiPrizeBreakUp>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnShowPrizeBreakUp(SocketId socketId, const PrizeStructureData& prizeStructure, int totalPlayer);
    void OnResetGame(SocketId socketId);
    void AddRow(const DistributionData& entry);

    engine::Ref<UiItem> _RibbonText;
    engine::Ref<UiItem> _PrizeText;
    engine::Ref<UiItem> _EntryFeeText;
    engine::Ref<UiItem> _WinnersText;
    engine::Ref<UiItem> _PlayersText;

    PrizeStructureData mPrizeStructureData;
    /// The table whose prizes are shown.
    SocketId mSocketId = 0;

    InjectSignal<SigShowPrizeBreakup> mSigShowPrizeBreakup{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
