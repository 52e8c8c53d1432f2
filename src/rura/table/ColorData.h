#pragma once

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"
#include "rura/model/GameEnums.h"

namespace KestwoldGames::Rura {

/// The shades of one seat colour.
struct ColorData {
    static void Describe(engine::Type<ColorData>& type);

    HomeBaseType homeBaseType = HomeBaseType::Yellow;
    engine::Ref<engine::Sprite> originalBase;
    engine::Color original;
    engine::Color light;
    engine::Color timerColor;
    engine::Color dark;
};

/// A settings asset: the four seat colours of a board style.
class ColorDataSO : public engine::Asset {
public:
    static void Describe(engine::Type<ColorDataSO>& type);

    /// Null when the table lacks that colour.
    const ColorData* GetColorData(HomeBaseType homeBaseType) const;

private:
    std::vector<ColorData> _ColorData;
};

}  // namespace KestwoldGames::Rura
