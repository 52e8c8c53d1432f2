#include "diagnostics/tools/UiDebugMask.h"

#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ConfigKeys.h"
#include "ui/widgets/UiToggleItem.h"

namespace QuivaneGames {

using engine::Preferences;

void UiDebugMask::Describe(engine::Type<UiDebugMask>& type) {
    type.Extends<UiMenu>()
        .Method("OnClickClear", &UiDebugMask::OnClickClear)
        .Method("OnClickSave", &UiDebugMask::OnClickSave);
}

void UiDebugMask::OnStart() {
    UiMenu::OnStart();
    for (const engine::EnumEntry& entry : engine::EnumEntries<QzDebug::Mask>()) {
        const auto area = static_cast<QzDebug::Mask>(entry.value);
        const auto item = AddWidget<UiToggleItem>(std::string(entry.name));
        item->_UserData = area;
        item->SetIsOn(SharesFlag(area, QzDebug::pMask()));
        item->_OnToggleClick2.Add({this, &UiDebugMask::OnToggle});
    }
}

void UiDebugMask::OnToggle(const engine::Ref<UiToggleItem>& item) {
    const auto area = std::any_cast<QzDebug::Mask>(item->_UserData);
    if (item->isOn()) {
        QzDebug::AddMask(area);
    } else {
        QzDebug::RemoveMask(area);
    }
    engine::Log::Info(ToText(QzDebug::pMask()));
}

void UiDebugMask::OnClickClear() {
    QzDebug::ClearMask();
    for (const auto& item : GetChildren<UiToggleItem>(false)) {
        item->SetIsOn(false);
    }
    Preferences::DeleteKey(GameConfig::Mask);
    Preferences::Save();
}

void UiDebugMask::OnClickSave() {
    Preferences::SetString(GameConfig::Mask, ToText(QzDebug::pMask()));
    Preferences::Save();
}

}  // namespace QuivaneGames
