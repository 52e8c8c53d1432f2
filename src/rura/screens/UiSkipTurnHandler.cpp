/*
 * Shows missed turns as a row of dots: Init adds them in green, and OnSkippedTurn turns red as
 * many as there were missed turns. Init stores the socket id first, because the limit is looked up
 * by it.
 */
#include "rura/screens/UiSkipTurnHandler.h"

#include "foundation/QzDebug.h"
#include "rura/model/Constants.h"

namespace KestwoldGames::Rura {

void UiSkipTurnHandler::Describe(engine::Type<UiSkipTurnHandler>& type) {
    type.Extends<UiMenu>()
        .Field("_GreenColor", &UiSkipTurnHandler::_GreenColor)
        .Field("_RedColor", &UiSkipTurnHandler::_RedColor);
}

void UiSkipTurnHandler::Init(SocketId socketId) {
    mSocketId = socketId;
    // Only the dots still lacking are added, so calling Init again adds no duplicates. Without
    // data for the table the limit is 0 and none are made.
    while (std::ssize(mMissedTurnDots) < std::min(MaxMissedTurnCount(), kMostMissedTurnMarks)) {
        mMissedTurnDots.push_back(AddWidget());
        mMissedTurnDots.back()->SetColor(_GreenColor);
    }
}

void UiSkipTurnHandler::OnSkippedTurn(int skippedTurns, PlayerId id) {
    const auto dotCount = static_cast<int>(mMissedTurnDots.size());
    // Five missed turns against three dots redden all three, and the excess is then logged instead
    // of running past the end.
    for (int dot = 0; dot < std::min(skippedTurns, dotCount); ++dot) {
        mMissedTurnDots[dot]->SetColor(_RedColor);
    }
    if (skippedTurns > dotCount) {
        QzDebug::LogException(
            Format("OnSkippedTurn player id-> {0} -> skippedTurns: {1}, mMissedTurnDotsCount : {2}", id,
                   skippedTurns, dotCount) +
            Format("maxMissedTurnCount : {0}, Msg: {1}", MaxMissedTurnCount(),
                   "more missed turns than dots"));
    }
}

int UiSkipTurnHandler::MaxMissedTurnCount() const {
    const auto table = mGameDataModel->serverGameData.GetGameData(mSocketId);
    return table ? table->maxMissedTurnCount : 0;
}

}  // namespace KestwoldGames::Rura
