/*
 * Maps a message to a JSON object with the members "type" and "data".
 */
#include "net/host/FlutterMessage.h"

#include "foundation/json/JsonRecord.h"

namespace QuivaneGames::FlutterWidget {

void FlutterMessage::DescribeJson(JsonRecord& json) {
    json.Member("type", type).Member("data", data);
}

}  // namespace QuivaneGames::FlutterWidget
