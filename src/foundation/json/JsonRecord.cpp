/*
 * Runs a record's member table in either direction and converts the plain values the templates
 * leave over. Whether a JsonRecord has a source decides the direction: with one, Visit looks each
 * member up and reads it, without one it collects what each member writes. Nested records create
 * further JsonRecords on the stack, and a JsonError passing out through them gains one path step
 * at each level.
 */
#include "foundation/json/JsonRecord.h"

#include "foundation/Errors.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {
namespace {

/// How many records this thread is writing, one inside the other.
thread_local int tWriteDepth = 0;

// An axis that is missing keeps its value, so {"x": 3} changes x alone, but an axis given as null
// raises, because AsDouble refuses null. The object check comes first since Find would quietly
// return nothing for a number or a list.
void ReadAxis(const JsonValue& vector, std::string_view name, float& axis) {
    vector.RequireObject();
    if (const JsonValue* value = vector.Find(name)) {
        JsonConverter::Read(*value, axis);
    }
}

}  // namespace

JsonRecord::JsonRecord() {
    // The test precedes the increment because no destructor runs for an object whose constructor
    // throws; counting first would leave the depth one too high for the rest of the thread.
    if (tWriteDepth >= JsonValue::kMaxDepth) {
        throw JsonError("The record refers back to itself or is nested too deeply.");
    }
    ++tWriteDepth;
}

JsonRecord::JsonRecord(const JsonValue& source) : mSource(&source) {
    // A null source is accepted: Find then gives nothing for any name, so the record keeps all its
    // values.
    if (!source.IsNull()) {
        source.RequireObject();
    }
}

JsonRecord::~JsonRecord() {
    if (!IsReading()) {
        --tWriteDepth;
    }
}

void JsonRecord::Visit(std::string_view name, void* value, const void* converter, Step step) {
    try {
        if (IsReading()) {
            const JsonValue* member = mSource->Find(name);
            if (member != nullptr && !member->IsNull()) {
                step(nullptr, member, value, converter);
            }
            return;
        }
        JsonValue written;
        step(&written, nullptr, value, converter);
        // Null stands for an absent member, such as an empty optional, and is left out of the
        // object.
        if (!written.IsNull()) {
            mWritten.push_back({std::string(name), std::move(written)});
        }
    } catch (JsonError& error) {
        // The error is caught by reference and rethrown with a bare throw, so the same object
        // travels on with its growing path.
        error.AddMemberToPath(name);
        throw;
    }
}

std::int64_t JsonConverter::ReadInteger(const JsonValue& json, std::int64_t least, std::int64_t most) {
    const std::int64_t number = json.AsInt64();
    // Called for types narrower than 64 bits, so that the caller's cast cannot wrap: 300 read into
    // an unsigned byte raises instead of becoming 44.
    if (number < least || number > most) {
        throw JsonError(Format("The number {0} lies outside {1} to {2}.", number, least, most));
    }
    return number;
}

JsonValue JsonConverter::WriteSpecial(const engine::Vec2& vector) {
    return JsonValue::Object{{"x", vector.x}, {"y", vector.y}};
}

JsonValue JsonConverter::WriteSpecial(const engine::Vec3& vector) {
    return JsonValue::Object{{"x", vector.x}, {"y", vector.y}, {"z", vector.z}};
}

JsonValue JsonConverter::WriteSpecial(const DateTime& date) {
    // The fraction is written only when there are milliseconds; a date on a whole second takes the
    // "s" pattern.
    return date.ToString(date.Millisecond() == 0 ? "s" : "yyyy-MM-ddTHH:mm:ss.fff");
}

void JsonConverter::ReadSpecial(const JsonValue& json, bool& value) {
    value = json.AsBool();
}

void JsonConverter::ReadSpecial(const JsonValue& json, std::int64_t& value) {
    value = json.AsInt64();
}

void JsonConverter::ReadSpecial(const JsonValue& json, std::uint64_t& value) {
    value = json.AsUInt64();
}

void JsonConverter::ReadSpecial(const JsonValue& json, float& value) {
    const double number = json.AsDouble();
    // Converting a double beyond the float range is undefined behaviour, so 1e39 is refused before
    // the cast.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        throw JsonError(Format("The number {0} is too large.", number));
    }
    value = static_cast<float>(number);
}

void JsonConverter::ReadSpecial(const JsonValue& json, double& value) {
    value = json.AsDouble();
}

void JsonConverter::ReadSpecial(const JsonValue& json, std::string& value) {
    // Visit never passes a null member on, but a null inside a list does arrive here and reads as
    // the empty text, where AsString would raise.
    value = json.IsNull() ? std::string() : json.AsString();
}

void JsonConverter::ReadSpecial(const JsonValue& json, JsonValue& value) {
    value = json;
}

void JsonConverter::ReadSpecial(const JsonValue& json, engine::Vec2& value) {
    ReadAxis(json, "x", value.x);
    ReadAxis(json, "y", value.y);
}

void JsonConverter::ReadSpecial(const JsonValue& json, engine::Vec3& value) {
    ReadAxis(json, "x", value.x);
    ReadAxis(json, "y", value.y);
    ReadAxis(json, "z", value.z);
}

void JsonConverter::ReadSpecial(const JsonValue& json, DateTime& value) {
    try {
        value = DateTime::Parse(json.AsString());
    } catch (const FormatError& error) {
        throw JsonError(error.what());
    }
}

}  // namespace QuivaneGames
