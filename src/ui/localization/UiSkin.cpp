/*
 * Looks up a named skin in a shared settings asset and copies its look onto a button image and a
 * label. UiSkinHandler::ApplySkin asks UiSkinData::GetSkin for the skin, then styles its own
 * object's image and button, and after that the label. The asset is loaded on first use and kept
 * in mInstance.
 */
#include "ui/localization/UiSkin.h"

#include "engine/assets/BuiltInResources.h"
#include "engine/canvas/Image.h"
#include "engine/controls/Button.h"
#include "engine/text/Font.h"

namespace QuivaneGames::UI {

void Skin::Describe(engine::Type<Skin>& type) {
    type.Field("_Name", &Skin::_Name)
        .Field("_ButtonSprite", &Skin::_ButtonSprite)
        .Field("_SpriteState", &Skin::_SpriteState)
        .Field("_ImageColor", &Skin::_ImageColor)
        .Field("_ColorBlock", &Skin::_ColorBlock)
        .Field("_TextColor", &Skin::_TextColor)
        .Field("_Font", &Skin::_Font)
        .Field("_FontStyle", &Skin::_FontStyle)
        .Field("_FontSize", &Skin::_FontSize);
}

void UiSkinData::Describe(engine::Type<UiSkinData>& type) {
    type.Field("_Skins", &UiSkinData::_Skins);
}

engine::Ref<UiSkinData> UiSkinData::pInstance() {
    // Loaded on demand; after a failed load mInstance is still null, so the next call tries again.
    if (!mInstance) {
        mInstance = engine::BuiltInResources::Load<UiSkinData>("UiSkinData");
    }
    return mInstance;
}

const Skin* UiSkinData::GetSkin(const std::string& skinName) {
    if (pInstance()) {
        const auto found = std::ranges::find(mInstance->_Skins, skinName, &Skin::_Name);
        if (found != mInstance->_Skins.end()) {
            // Points into _Skins, so it is valid only while that vector is unchanged. Of several
            // skins with the same name the first one wins.
            return &*found;
        }
    }
    engine::Log::Error("Could not find skin " + skinName);
    return nullptr;
}

void UiSkinHandler::Describe(engine::Type<UiSkinHandler>& type) {
    type.Extends<engine::Component>()
        .Field("_SkinName", &UiSkinHandler::_SkinName)
        .Field("_OverrideFont", &UiSkinHandler::_OverrideFont)
        .Field("_OverrideFontColor", &UiSkinHandler::_OverrideFontColor)
        .Field("_OverrideFontSize", &UiSkinHandler::_OverrideFontSize)
        .Field("_OverrideFontStyle", &UiSkinHandler::_OverrideFontStyle)
        .Method("ApplySkin", &UiSkinHandler::ApplySkin);
}

void UiSkinHandler::ApplySkin() {
    // An empty name means no skin and logs nothing, unlike an unknown one.
    const Skin* skin = _SkinName.empty() ? nullptr : UiSkinData::GetSkin(_SkinName);
    if (skin == nullptr) {
        return;
    }
    ApplyToButton(*skin);
    if (const auto label = GetComponentInChildren<engine::Text>()) {
        ApplyToLabel(*skin, *label);
    }
}

void UiSkinHandler::ApplyToButton(const Skin& skin) {
    const auto image = GetComponent<engine::Image>();
    // Without an image the button is left alone as well, but ApplySkin still goes on to the label.
    if (!image) {
        return;
    }
    const auto button = GetComponent<engine::Button>();
    image->SetSprite(skin._ButtonSprite);
    // _ImageColor counts only for an image without a button; with one the image is set to white.
    image->SetColor(button ? engine::Color::kWhite : skin._ImageColor);
    if (button && button->GetTransition() == engine::Transition::SpriteSwap) {
        button->SetTargetGraphic(image);
        button->SetSprites(skin._SpriteState);
    } else if (button && button->GetTransition() == engine::Transition::Tint) {
        button->SetColors(skin._ColorBlock);
    }
}

void UiSkinHandler::ApplyToLabel(const Skin& skin, engine::Text& label) const {
    if (!_OverrideFontColor) {
        label.SetColor(skin._TextColor);
    }
    // A skin without a font leaves the label's own in place, even when the font is not overridden.
    if (!_OverrideFont && skin._Font) {
        label.SetFont(skin._Font);
    }
    if (!_OverrideFontStyle) {
        label.SetStyle(skin._FontStyle);
    }
    if (!_OverrideFontSize) {
        label.SetFontSize(static_cast<float>(skin._FontSize));
    }
}

}  // namespace QuivaneGames::UI
