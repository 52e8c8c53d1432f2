#pragma once

#include "content/ContentSignals.h"
#include "ioc/Command.h"
#include "ui/viewers/ViewerSignals.h"

namespace QuivaneGames {

/// Answers SigShowAudioPlayer. It finishes when the player is open, or could not be loaded.
class CmdShowAudioPlayer : public Command {
public:
    void Execute() override;

private:
    InjectParameter<std::string> mUrl{this};
    InjectSignal<SigLoadAssetFromBundle> mSigLoadAssetFromBundle{this};
};

/// Answers SigShowZoomAndPan in the same way.
class CmdShowZoomAndPan : public Command {
public:
    void Execute() override;

private:
    InjectParameter<engine::Ref<engine::Texture>> mTexture{this};
    InjectParameter<std::string> mUrl{this};
};

}  // namespace QuivaneGames
