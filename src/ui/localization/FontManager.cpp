/*
 * Looks up the font for a language in an asset that is loaded on first use and then kept in
 * mInstance. GetFont goes through Instance itself, so callers need no setup.
 */
#include "ui/localization/FontManager.h"

#include "engine/assets/BuiltInResources.h"
#include "engine/core/Type.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::UI {

void FontAsset::Describe(engine::Type<FontAsset>& type) {
    type.Field("_Name", &FontAsset::_Name)
        .Field("_Language", &FontAsset::_Language)
        .Field("_Font", &FontAsset::_Font);
}

void FontManager::Describe(engine::Type<FontManager>& type) {
    type.Field("_Fonts", &FontManager::_Fonts);
}

engine::Ref<FontManager> FontManager::Instance() {
    // A failed load leaves mInstance null, so the next call loads and logs again.
    if (!mInstance) {
        mInstance = engine::BuiltInResources::Load<FontManager>("FontManager");
    }
    if (!mInstance) {
        QzDebug::LogException("Could not find FontManager asset under Resources folder");
    }
    return mInstance;
}

engine::Ref<engine::Font> FontManager::GetFont(Language language) {
    if (!Instance()) {
        return nullptr;
    }
    // The first entry for a language wins; a second one for it is never used.
    const auto found = std::ranges::find(mInstance->_Fonts, language, &FontAsset::_Language);
    if (found == mInstance->_Fonts.end()) {
        QzDebug::LogException(Format("Could not find {0} in FontManager asset", language));
        return nullptr;
    }
    return found->_Font;
}

}  // namespace QuivaneGames::UI
