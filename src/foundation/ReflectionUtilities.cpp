/*
 * Filters reflected fields and turns their values into text, working behind the templates that
 * supply a class's field table. Dump and DumpValue recurse through each other: Dump reads a
 * field's value, DumpValue picks the layout by its kind, and a record's writeFields leads back
 * into Dump one level deeper.
 */
#include "foundation/ReflectionUtilities.h"

namespace QuivaneGames {
namespace {

using Kind = ReflectedValue::Kind;

// Ends the recursion, even for a record that points back to itself: depths 0 to 5 are written, and
// depth 6 gives an empty text.
constexpr int kDeepestLevel = 5;

// Every flag of the field must lie in the selection. NonPublic | Instance is 6, so a public
// instance field, 1 | 4 = 5, fails: 5 | 6 is 7.
bool Matches(const ReflectedField& field, FieldSelection selection) {
    const bool needsFlattening = field.isInherited && SharesFlag(field.flags, FieldSelection::Static);
    return (field.flags | selection) == selection &&
           (!needsFlattening || SharesFlag(selection, FieldSelection::Flattened));
}

std::string DumpValue(const ReflectedValue& value, const std::string& name, int depth) {
    switch (value.kind) {
        case Kind::Null:
            return name + " is null\n";
        case Kind::Plain:
            return Format("\n{0}:{1}", name, value.text);
        case Kind::Record:
            return value.writeFields(depth + 1);
        default:
            return ReflectionUtilities::Printable(value, name);
    }
}

}  // namespace

ReflectionUtilities::Fields ReflectionUtilities::SelectAndAddPublic(const Fields& fields,
                                                                    FieldSelection selection) {
    Fields selected;
    // The second pass has no Flattened, so inherited public statics can come only from the first.
    for (const FieldSelection pass :
         {selection, FieldSelection::Public | FieldSelection::Instance | FieldSelection::Static}) {
        std::ranges::copy_if(fields, std::back_inserter(selected),
                             [pass](const ReflectedField& field) { return Matches(field, pass); });
    }
    return selected;
}

std::optional<std::string> ReflectionUtilities::ListValues(const Fields& fields, const void* object) {
    std::string text;
    for (const ReflectedField& field : fields) {
        // Static fields are listed too, and a collection or record shows just its class name.
        text += Format("{0}:{1} \n", field.Name, field.GetValue(object).text);
    }
    return fields.empty() ? std::nullopt : std::optional(text);
}

std::string ReflectionUtilities::Dump(const Fields& fields, const void* object, int depth) {
    std::string text;
    for (const ReflectedField& field : fields) {
        if (depth <= kDeepestLevel && SharesFlag(field.flags, FieldSelection::Instance)) {
            text += DumpValue(field.GetValue(object), field.Name, depth);
        }
    }
    return text;
}

std::string ReflectionUtilities::Printable(const ReflectedValue& value, const std::string& name) {
    const bool isList = value.kind == Kind::List;
    if (!isList && value.kind != Kind::Dictionary) {
        return {};
    }
    std::string text = "\n" + name + (isList ? "\n\t" : "\n");
    for (const auto& [key, item] : value.entries) {
        text += isList ? item + ", " : Format("\t{0}:{1}\n", key, item);
    }
    return text;
}

}  // namespace QuivaneGames
