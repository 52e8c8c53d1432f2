#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// An object, made on first use and kept for the whole run, on which static classes run their routines.
class UtBehaviour : public engine::Component {
public:
    using OnAppQuitDelegate = engine::Callback<>;

    /// Runs once.
    static inline OnAppQuitDelegate OnAppQuit;
    static inline engine::Callback<bool> OnAppPauseEvent;

    static engine::Ref<UtBehaviour> Init();
    /// Made again once the object has been destroyed, as it is with the module that made it.
    static engine::Ref<UtBehaviour> pInstance();

    static engine::RoutineHandle RunCoroutine(engine::Routine routine);
    static void Stop(const engine::RoutineHandle& routine);
    static void StopAll();

protected:
    void OnQuit() override;
    void OnPause(bool paused) override;

private:
    static bool HasInstance();

    static inline engine::Ref<UtBehaviour> mInstance;
};

}  // namespace QuivaneGames
