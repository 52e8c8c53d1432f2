/*
 * Names the JSON members of the host payloads; the quoted names are the format, whatever the
 * fields are called.
 */
#include "net/host/HostRecords.h"

#include "foundation/json/JsonRecord.h"

namespace KestwoldGames {

void FlutterUIMeta::DescribeJson(JsonRecord& json) {
    json.Member("name", name).Member("meta", meta);
}

void InitMinigame::DescribeJson(JsonRecord& json) {
    json.Member("game", game).Member("preload", preload);
}

void MinigameReady::DescribeJson(JsonRecord& json) {
    json.Member("game", game).Member("scene", scene);
}

}  // namespace KestwoldGames
