#pragma once

#include "app/BaseBehaviour.h"
#include "content/audio/AudioVars.h"
#include "diagnostics/DiagnosticsSignals.h"
#include "engine/core/Log.h"
#include "net/host/FlutterMessage.h"

namespace KestwoldGames::Rura {

/// Tells the host that the game scene is ready, and uploads the device log after every exception. It should
/// wake last in the scene: the host may answer at once.
class GameManager : public BaseBehaviour {
public:
    static void Describe(engine::Type<GameManager>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLogMessage(const engine::LogEntry& entry);

    AudioVars _BackgroundMusic;

    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectSignal<SigUploadDeviceLogs> mSigUploadDeviceLogs{this};
};

}  // namespace KestwoldGames::Rura
