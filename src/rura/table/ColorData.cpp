/*
 * Registers the fields of a seat colour's shades, and of the table that holds them, by name, and
 * finds one colour's entry in that table.
 */
#include "rura/table/ColorData.h"

#include <algorithm>

namespace KestwoldGames::Rura {

void ColorData::Describe(engine::Type<ColorData>& type) {
    type.Field("homeBaseType", &ColorData::homeBaseType)
        .Field("originalBase", &ColorData::originalBase)
        .Field("original", &ColorData::original)
        .Field("light", &ColorData::light)
        .Field("timerColor", &ColorData::timerColor)
        .Field("dark", &ColorData::dark);
}

void ColorDataSO::Describe(engine::Type<ColorDataSO>& type) {
    type.Field("_ColorData", &ColorDataSO::_ColorData);
}

const ColorData* ColorDataSO::GetColorData(HomeBaseType homeBaseType) const {
    const auto found = std::find_if(_ColorData.begin(), _ColorData.end(),
                                    [&](const ColorData& data) { return data.homeBaseType == homeBaseType; });
    // The result points into _ColorData itself, so it must not outlive the asset; when two entries
    // share a colour, the first wins.
    return found == _ColorData.end() ? nullptr : &*found;
}

}  // namespace KestwoldGames::Rura
