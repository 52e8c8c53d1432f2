#pragma once

#include "ui/anim/UiAnim.h"

namespace QuivaneGames::UI {

/// Shared animation settings, from the template "AnimLib". It is empty until `Init` is called.
/// Names are compared in any letter case.
class UiAnimLibrary {
public:
    static void Init();
    /// Clones the template; empty, with an error logged, when there is none.
    static engine::Ref<UiAnim> Load();
    static engine::Ref<UiAnim> pAnims() { return mAnims; }
    /// "Load", "None" and then the sorted names, for a picker.
    static std::vector<std::string> pAnimNames();

    /// A name that a loaded library lacks is reported.
    static const UiAnimBase* GetAnim(const std::string& name);
    static bool Exists(const std::string& name) { return GetAnim(name) != nullptr; }
    /// Copies timing and tracks into `entry`, which keeps its loop count, sound and listeners.
    static UiAnimBase& GetAnim(const std::string& name, UiAnimBase& entry);

private:
    static inline engine::Ref<UiAnim> mAnims;
    static inline bool mInitialized = false;
};

}  // namespace QuivaneGames::UI
