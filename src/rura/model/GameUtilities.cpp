#include "rura/model/GameUtilities.h"

#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "foundation/text/Format.h"
#include "rura/model/Constants.h"
#include "ui/localization/Localization.h"

namespace KestwoldGames::Rura {
namespace {

/// Stored inverted: 0 is on.
constexpr const char* kAutoDiceKey = "IsAutoDice";

}  // namespace

std::string GameUtilities::GetEntryFeeOrPrizeText(double virtualCurrency, double cashCurrency) {
    if (virtualCurrency < 0 || cashCurrency < 0) {
        // Nobody pays or wins that: "free" would tell the player of a paid match that it cost nothing.
        QzDebug::LogError(
            Format("An amount cannot be {0} coins and {1} in cash", virtualCurrency, cashCurrency));
        return "-";
    }
    if (virtualCurrency > 0 && cashCurrency > 0) {
        return Format("<sprite name=VirtualCurrency> {0:0}+₹{1:0.##}", virtualCurrency, cashCurrency);
    }
    if (cashCurrency > 0) {
        return Format("₹{0:0.##}", cashCurrency);
    }
    if (virtualCurrency > 0) {
        return Format("<sprite name=VirtualCurrency> {0:0}", virtualCurrency);
    }
    return Localization::Get("free");
}

engine::Routine GameUtilities::WaitEndCall(float timeInSec, engine::Callback<> action) {
    co_await engine::WaitSeconds(timeInSec);
    action();
}

bool GameUtilities::IsAutoDice() {
    return engine::Preferences::GetInt(kAutoDiceKey, 1) == 0;
}

void GameUtilities::SetIsAutoDice(bool isOn) {
    engine::Preferences::SetInt(kAutoDiceKey, isOn ? 0 : 1);
    // At once, as the sound and vibration switches are: a crash in the match must not forget the choice.
    engine::Preferences::Save();
}

std::vector<int> GameUtilities::GetOpponentCorners(int playerCount, int localPlayerSeatId) {
    if (playerCount == 2) {
        return {2};
    }
    std::vector<int> corners;
    if (playerCount != 3 && playerCount != kSeatCount) {
        QzDebug::LogException(Format("Please send Valid player Count : {0}", playerCount));
        return corners;
    }
    for (int seatId = 0; seatId < playerCount; ++seatId) {
        if (seatId != localPlayerSeatId) {
            corners.push_back((seatId - localPlayerSeatId + kSeatCount) % kSeatCount);
        }
    }
    return corners;
}

}  // namespace KestwoldGames::Rura
