#include "net/socket/Packets.h"

#include "foundation/json/JsonRecord.h"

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

}  // namespace QuivaneGames::Socket
