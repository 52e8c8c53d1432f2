/*
 * Builds the table of an enumeration's named values from compiler signatures, which must come in
 * ascending order of value, starting at kLowestEnumValue.
 */
#include "engine/core/Enum.h"

namespace engine::detail {

EnumTable ReadEnumTable(const std::array<const char*, kEnumValueCount>& signatures) {
    EnumTable table;
    long long value = kLowestEnumValue;
    for (const char* signature : signatures) {
        if (const std::string_view name = NameInSignature(signature); !name.empty()) {
            table.entries[table.count++] = {name, value};
        }
        // Nameless values are counted too, or later names would get wrong numbers.
        ++value;
    }
    return table;
}

}  // namespace engine::detail
