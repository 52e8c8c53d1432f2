/*
 * Loads a prefab and places a copy of it in the scene, either from a component's fields or as a
 * command. LoadAsset puts the copy at the top level; CmdLoadAssetFromBundle puts it under a given
 * parent and hands it to a callback. A busy cursor can cover the wait, and whichever event ends
 * the load takes it away.
 */
#include "content/loading/LoadAsset.h"

#include "app/BaseBehaviour.h"
#include "app/BusyCursor.h"
#include "content/ResourceManager.h"
#include "content/loading/AssetConfigData.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::SceneObject;

void ShowCursorIf(bool wanted, bool show) {
    if (wanted) {
        BusyCursor::Show(show);
    }
}

void PlaceAtTop(const Ref<SceneObject>& original) {
    // A null original, as after a failed load, places nothing. The copy keeps its own rotation;
    // only position and scale are reset.
    if (const Ref<SceneObject> copy = original ? engine::Clone(original) : nullptr) {
        copy->GetTransform()->SetLocalPosition(engine::Vec3(0));
        copy->GetTransform()->SetLocalScale(engine::Vec3(1));
    }
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<engine::Transform>& parent,
                             const std::string& url) {
    const Ref<SceneObject> instance = original ? engine::Clone(original, parent) : nullptr;
    if (instance) {
        instance->SetName(ResourceManager::SplitAssetName(url).second);
        if (const auto behaviour = instance->GetComponent<BaseBehaviour>()) {
            // Records the full path, while the object's name gets only the asset part of it.
            behaviour->_AssetBundle = url;
        }
    }
    return instance;
}

}  // namespace

void LoadAsset::Describe(engine::Type<LoadAsset>& type) {
    type.Extends<Component>()
        .Field("_ShowLoadingGear", &LoadAsset::_ShowLoadingGear)
        .Field("_AssetPath", &LoadAsset::_AssetPath)
        .Field("_ResourceType", &LoadAsset::_ResourceType)
        .Method("LoadFromBundle", &LoadAsset::LoadFromBundle)
        .Method("LoadFromResources", &LoadAsset::LoadFromResources);
}

void LoadAsset::LoadFromBundle() {
    ShowCursorIf(_ShowLoadingGear, true);
    // Without a receiver, so that the cursor also goes when this component has been destroyed meanwhile.
    const auto onAssetBundleLoaded = [self = Ref(this), cursor = _ShowLoadingGear](
                                         ResourceEvent event, const auto&, const ResourceObject& loaded,
                                         const auto&) {
        // An error ends the wait as well, so the cursor goes then too. The flag was copied because
        // the component may no longer exist to be asked.
        if (event != ResourceEvent::PROGRESS) {
            ShowCursorIf(cursor, false);
            PlaceAtTop(self ? loaded.As<SceneObject>() : nullptr);
        }
    };
    ResourceManager::Load(_AssetPath, {engine::kNoReceiver, onAssetBundleLoaded}, _ResourceType);
}

void LoadAsset::LoadFromResources() {
    // Gives its result within the call, so it needs no cursor, and _ResourceType plays no part.
    PlaceAtTop(ResourceManager::LoadFromResources<SceneObject>(_AssetPath));
}

void CmdLoadAssetFromBundle::Execute() {
    ShowCursorIf(*mShowLoadingGear, true);
    // Above 0, mAssetPath holds an id: with the default mapping "tutorialMgr" becomes
    // "tutorials/PfUiTutorialManager". AssetConfigData::Init must have run, and an unknown id
    // gives an empty path.
    const std::string path = *mLoadById > 0 ? AssetConfigData::GetAssetName(*mAssetPath) : *mAssetPath;
    // Parent, cursor flag and callback travel with the request, so OnBundleLoaded sees them as
    // they were at this moment.
    ResourceManager::Load(path, {this, &CmdLoadAssetFromBundle::OnBundleLoaded}, ResourceType::Object,
                          AssetBundleData{*mParent, *mShowLoadingGear, *mCallback});
}

void CmdLoadAssetFromBundle::OnBundleLoaded(ResourceEvent event, const std::string& url,
                                            const ResourceObject& loaded, const std::any& userData) {
    if (event == ResourceEvent::PROGRESS) {
        return;
    }
    // Throws std::bad_any_cast for any other type, so Execute must go on passing exactly an
    // AssetBundleData.
    const auto& data = std::any_cast<const AssetBundleData&>(userData);
    ShowCursorIf(data._ShowLoadingGear, false);
    // The callback gets null when the load failed or gave no scene object.
    engine::Guarded([&] { data._Callback(Instantiate(loaded.As<SceneObject>(), data._Parent, url)); });
    // Comes after the callback, which may still use the command's work, and is not reached on
    // progress events.
    Release();
}

}  // namespace QuivaneGames
