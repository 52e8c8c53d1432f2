/*
 * Keeps one `UiAnim`, cloned from a template, as a store of settings that other entries look up or
 * copy. `Init` fills it, and until then lookups return null without a report. The clone survives
 * scene changes, so pointers to its entries stay good while its list is left unchanged.
 */
#include "ui/anim/UiAnimLibrary.h"

#include <algorithm>

#include "content/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "foundation/QzDebug.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames::UI {

void UiAnimLibrary::Init() {
    // The flag is set before loading, so a failed load is not tried again.
    if (!std::exchange(mInitialized, true)) {
        mAnims = Load();
    }
}

engine::Ref<UiAnim> UiAnimLibrary::Load() {
    const auto original = ResourceManager::LoadFromResources<engine::SceneObject>("AnimLib");
    if (!original) {
        QzDebug::LogError("Anim3DLibrary:: Could not find AnimLib under Resources");
        return nullptr;
    }
    const auto library = engine::Clone(original);
    engine::Scene::KeepAcrossScenes(library);
    const auto player = library->GetComponent<UiAnim>();
    if (!player) {
        QzDebug::LogError("Anim3DLibrary:: Could not find Anim3D component under " + library->Name());
    }
    return player;
}

std::vector<std::string> UiAnimLibrary::pAnimNames() {
    std::vector<std::string> names;
    if (mAnims) {
        std::ranges::transform(mAnims->_Anims, std::back_inserter(names), &UiAnimBase::_Name);
    }
    std::ranges::sort(names);
    // Inserted after sorting, to keep the two fixed choices on top.
    names.insert(names.begin(), {"Load", "None"});
    return names;
}

// The first match wins if names differ in letter case alone.
const UiAnimBase* UiAnimLibrary::GetAnim(const std::string& name) {
    if (!mAnims) {
        return nullptr;
    }
    for (const UiAnimBase& entry : mAnims->_Anims) {
        if (Strings::EqualsIgnoreCase(entry._Name, name)) {
            return &entry;
        }
    }
    QzDebug::LogException("Could not find \"" + name + "\" in Anim Library");
    return nullptr;
}

// Without a match `entry` stays as it was. `_StartInActive`, `_Reference` and `_Debug` are not
// copied either. Call it before the entry's `Init`, which works out the length and finds the
// colour targets from these tracks.
UiAnimBase& UiAnimLibrary::GetAnim(const std::string& name, UiAnimBase& entry) {
    if (const UiAnimBase* shared = GetAnim(name)) {
        entry._Mode = shared->_Mode;
        // Takes over the library's spelling, which counts where a player wants the exact name.
        entry._Name = shared->_Name;
        entry._IgnoreTimeScale = shared->_IgnoreTimeScale;
        entry._SnapToStart = shared->_SnapToStart;
        entry._Category = shared->_Category;
        entry._Delay = shared->_Delay;
        entry._TimeMultiplier = shared->_TimeMultiplier;
        entry._DestroyOnComplete = shared->_DestroyOnComplete;
        entry._TriggerEventOverride = shared->_TriggerEventOverride;
        entry._PositionData = shared->_PositionData;
        entry._RotationData = shared->_RotationData;
        entry._ScaleData = shared->_ScaleData;
        entry._ColorData = shared->_ColorData;
    }
    return entry;
}

}  // namespace QuivaneGames::UI
