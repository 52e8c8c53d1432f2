#pragma once

#include <string>
#include <string_view>

#include "foundation/json/JsonValue.h"

namespace QuivaneGames {

/// The XML form of a record's JSON value. A member is an element of its name (or an <entry key="...">
/// where that is no XML name), and a list is an element with kind="list" that holds <item> elements.
class XmlText {
public:
    /// The encoding is only named in the declaration; the text is UTF-8 like every other.
    static std::string Write(const JsonValue& value, std::string_view rootName, std::string_view encoding);
    /// Scalars come back as texts. Raises FormatError for malformed XML or another root element.
    static JsonValue Read(std::string_view text, std::string_view rootName);
};

}  // namespace QuivaneGames
