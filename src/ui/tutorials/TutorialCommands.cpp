/*
 * Commands that load a template through ResourceManager and instantiate it when the load
 * completes. CmdInitTutorialManager hands itself over as the receiver, so it stays in use until
 * OnLoaded calls Release. CmdInstantiateUI finishes at once and leaves the answer to a lambda that
 * owns copies of what it needs.
 */
#include "ui/tutorials/TutorialCommands.h"

#include "content/ResourceManager.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "ui/overlays/UiLoadingCursor.h"
#include "ui/tutorials/TutorialManager.h"

namespace QuivaneGames::Tutorials {

void CmdInitTutorialManager::Execute() {
    // Start-up loads the first scene right after this, which would otherwise cancel the load.
    ResourceManager::LoadById("tutorialMgr", {this, &CmdInitTutorialManager::OnLoaded}, ResourceType::Object,
                              {},
                              /*loadDependency=*/true, /*dontDestroyOnLoad=*/true);
}

void CmdInitTutorialManager::OnLoaded(ResourceEvent event, const std::string& path,
                                      const ResourceObject& loaded, const std::any& /*userData*/) {
    // Progress events may precede the final one; returning here keeps Release for the end of the
    // load.
    if (event == ResourceEvent::PROGRESS) {
        return;
    }
    if (event == ResourceEvent::ERROR) {
        QzDebug::LogError("Failed to load asset : " + path);
    } else if (const auto manager =
                   Utilities::Instantiate<TutorialManager>(loaded.object, "PfUiTutorialManager", nullptr)) {
        engine::Scene::KeepAcrossScenes(manager->Owner());
    }
    Release();
}

void CmdInstantiateUI::Execute() {
    const auto onEvent = [path = *mAssetPath, showsCursor = *mShowLoadingGear](
                             ResourceEvent event, const std::string& /*path*/, const ResourceObject& loaded,
                             const std::any& /*userData*/) {
        if (event == ResourceEvent::PROGRESS) {
            return;
        }
        // The cursor goes away on an error as well as on completion, so a failed load does not
        // leave it on screen.
        if (showsCursor) {
            UiLoadingCursor::Show(false);
        }
        if (event == ResourceEvent::COMPLETE) {
            const std::string name = ResourceManager::SplitAssetName(path).second;
            if (const auto screen = Utilities::Instantiate<UiBase>(loaded.object, name, nullptr)) {
                screen->Show();
            }
        }
    };
    // Comes before Load, so that an answer given within that call would still hide the cursor
    // after it was shown.
    if (*mShowLoadingGear) {
        UiLoadingCursor::Show(true);
    }
    // Without a receiver: a released command may be gone by the time the answer comes.
    ResourceManager::Load(*mAssetPath, {engine::kNoReceiver, onEvent}, ResourceType::Object);
    Command::Execute();
}

}  // namespace QuivaneGames::Tutorials
