#include "net/socket/Packets.h"

#include "foundation/json/JsonConverters.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames::Socket {

void PacketBase::DescribeJson(JsonRecord& json) {
    json.Member("type", type);
}

void MetaData::DescribeJson(JsonRecord& json) {
    json.Member("ts", ts);
}

void PacketError::DescribeJson(JsonRecord& json) {
    json.Member("code", code).Member("msg", msg);
}

void SM_PacketBase::DescribeJson(JsonRecord& json) {
    PacketBase::DescribeJson(json);
    json.Member("success", success)
        .Member("seqid", sequenceId)
        .Member("error", error)
        .Member("meta", meta)
        .Member("socketId", socketId)
        .Member("table_id", tableId);
    if (!json.IsReading()) {
        bool hasError = HasError();
        json.Member("HasError", hasError);
    }
}

std::optional<SM_PacketBase> ReadEnvelope(std::string_view text, std::string& failure) {
    if (Strings::IsBlank(text)) {
        return std::nullopt;
    }
    try {
        const JsonValue document = JsonValue::Parse(text);
        if (!document.IsNull()) {
            SM_PacketBase packet;
            JsonConverter::Read(document, packet);
            return packet;
        }
    } catch (const JsonError& error) {
        failure = error.what();
    }
    return std::nullopt;
}

}  // namespace QuivaneGames::Socket
