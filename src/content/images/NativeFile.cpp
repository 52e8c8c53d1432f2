/*
 * Loads a picture through a temporary scene object whose routine polls the request once a frame
 * and then reports the outcome.
 */
#include "content/images/NativeFile.h"

namespace QuivaneGames::AssetLoading {

void NativeFile::Load(const std::string& filePath, LoadCallback callback) {
    const auto loader = engine::SceneObject::Make("NativeFile")->AddComponent<NativeFile>();
    loader->mCallback = std::move(callback);
    loader->StartRoutine(loader->Fetch("file:///" + filePath));
}

// The address is taken by value because the routine outlives the call that started it.
engine::Routine NativeFile::Fetch(std::string address) {
    engine::ContentRequest request(address, engine::ContentRequest::Kind::Texture);
    while (!request.Poll()) {
        co_await engine::NextFrame();
    }
    if (request.Succeeded()) {
        engine::Log::Info("Loaded " + address);
    } else {
        engine::Log::Exception("NativeFile::Failed to load " + address);
    }
    engine::Destroy(Owner());
    // Called after failure too; the request lives in this routine, so the reference must not be
    // kept.
    mCallback(request, request.Succeeded());
}

}  // namespace QuivaneGames::AssetLoading
