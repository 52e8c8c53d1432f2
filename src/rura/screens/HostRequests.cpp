/*
 * Builds the messages that ask the host for another game or for its problem form; each goes
 * through one helper that packs a name and a single meta entry into JSON.
 */
#include "rura/screens/HostRequests.h"

#include "foundation/ExtensionMethods.h"
#include "net/host/HostRecords.h"

namespace KestwoldGames::Rura {

namespace {

FlutterMessage Request(const char* type, const char* name, const char* key, std::int64_t value) {
    FlutterUIMeta request;
    request.name = name;
    // The number travels as decimal text, so match 42 goes out under "game_id" as "42".
    request.meta[key] = std::to_string(value);
    return {type, ExtensionMethods::ToJson(request)};
}

}  // namespace

FlutterMessage PlayAgainRequest(GameType gameType) {
    return Request(FlutterMessageType::PlayAgain, "PlayAgain", "gameType", static_cast<int>(gameType));
}

FlutterMessage ReportProblemRequest(std::int64_t matchId) {
    return Request(FlutterMessageType::ShowReportProblem, "RAP", "game_id", matchId);
}

}  // namespace KestwoldGames::Rura
