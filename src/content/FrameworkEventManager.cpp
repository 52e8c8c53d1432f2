/*
 * Passes milestone names from a static call to a signal through the one component that is kept,
 * and has a command that sends such a name to the host.
 */
#include "content/FrameworkEventManager.h"

namespace QuivaneGames {

void FrameworkEventManager::LogEvent(const std::string& eventName) {
    if (mInstance && mInstance->mSigSendFrameworkEvent) {
        mInstance->mSigSendFrameworkEvent->Dispatch(eventName);
    }
}

void FrameworkEventManager::OnCreate() {
    if (mInstance) {
        // A later copy takes its whole object with it, before any base set-up has run.
        engine::Destroy(Owner());
        return;
    }
    BaseBehaviour::OnCreate();
    mInstance = this;
    engine::Scene::KeepAcrossScenes(Owner());
}

void CmdSendFrameworkEvent::Execute() {
    mSigSendMessageToFlutter->Dispatch({KestwoldGames::FlutterMessageType::FrameworkEvent, *mEvent});
    Command::Execute();
}

}  // namespace QuivaneGames
