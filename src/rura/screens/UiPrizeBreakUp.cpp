#include "rura/screens/UiPrizeBreakUp.h"

#include "engine/text/Text.h"
#include "foundation/Errors.h"
#include "foundation/QzDebug.h"
#include "rura/model/Constants.h"
#include "rura/model/GameUtilities.h"
#include "ui/localization/Localization.h"

namespace KestwoldGames::Rura {

void UiPrizeItem::Describe(engine::Type<UiPrizeItem>& type) {
    type.Extends<UiItem>()
        .Field("_Rank", &UiPrizeItem::_Rank)
        .Field("_RankText", &UiPrizeItem::_RankText)
        .Field("_PrizeValue", &UiPrizeItem::_PrizeValue)
        .Field("_Crown", &UiPrizeItem::_Crown);
}

void UiPrizeItem::Init(const DistributionData& entry) {
    SetRank(entry.fromRank(), entry.toRank());
    SetPrize(entry.fromRank(), entry.virtualCurrency(), entry.cashCurrency());
}

void UiPrizeItem::SetRank(int fromRank, int toRank) {
    const std::string label = Localization::Format("rank_prize_break_up", {fromRank});
    if (fromRank == toRank) {
        _Rank->SetText(fromRank, true);
        _RankText->SetText(label);
    } else {
        _Rank->_TextItem->Owner()->SetActive(false);
        _RankText->SetText(Format("{0} - {1}", label, toRank));
    }
}

void UiPrizeItem::SetPrize(int fromRank, double virtualCurrency, double cashCurrency) {
    _Crown->SetVisibility(fromRank == 1);
    _PrizeValue->SetText(GameUtilities::GetEntryFeeOrPrizeText(virtualCurrency, cashCurrency));
}

void UiPrizeBreakUp::Describe(engine::Type<UiPrizeBreakUp>& type) {
    type.Extends<UiRankList>()
        .Field("_RibbonText", &UiPrizeBreakUp::_RibbonText)
        .Field("_PrizeText", &UiPrizeBreakUp::_PrizeText)
        .Field("_EntryFeeText", &UiPrizeBreakUp::_EntryFeeText)
        .Field("_WinnersText", &UiPrizeBreakUp::_WinnersText)
        .Field("_PlayersText", &UiPrizeBreakUp::_PlayersText);
}

void UiPrizeBreakUp::OnCreate() {
    UiRankList::OnCreate();
    mSigShowPrizeBreakup->AddListener({this, &UiPrizeBreakUp::OnShowPrizeBreakUp});
    mSigResetGame->AddListener({this, &UiPrizeBreakUp::OnResetGame});
    OnVisibilityChanged(false);
}

void UiPrizeBreakUp::OnDestroy() {
    mSigShowPrizeBreakup->RemoveListener({this, &UiPrizeBreakUp::OnShowPrizeBreakUp});
    mSigResetGame->RemoveListener({this, &UiPrizeBreakUp::OnResetGame});
    UiRankList::OnDestroy();
}

void UiPrizeBreakUp::OnShowPrizeBreakUp(SocketId socketId, const PrizeStructureData& prizeStructure,
                                        int totalPlayer) {
    mSocketId = socketId;
    mPrizeStructureData = prizeStructure;
    PrizeStructureData& prizes = mPrizeStructureData;
    // Four seats have at most four ranks to pay.
    constexpr std::size_t kKept = kSeatCount;
    if (const std::size_t total = prizes.distribution.size(); total > kKept) {
        prizes.distribution.resize(kKept);
        QzDebug::LogError(
            Format("The prize breakup lists {0} ranges of ranks for a table of {1} seats: the last "
                   "{2} are left out",
                   total, kKept, total - kKept));
    }
    Show();
    _RibbonText->SetText(mGameDataModel->pStartData(socketId).ribbonText);
    _PrizeText->SetText(GameUtilities::GetEntryFeeOrPrizeText(prizes.virtualPrize, prizes.cashPrize));
    _EntryFeeText->TextFormat("entry",
                              {GameUtilities::GetEntryFeeOrPrizeText(prizes.virtualFee, prizes.cashFee)});
    _WinnersText->TextFormat("winners", {Format("{0} / {1}", prizes.prizeCount, totalPlayer)});
    _PlayersText->TextFormat("players", {totalPlayer});

    ClearWidgets();
    for (const DistributionData& entry : prizes.distribution) {
        AddRow(entry);
    }
    FitList(prizes.distribution.size());
}

void UiPrizeBreakUp::AddRow(const DistributionData& entry) {
    const engine::Ref<UiPrizeItem> row = AddWidget<UiPrizeItem>();
    try {
        row->Owner()->SetName(ToText(entry.fromRank()));
        row->Init(entry);
    } catch (const FormatError& error) {
        QzDebug::LogError(Format("Cannot read the prize of rank \"{0}\": {1}", entry.rank, error));
        engine::DestroyNow(row->Owner());
    }
}

void UiPrizeBreakUp::OnResetGame(SocketId socketId) {
    // The results under it go with their own table, which need not be the one that registered last.
    if (socketId == mSocketId) {
        Hide();
    }
}

}  // namespace KestwoldGames::Rura
