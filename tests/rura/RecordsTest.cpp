/*
 * Checks how values from server messages are read: prizes by rank, amounts as display text, and
 * the colours of opponents derived from the start data. The prize fields are converted when their
 * accessors are called, not when the JSON is parsed, so one bad amount leaves the rest of the
 * message usable.
 */
#include <gmock/gmock.h>

#include "foundation/Errors.h"
#include "foundation/ExtensionMethods.h"
#include "rura/model/GameDataModel.h"
#include "rura/model/GameUtilities.h"
#include "rura/protocol/ServerMessages.h"
#include "support/EngineTest.h"

namespace KestwoldGames::Rura {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum HomeBaseType;

using GameRecords = test::EngineTest;

TEST_F(GameRecords, APrizeThatIsNoNumberFailsOnlyWhenItIsAskedFor) {
    const auto end =
        ExtensionMethods::FromJson<SM_MatchEnd>(R"({"leaderBoard":{"prizeStructure":{"distribution":[
        {"rank":"2-4","amount":"12.5","goldBars":3},{"rank":5,"amount":"a car"}]}}})");
    const auto& prizes = end.result.prizeStructure.distribution;
    // A range such as "2-4" gives both ends, while the plain number 5 is its own first and last
    // rank.
    EXPECT_THAT(
        (std::array{prizes[0].fromRank(), prizes[0].toRank(), prizes[1].fromRank(), prizes[1].toRank()}),
        ElementsAre(2, 4, 5, 5));
    EXPECT_EQ(prizes[0].cashCurrency() + prizes[0].virtualCurrency(), 15.5F);
    EXPECT_THROW(prizes[1].cashCurrency(), FormatError);
    EXPECT_EQ(prizes[1].virtualCurrency(), 0) << "a prize may name one currency only";
}

TEST_F(GameRecords, AmountsReadInEitherCurrencyOrBoth) {
    EXPECT_EQ(GameUtilities::GetEntryFeeOrPrizeText(0, 12), "₹12");
    EXPECT_EQ(GameUtilities::GetEntryFeeOrPrizeText(10, 0), "<sprite name=VirtualCurrency> 10");
    EXPECT_EQ(GameUtilities::GetEntryFeeOrPrizeText(10, 12.5), "<sprite name=VirtualCurrency> 10+₹12.5");
}

TEST_F(GameRecords, OpponentsTakeTheColoursClockwiseFromTheLocalPlayer) {
    GameDataModel model;
    model.gameStartData = {.ruramanColor = Blue};
    // Blue is kept here before the start data changes to Red. The opponents below include Red and
    // never Blue, so the local colour comes from the kept data.
    model.KeepStartData(1, 0);
    model.gameStartData = {.ruramanColor = Red};
    EXPECT_THAT(model.GetHomeBaseTypeForOpponentsAsPerLocalPlayer(1, 4, 2), ElementsAre(Yellow, Green, Red));
    EXPECT_THAT(model.GetHomeBaseTypeForOpponentsAsPerLocalPlayer(1, 3, 0), ElementsAre(Red, Yellow));
    EXPECT_THAT(model.GetHomeBaseTypeForOpponentsAsPerLocalPlayer(1, 2, 1), ElementsAre(Yellow));
    // Five players is outside what the board can seat, which gives an empty list and a log entry
    // instead of an exception.
    EXPECT_THAT(model.GetHomeBaseTypeForOpponentsAsPerLocalPlayer(1, 5, 0), IsEmpty());
    EXPECT_TRUE(mLog.Contains("Please send Valid player Count : 5"));
}

}  // namespace
}  // namespace KestwoldGames::Rura
