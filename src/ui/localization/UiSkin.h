#pragma once

#include <string>
#include <vector>

#include "engine/controls/Control.h"
#include "engine/text/Text.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// A named look for a button and its label.
struct Skin {
    static void Describe(engine::Type<Skin>& type);

    std::string _Name = "Default";
    engine::Ref<engine::Sprite> _ButtonSprite;
    engine::StateSprites _SpriteState;
    engine::Color _ImageColor;
    engine::StateColors _ColorBlock;
    engine::Color _TextColor;
    engine::Ref<engine::Font> _Font;
    engine::FontStyle _FontStyle;
    int _FontSize = 14;
};

/// The built-in settings that hold the skins.
class UiSkinData : public engine::Asset {
public:
    static void Describe(engine::Type<UiSkinData>& type);

    static engine::Ref<UiSkinData> pInstance();
    /// Null, with an error logged, when no skin has exactly that name.
    static const Skin* GetSkin(const std::string& skinName);

    std::vector<Skin> _Skins;

private:
    static inline engine::Ref<UiSkinData> mInstance;
};

/// Puts a skin on its object's image and button, and on the first label at or below it, when it wakes.
class UiSkinHandler : public engine::Component {
public:
    static void Describe(engine::Type<UiSkinHandler>& type);

    // All three apply the skin that `_SkinName` names.

    void ApplySkin();
    void SetSkin() { ApplySkin(); }
    void SetSkin(const std::string& /*skinName*/) { ApplySkin(); }

    std::string _SkinName = "Default";
    // Each keeps the label's own value.
    bool _OverrideFont = false;
    bool _OverrideFontColor = false;
    bool _OverrideFontSize = false;
    bool _OverrideFontStyle = false;

protected:
    void OnCreate() override { ApplySkin(); }

private:
    void ApplyToButton(const Skin& skin);
    void ApplyToLabel(const Skin& skin, engine::Text& label) const;
};

}  // namespace QuivaneGames::UI
