/*
 * Picks one handler by the type of the host's message and ignores types it does not know. An Init
 * must come before a GameStart, which is refused without one; a GameStart that passes its checks
 * stores its data in the model before it asks for the socket.
 */
#pragma once

#include "ioc/Command.h"
#include "net/host/FlutterMessage.h"
#include "net/services/ClickstreamDataModel.h"
#include "rura/flow/GameSignals.h"
#include "rura/model/GameDataModel.h"

namespace KestwoldGames::Rura {

/// The game's answer to the host: readiness questions, the start data, and the device's back key.
class CmdOnFlutterMessage : public Command {
public:
    void Execute() override;

private:
    void OnInit(const std::string& data);
    // Puts the data in the model and passes its user and version on to the clickstream;
    // OnGameStart also calls it, for an Init that had to wait.
    void Adopt(InitData read);
    void OnGameStart(const std::string& data);
    void OnKeyDown(const std::string& keyName);

    InjectParameter<FlutterMessage> mFlutterMessage{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectSignal<SigSetupGameSocket> mSigSetupGameSocket{this};
    InjectSignal<SigShowMatchmakingScreen> mSigShowMatchmakingScreen{this};
    InjectSignal<SigResetGame> mSigResetGame{this};
    InjectSignal<SigSendAnalyticEvent> mSigSendAnalyticEvent{this};
    InjectModel<GameDataModel> mGameDataModel{this};
    InjectModel<Analytics::ClickstreamDataModel> mClickstreamDataModel{this};
};

}  // namespace KestwoldGames::Rura
