#pragma once

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "ui/localization/Language.h"

namespace QuivaneGames::UI {

struct FontAsset {
    static void Describe(engine::Type<FontAsset>& type);

    std::string _Name;
    Language _Language = Language::None;
    engine::Ref<engine::Font> _Font;
};

/// The built-in settings that say which font each language is shown in.
class FontManager : public engine::Asset {
public:
    static void Describe(engine::Type<FontManager>& type);

    // Both log what is missing and then give nothing.

    static engine::Ref<FontManager> Instance();
    static engine::Ref<engine::Font> GetFont(Language language);

    std::vector<FontAsset> _Fonts;

private:
    static inline engine::Ref<FontManager> mInstance;
};

}  // namespace QuivaneGames::UI
