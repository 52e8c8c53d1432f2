#pragma once

#include "ui/core/UiMenu.h"

namespace QuivaneGames {

namespace UI {
class UiToggleItem;
}

/// A screen with one toggle for each area of the logging gate.
class UiDebugMask : public UiMenu {
public:
    static void Describe(engine::Type<UiDebugMask>& type);

    /// Switches every area off, also for later runs.
    void OnClickClear();
    /// Keeps the areas for later runs.
    void OnClickSave();

protected:
    void OnStart() override;

private:
    void OnToggle(const engine::Ref<UiToggleItem>& item);
};

}  // namespace QuivaneGames
