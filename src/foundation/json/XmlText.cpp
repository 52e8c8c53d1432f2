/*
 * Writes a JSON value as an XML tree and reads such a tree back. Each value becomes one element,
 * and a "kind" attribute marks what the content alone cannot tell: lists, nulls and empty objects.
 * Other scalars are stored as bare text, so numbers and booleans come back as texts and rely on
 * JsonValue's conversions.
 */
#include "foundation/json/XmlText.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <sstream>

#include "foundation/Errors.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {
namespace {

// Narrower than XML's own rule: a hyphen or a dot is refused too, and such names travel in an
// attribute.
bool IsXmlName(std::string_view name) {
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.front())) == 0 &&
           std::ranges::all_of(name,
                               [](unsigned char byte) { return std::isalnum(byte) != 0 || byte == '_'; });
}

void AppendElement(pugi::xml_node parent, const std::string& name, const JsonValue& value) {
    // The name "1st" cannot be a tag, so it is written as an entry element with the key "1st".
    pugi::xml_node element = parent.append_child(IsXmlName(name) ? name.c_str() : "entry");
    if (!IsXmlName(name)) {
        element.append_attribute("key") = name.c_str();
    }
    if (value.IsArray()) {
        element.append_attribute("kind") = "list";
        for (const JsonValue& item : value.AsArray()) {
            AppendElement(element, "item", item);
        }
    } else if (value.IsObject() && !value.AsObject().empty()) {
        for (const JsonMember& member : value.AsObject()) {
            AppendElement(element, member.name, member.value);
        }
    } else if (value.IsObject() || value.IsNull()) {
        // Without a mark, both would read back as the empty text, which is itself written as an
        // element with neither kind nor content.
        element.append_attribute("kind") = value.IsNull() ? "null" : "empty";
    } else {
        element.text() = value.ToString().c_str();
    }
}

JsonValue ReadElement(pugi::xml_node element, int depth) {
    // The root has depth 0. The limit bounds the recursion, since the XML parser does not apply
    // JsonValue's own.
    if (depth > JsonValue::kMaxDepth) {
        throw FormatError("The XML is nested too deeply.");
    }
    const std::string_view kind = element.attribute("kind").as_string();
    JsonValue::Array items;
    JsonValue::Object members;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element && kind == "list") {
            items.push_back(ReadElement(child, depth + 1));
        } else if (child.type() == pugi::node_element) {
            members.push_back(
                {child.attribute("key").as_string(child.name()), ReadElement(child, depth + 1)});
        }
    }
    if (kind == "list") {
        return items;
    }
    // An object with members carries no mark and is known by its child elements.
    if (kind == "empty" || !members.empty()) {
        return members;
    }
    return kind == "null" ? JsonValue() : JsonValue(element.text().as_string());
}

}  // namespace

std::string XmlText::Write(const JsonValue& value, std::string_view rootName, std::string_view encoding) {
    pugi::xml_document document;
    AppendElement(document, std::string(rootName), value);
    std::ostringstream text;
    text << Format("<?xml version=\"1.0\" encoding=\"{0}\"?>\n", encoding);
    // The declaration was written by hand above, so the library must not add a second one.
    document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

JsonValue XmlText::Read(std::string_view text, std::string_view rootName) {
    pugi::xml_document document;
    const auto result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!result) {
        throw FormatError(Concat("The XML is malformed: ", result.description()));
    }
    const pugi::xml_node root = document.document_element();
    // A root name that is no XML name was written as a key, so the key is compared first here too.
    if (root.attribute("key").as_string(root.name()) != rootName) {
        throw FormatError(Format("The XML holds <{0}> where <{1}> was expected.", root.name(), rootName));
    }
    return ReadElement(root, 0);
}

}  // namespace QuivaneGames
