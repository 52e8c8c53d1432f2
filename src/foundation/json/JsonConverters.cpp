/*
 * Converts enumerations, colours and dates for record members that ask for one of these
 * converters. Enumerations and colours that cannot be read are only logged, so the rest of the
 * record is still read, while a date that does not fit raises JsonError and stops the read.
 */
#include "foundation/json/JsonConverters.h"

#include "foundation/Errors.h"
#include "foundation/QzDebug.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {

// A text that is wholly an integer goes out as a number: "7" becomes 7, while "Red" stays "Red".
JsonValue QVStringEnumConverter::NameOrNumber(const std::string& text) {
    const auto number = Strings::TryParse<std::int64_t>(text);
    return number ? JsonValue(*number) : JsonValue(text);
}

void QVStringEnumConverter::Report(const std::type_info& type, const JsonValue& json) {
    engine::Log::Info(Format("Failed to parse enum of type {0} : {1}", engine::ShortTypeName(type),
                             json.Dump() + " is not a member."));
}

JsonValue QVColorConverter::Write(const engine::Color& color) const {
    // Alpha is not written: red 255, green 128, blue 0 gives FF8000 at any opacity.
    const auto bytes = engine::Color32::From(color);
    return Format("{0:X2}{1:X2}{2:X2}", bytes.r, bytes.g, bytes.b);
}

void QVColorConverter::Read(const JsonValue& json, engine::Color& color) const {
    if (const auto parsed = engine::Color::Parse('#' + json.ToString())) {
        color = *parsed;
    } else {
        QzDebug::LogError(
            Format("Failed to parse color {0} : {1}", "Color", json.Dump() + " is not a colour."));
    }
}

void DateFormatConverter::Read(const JsonValue& json, DateTime& date) const {
    try {
        // JsonRecord::Visit adds the member's path only to a JsonError, hence the translation
        // below.
        date = DateTime::ParseExact(json.AsString(), mFormat);
    } catch (const FormatError& error) {
        throw JsonError(error.what());
    }
}

}  // namespace QuivaneGames
