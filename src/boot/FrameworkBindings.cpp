/*
 * Declares what the framework's dependency container holds, and which command runs when a signal
 * is dispatched. SetBindings fills the container in four groups, and SetFlow ties commands to
 * signals from the first and last of them. Signals are told apart by type, so a sender and a
 * listener meet by naming the same one. A new signal needs a line in one of the groups, and a new
 * command that answers a signal needs one in SetFlow.
 */
#include "boot/FrameworkBindings.h"

#include "app/TimerSignals.h"
#include "app/Vibration.h"
#include "content/ContentSignals.h"
#include "content/FrameworkEventManager.h"
#include "content/loading/LoadAsset.h"
#include "diagnostics/DiagnosticsSignals.h"
#include "net/host/FlutterMessage.h"
#include "net/services/AudienceMessages.h"
#include "net/services/ClickstreamDataModel.h"
#include "net/services/ZooKeeperSignals.h"
#include "net/socket/SocketSignals.h"
#include "net/socket/WebSocketModel.h"
#include "ui/core/ScreenSignals.h"
#include "ui/overlays/ToastSignals.h"
#include "ui/tutorials/TutorialCommands.h"
#include "ui/tutorials/TutorialModel.h"
#include "ui/tutorials/TutorialSignals.h"

namespace QuivaneGames::IOC {

using namespace KestwoldGames;
using namespace KestwoldGames::Analytics;
using namespace KestwoldGames::Audience;
using namespace UpdateManager;

// The order matters: a model is injected from the bindings made before it.
void FrameworkBindings::SetBindings() {
    BindApplication();
    BindUserInterface();
    BindSockets();
    BindServices();
}

// The signals used here are bound in BindApplication, except SigVibrate and SigSendFrameworkEvent,
// which BindServices binds. Whoever removes a binding there must remove its flow here as well.
void FrameworkBindings::SetFlow() {
    // Once limits CmdInitFirebase to the first SigEngineReady; the flows below have no such limit.
    On<SigEngineReady>().Do<CmdInitFirebase>().Once();
    On<SigFrameworkInited>().Do<CmdInitTutorialManager>();
    On<SigLoadAssetFromBundle>().Do<CmdLoadAssetFromBundle>();
    On<SigVibrate>().Do<CmdVibrate>();
    On<SigSendFrameworkEvent>().Do<CmdSendFrameworkEvent>();
}

void FrameworkBindings::BindApplication() {
    BindSignal<SigLoadAssetFromBundle>();
    BindSignal<SigEngineReady>();
    BindSignal<SigFrameworkInited>();
    BindSignal<SigSceneReady>();
    BindSignal<SigOnFlutterMessage>();
    BindSignal<SigSendMessageToFlutter>();
    BindSignal<SigSendLogToFlutter>();
    BindSignal<SigGetVersionListHash>();
    BindSignal<SigAppResumedFromBackground>();
    BindSignal<SigShowSettings>();
    BindSignal<SigSettingsHidden>();
    BindSignal<SigCloseGameTable>();
    BindSignal<SigAssetUpdated>();
    BindSignal<SigCheckForAssetUpdate>();
    BindSignal<SigTimerRegister>();
    BindSignal<SigTimerUnregister>();
    BindSignal<SigTimerUnregisterAll>();
}

void FrameworkBindings::BindUserInterface() {
    BindSignal<SigPlayTutorial>();
    BindSignal<SigStopTutorial>();
    BindSignal<SigPauseTutorial>();
    BindSignal<SigSetTutorialStep>();
    BindSignal<SigOnTutorialStep>();
    BindSignal<SigOnTutorialStepSetupDone>();
    BindSignal<SigTutorialStarted>();
    BindSignal<SigTutorialComplete>();
    BindSignal<SigGoToNextStep>();
    BindSignal<SigOnHandTap>();
    BindSignal<SigShowMask>();
    BindSignal<SigDestroyTutorials>();
    // Stands below the tutorial signals so that they can be injected into it. Another signal that
    // TutorialModel is to use must be bound above this line, not among the toast signals below.
    BindModel<TutorialModel>();
    BindSignal<SigShowToast>();
    BindSignal<SigHideToast>();
    BindSignal<SigSendMailLog>();
}

void FrameworkBindings::BindSockets() {
    BindSignal<SigOnGetPong>();
    BindSignal<SigOnPingCountUpdate>();
    BindSignal<SigOnDisconnection>();
    BindSignal<SigOnReconnect>();
    BindSignal<SigOnPingSend>();
    BindSignal<SigConnectSocket>();
    BindSignal<SigSocketConnectionStatus>();
    BindSignal<SigDisconnectSocket>();
    BindSignal<SigOnSocketMesageReceived>();
    BindSignal<SigSendSocketMesage>();
    BindSignal<SigOnSocketMessageErrorReceived>();
    BindSignal<SigClearSocketIncomingMessage>();
    BindSignal<SigDeliverReceivedMessages>();
    BindSignal<SigDropSocketAsLost>();
    // Can be given the socket signals above, but not the V2 ones below or those of BindServices.
    // The two sets are separate types: a dispatch of SigConnectSocket does not reach listeners of
    // SigConnectSocketV2.
    BindModel<WebSocketModel>();
    BindSignal<SigConnectSocketV2>();
    BindSignal<SigSocketConnectionStatusV2>();
    BindSignal<SigSendSocketMessageV2>();
    BindSignal<SigDisconnectSocketV2>();
    BindSignal<SigDisconnectAllSockets>();
    BindSignal<SigOnMaxConnectionRetryExceededV2>();
}

void FrameworkBindings::BindServices() {
    BindSignal<SigVibrate>();
    BindSignal<SigUploadDeviceLogs>();
    BindSignal<SigSendFrameworkEvent>();
    // The last model made, so the other two are there to be injected into it. The ZooKeeper and
    // audience signals come too late for that.
    BindModel<ClickstreamDataModel>();
    BindSignal<SigFetchZooKeeperConfig>();
    BindSignal<SigZooKeeperConfigFetched>();
    BindSignal<SigAudienceConnect>();
    BindSignal<SigAudienceOnInappList>();
    BindSignal<SigAudienceOnMissionStatus>();
    BindSignal<SigAudienceOnMissionStatusUpdate>();
    BindSignal<SigAudienceOnInapp>();
    BindSignal<SigAudienceOnInappDelete>();
    BindSignal<SigAudienceOnError>();
}

}  // namespace QuivaneGames::IOC
