/*
 * Replaces a label's text with the one Localization holds for its key, once at Begin, on later
 * enabling and whenever "OnLocalize" arrives. mStarted makes OnEnable wait for Begin.
 */
#include "ui/localization/UILocalize.h"

#include "engine/text/Text.h"
#include "ui/localization/FontManager.h"
#include "ui/localization/Localization.h"

namespace QuivaneGames::UI {

void UILocalize::Describe(engine::Type<UILocalize>& type) {
    type.Extends<engine::Component>()
        .Field("key", &UILocalize::key)
        .Method("OnLocalize", &UILocalize::OnLocalize);
}

void UILocalize::OnLocalize() {
    engine::Text& label = *GetComponent<engine::Text>();
    if (key.empty()) {
        // Must precede SetText: once the label is translated, its original text, which serves as
        // the key, is gone.
        key = label.GetText();
    }
    if (key.empty()) {
        return;
    }
    PrepareLabel(label);
    if (std::string text = Localization::Get(key); !text.empty()) {
        label.SetText(std::move(text));
    }
}

void UILocalize::OnEnable() {
    if (mStarted) {
        OnLocalize();
    }
}

void UILocalize::Begin() {
    mStarted = true;
    OnLocalize();
}

void UILocalizeRLB::PrepareLabel(engine::Text& label) {
    if (const auto font = FontManager::GetFont(Localization::LanguageCode())) {
        label.SetFont(font);
    }
}

}  // namespace QuivaneGames::UI
