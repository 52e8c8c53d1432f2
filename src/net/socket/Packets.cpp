/*
 * Maps the message records to JSON and reads the envelope of a received text. `Envelope::Read`
 * turns malformed JSON into a missing packet with a reason instead of letting the error out.
 */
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
        // Derived from `error`, so it is written but not read back: an error with the code "E1"
        // gives true, one with an empty code false.
        bool hasError = HasError();
        json.Member("HasError", hasError);
    }
}

Envelope Envelope::Read(std::string_view text) {
    Envelope envelope;
    // Blank text and a JSON `null` leave both `packet` and `failure` empty; only a `JsonError`
    // supplies a reason.
    if (Strings::IsBlank(text)) {
        return envelope;
    }
    try {
        const JsonValue document = JsonValue::Parse(text);
        if (!document.IsNull()) {
            JsonConverter::Read(document, envelope.packet.emplace());
        }
    } catch (const JsonError& error) {
        // `emplace` creates the packet before it is filled, so an error midway would otherwise
        // leave a half-read one that looks valid.
        envelope.packet.reset();
        envelope.failure = error.what();
    }
    return envelope;
}

}  // namespace QuivaneGames::Socket
