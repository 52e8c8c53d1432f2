#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// Keeps all widgets from taking a click while an earlier one is still on its way.
class GuiManager : public engine::Component {
public:
    static engine::Ref<GuiManager> pInstance() { return mInstance; }
    /// Makes the manager when there is none.
    static bool pBlockClickEvents();
    static void SetBlockClickEvents(bool block);
    /// Blocks clicks for `delay` seconds of real time; false when they are blocked already.
    static bool TryBlockClicks(float delay);

    engine::Routine WaitAndEnable(float delay);

protected:
    void OnCreate() override { mInstance = this; }

private:
    static inline engine::Ref<GuiManager> mInstance;

    bool mBlockClickEvents = false;
};

}  // namespace QuivaneGames::UI
