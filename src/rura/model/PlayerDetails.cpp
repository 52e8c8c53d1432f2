#include "rura/model/PlayerDetails.h"

#include "foundation/json/JsonRecord.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/text/Strings.h"

namespace KestwoldGames::Rura {
namespace {

/// A row of the results, the widest box that shows a name, holds about 45 narrow letters at its smallest.
constexpr int kLongestKeptName = 64;

/// The bytes of a control character at the start of `text`, of C0 or C1; 0 when it starts with none.
std::size_t ControlAt(std::string_view text) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    if (byte(0) < 0x20 || byte(0) == 0x7F) {
        return 1;
    }
    return byte(0) == 0xC2 && text.size() > 1 && byte(1) >= 0x80 && byte(1) <= 0x9F ? 2 : 0;
}

/// A name is one line: a line break would show only what comes before it, and other controls nothing
/// readable. Each run of them stands for a blank.
std::string OnOneLine(std::string_view text) {
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t run = 0;
        while (at + run < text.size() && ControlAt(text.substr(at + run)) > 0) {
            run += ControlAt(text.substr(at + run));
        }
        if (run > 0) {
            line += ' ';
            at += run;
        } else {
            line += text[at++];
        }
    }
    return Strings::Trim(line);
}

}  // namespace

std::string KeptName(std::string_view name) {
    return OnOneLine(StringExtensions::Ellipsis(name, kLongestKeptName));
}

void RuramanData::DescribeJson(JsonRecord& json) {
    json.Member("id", id).Member("currentPosition", currentPosition).Member("completedPath", completedPath);
}

void RuramenPosition::DescribeJson(JsonRecord& json) {
    json.Member("id", id).Member("fromPosition", fromPosition).Member("toPosition", toPosition);
}

void PlayerDetails::DescribeJson(JsonRecord& json) {
    json.Member("playerId", id)
        .Member("seatNo", seatNo)
        .Member("playerName", name)
        .Member("score", totalScore)
        .Member("avatarId", avatarId)
        .Member("ruramen", ruramen)
        .Member("currentTurnIndexInDiceArr", currentTurnIndexInDiceArr)
        .Member("diceArr", numberArray)
        .Member("scoreChange", scoreChange)
        .Member("missedTurnCount", missedTurnCount)
        .Member("isGameEnded", isGameEnded)
        .Member("isManualGameQuit", isManualGameQuit)
        .Member("remainingExtraBonusInSec", remainingExtraBonusInSec);
    if (json.IsReading()) {
        name = KeptName(name);
    }
}

}  // namespace KestwoldGames::Rura
