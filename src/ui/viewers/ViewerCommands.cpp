/*
 * Opens the two viewers, each from a prefab that loads asynchronously, and fills the new viewer
 * with the request's parameters. Both commands stay in use until their callback has run, and every
 * final outcome ends in Release.
 */
#include "ui/viewers/ViewerCommands.h"

#include "content/ResourceManager.h"
#include "foundation/Utilities.h"
#include "ui/viewers/UiAudioPlayer.h"
#include "ui/viewers/UiZoomAndPan.h"

namespace QuivaneGames {

void CmdShowAudioPlayer::Execute() {
    // Without the signal no callback would ever come, so the command ends here.
    if (!mSigLoadAssetFromBundle) {
        Release();
        return;
    }
    // The address is copied now, so the callback does not depend on the parameter still holding
    // this request.
    const auto onCreated = [this, url = *mUrl](const engine::Ref<engine::SceneObject>& object) {
        if (const auto player = object ? object->GetComponent<UiAudioPlayer>() : nullptr) {
            player->Init(url);
        }
        Release();
    };
    mSigLoadAssetFromBundle->Dispatch("audioplayer/PfUiAudioPlayer", nullptr, true, 0, {this, onCreated});
}

void CmdShowZoomAndPan::Execute() {
    // By value: a second request during the load replaces the parameters.
    const auto onEvent = [this, texture = *mTexture, url = *mUrl](
                             ResourceEvent event, const std::string& /*path*/, const ResourceObject& loaded,
                             const std::any& /*userData*/) {
        // Progress is not an outcome: releasing here would end the command before the prefab
        // arrives.
        if (event == ResourceEvent::PROGRESS) {
            return;
        }
        if (event == ResourceEvent::COMPLETE) {
            if (const auto viewer =
                    Utilities::Instantiate<UiZoomAndPan>(loaded.object, "PfUiZoomAndPan", nullptr)) {
                viewer->_Image->SetTexture(texture);
                viewer->_Url = url;
            }
        }
        Release();
    };
    ResourceManager::Load("zoomandpan/PfUiZoomAndPan", {this, onEvent}, ResourceType::Object);
}

}  // namespace QuivaneGames
