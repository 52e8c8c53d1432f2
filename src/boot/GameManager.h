#pragma once

#include "app/BaseBehaviour.h"
#include "diagnostics/DiagnosticsSignals.h"

namespace QuivaneGames {

/// The framework's part of a game scene: asks for a log upload on every exception, and stops all tweens when
/// the scene ends. Scene data calls it "QuivaneGames.GameManager", since the game has a GameManager of its
/// own.
class GameManager : public BaseBehaviour {
protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLowMemory() override;
    virtual void OnDebugLogCallbackHandler(const engine::LogEntry& entry);

private:
    InjectSignal<SigUploadDeviceLogs> mSigUploadDeviceLogs{this};
};

}  // namespace QuivaneGames
