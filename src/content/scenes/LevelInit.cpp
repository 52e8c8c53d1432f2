#include "content/scenes/LevelInit.h"

#include <ostream>

#include "content/ResourceManager.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames {
namespace {

/// One that has been destroyed can never become ready, so it is not waited for.
bool IsPending(const engine::Ref<WaitList>& entry) {
    return entry && !entry->IsReady();
}

}  // namespace

void WaitList::Describe(engine::Type<WaitList>& type) {
    type.Extends<BaseBehaviour>().Field("_IsReady", &WaitList::_IsReady);
}

void LevelInit::Describe(engine::Type<LevelInit>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_WaitList", &LevelInit::_WaitList)
        .Field("_PreLoadBundles", &LevelInit::_PreLoadBundles)
        .Field("OnLevelReadyReceivers", &LevelInit::OnLevelReadyReceivers);
}

void LevelInit::OnCreate() {
    BaseBehaviour::OnCreate();
    std::erase_if(_WaitList, std::logical_not());
    SetState(State::PreLoadingBundles);
}

void LevelInit::SetState(State state) {
    mState = state;
    QZ_LOG(Resources, "LevelInit State : {0}", state);
    if (state == State::PreLoadingBundles) {
        LoadNextBundle();
    } else if (state == State::WaitList && _WaitList.empty()) {
        SetState(State::Complete);
    } else if (state >= State::Complete) {
        HandOver();
    }
}

void LevelInit::LoadNextBundle() {
    if (mBundleIndex < _PreLoadBundles.size()) {
        ResourceManager::Load(_PreLoadBundles[mBundleIndex], {this, &LevelInit::OnBundleLoaded},
                              ResourceType::AssetBundle);
    } else {
        SetState(State::WaitList);
    }
}

void LevelInit::OnBundleLoaded(ResourceEvent event, const std::string& /*path*/,
                               const ResourceObject& /*loaded*/, const std::any& /*userData*/) {
    if (event != ResourceEvent::PROGRESS) {
        ++mBundleIndex;
        LoadNextBundle();
    }
}

void LevelInit::OnUpdate() {
    if (mState == State::WaitList && std::ranges::none_of(_WaitList, IsPending)) {
        SetState(State::Complete);
    }
}

void LevelInit::HandOver() {
    if (const auto screen = ResourceManager::pUiLoadingScreen()) {
        screen->_OnLoadingComplete.Add({this, &LevelInit::OnLoadingScreenDestroyed});
        ResourceManager::DestroyLoadingScreen();
    } else {
        OnLoadingScreenDestroyed();
    }
}

void LevelInit::OnLoadingScreenDestroyed() {
    const std::string scene = ResourceManager::pCurrentScene();
    mSigSceneReady->Dispatch(scene);
    for (const auto& receiver : OnLevelReadyReceivers) {
        if (receiver) {
            receiver->Send("OnLevelReady", scene, engine::Reach::Self, engine::Receiver::Optional);
        }
    }
    Owner()->SetActive(false);
}

void LevelInit::OnDestroy() {
    BaseBehaviour::OnDestroy();
    if (const auto screen = ResourceManager::pUiLoadingScreen()) {
        screen->_OnLoadingComplete.Remove({this, &LevelInit::OnLoadingScreenDestroyed});
    }
}

void LevelInit::Dump(std::ostream& writer) const {
    writer << "Level Init State : " << ToText(mState) << "\n Wait List : \n"
           << (_WaitList.empty() ? "Wait list empty" : "");
    for (const auto& entry : _WaitList) {
        if (IsPending(entry)) {
            writer << entry->Name() << '\n';
        }
    }
    writer << '\n';
}

}  // namespace QuivaneGames
