/*
 * Carries messages both ways between the game and its Android host: outgoing signals become JSON
 * for static methods of a Java class, and JSON from the host is dispatched as a signal. OnCreate
 * settles which bridge lives and which Java class it calls, and OnStart connects the signals.
 * Outgoing calls end in CallPlugin, which catches standard exceptions so that a failing host does
 * not stop the sender. Exceptions in the log go to the host too, within a budget.
 */
#include "net/host/QuelixMessageManager.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ProductSettings.h"
#include "net/host/MaskCookies.h"

namespace QuivaneGames::FlutterWidget {
namespace {

using KestwoldGames::FlutterMessageType;

// The SDK level that splits the two host classes: 24 takes kLegacyPluginClass, 25 and above take
// kPluginClass.
constexpr int kFirstSdkOfCurrentPlugin = 25;

std::string TimeOfDay() {
    return DateTime::Now().ToString("T");
}

/// The scene's place among those built into the app; -1 for one that comes from a bundle.
std::int32_t BuildIndexOf(const std::string& scene) {
    const auto settings = ProductSettings::pInstance();
    if (!settings) {
        return -1;
    }
    const std::vector<std::string>& builtIn = settings->_NonBundledLevels;
    const auto found = std::ranges::find(builtIn, scene);
    // In a list of A, B, C the scene B gives 1; a name that is not listed gives -1, just as
    // missing settings do.
    return found == builtIn.end() ? -1 : static_cast<std::int32_t>(found - builtIn.begin());
}

}  // namespace

// The host reaches the methods by the names given here, so a renamed C++ method must keep its old
// string.
void QuelixMessageManager::Describe(engine::Type<QuelixMessageManager>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_SendExceptionsToFlutter", &QuelixMessageManager::_SendExceptionsToFlutter)
        .Method("onMessage", &QuelixMessageManager::onMessage)
        .Method("pause", &QuelixMessageManager::pause)
        .Method("resume", &QuelixMessageManager::resume)
        .Method("quitPlayer", &QuelixMessageManager::quitPlayer)
        .Method("silentQuitPlayer", &QuelixMessageManager::silentQuitPlayer)
        .Method("dispose", &QuelixMessageManager::dispose);
}

int QuelixMessageManager::getSDKInt() {
    return engine::Java::SdkLevel();
}

bool QuelixMessageManager::ShouldLoadLobby(const FlutterMessage& message) {
    static constexpr std::array kLobbyBound{
        FlutterMessageType::GameTableFTUEComplete,
        FlutterMessageType::ShowUI,
        FlutterMessageType::GameEnd,
        FlutterMessageType::TableQuited,
        FlutterMessageType::GameTableFTUERewardFailed,
        FlutterMessageType::FillDetails,
        FlutterMessageType::GameTableFTUESkipped,
    };
    return std::ranges::any_of(kLobbyBound, [&](const char* type) { return message.type == type; });
}

void QuelixMessageManager::OnCreate() {
    // A later copy removes its object before it registers anything, so the log has one listener
    // and the host is not told of an exception twice.
    if (Instance) {
        engine::Destroy(Owner());
        return;
    }
    Instance = this;
    BaseBehaviour::OnCreate();
    engine::Scene::KeepAcrossScenes(Owner());
    engine::Log::AddListener({this, &QuelixMessageManager::ForwardException});

    const int sdk = getSDKInt();
    QzDebug::Log(ToText(sdk));
    // Just one of the two references is set; the other stays empty, and CallPlugin skips it.
    if (sdk < kFirstSdkOfCurrentPlugin) {
        mPluginClassOld = engine::JavaObject::Class(kLegacyPluginClass);
    } else {
        mPluginClass = engine::JavaObject::Class(kPluginClass);
    }
}

void QuelixMessageManager::OnStart() {
    // A copy that OnCreate turned away must not listen as well, or each signal would reach the
    // host twice.
    if (Instance != this) {
        return;
    }
    engine::Scene::Opened().Add({this, &QuelixMessageManager::OnSceneLoaded});
    mSigSendMessageToFlutter->AddListener(MessageListener());
    mSigSendLogToFlutter->AddListener({this, &QuelixMessageManager::SendLogToFlutter});
}

void QuelixMessageManager::OnDestroy() {
    if (Instance != this) {
        return;
    }
    mSigSendMessageToFlutter->RemoveListener(MessageListener());
    mSigSendLogToFlutter->RemoveListener({this, &QuelixMessageManager::SendLogToFlutter});
    engine::Log::RemoveListener({this, &QuelixMessageManager::ForwardException});
    BaseBehaviour::OnDestroy();
}

engine::Callback<FlutterMessage> QuelixMessageManager::MessageListener() {
    // SendMessageToFlutter is overloaded, so the typed pointer picks the version that takes a
    // FlutterMessage. OnStart and OnDestroy both get their callback here, so that the one removed
    // matches the one added.
    void (QuelixMessageManager::*send)(const FlutterMessage&) = &QuelixMessageManager::SendMessageToFlutter;
    return {this, send};
}

template <class... Args>
void QuelixMessageManager::CallPlugin(const std::string& method, const Args&... arguments) {
    try {
        for (const engine::JavaObject& plugin : {mPluginClass, mPluginClassOld}) {
            if (plugin) {
                plugin.Call(method, arguments...);
            }
        }
    } catch (const std::exception& failure) {
        QzDebug::LogException(MaskCookies(failure.what()));
    }
}

void QuelixMessageManager::OnSceneLoaded(const std::string& name) {
    CallPlugin("onQuelixSceneLoaded", name, BuildIndexOf(name), /*isLoaded=*/true, /*isValid=*/true);
}

void QuelixMessageManager::SendMessageToFlutter(const FlutterMessage& message) {
    // One lobby-bound message becomes two: ShowUI goes out as a bare GameEnd, then as BackToLobby
    // with its own data. The GameEnd must go through the string overload: its type is lobby-bound
    // itself, and this overload would call itself without end. The type changes before ToJson, so
    // that the second text carries it.
    if (ShouldLoadLobby(message)) {
        mBackToLobby = true;
        SendMessageToFlutter(ExtensionMethods::ToJson(FlutterMessage{FlutterMessageType::GameEnd}));
        engine::Log::Info(TimeOfDay() + " : SendMessageToFlutter: GameEnd");
        message.type = FlutterMessageType::BackToLobby;
    }
    const std::string json = ExtensionMethods::ToJson(message);
    // Only the logged copy is masked; the host gets the text with its cookie.
    QZ_LOG(Game, "{0} : SendMessageToFlutter: {1} \"{2}\"", TimeOfDay(), message.type, MaskCookies(json));
    SendMessageToFlutter(json);
}

void QuelixMessageManager::SendMessageToFlutter(const std::string& json) {
    CallPlugin("onQuelixMessage", json);
}

void QuelixMessageManager::SendLogToFlutter(const FlutterMessage& message) {
    // Bypasses the lobby check, so a log message is sent with its type unchanged and leaves
    // mBackToLobby alone.
    SendMessageToFlutter(ExtensionMethods::ToJson(message));
}

// This cannot feed itself when the host keeps failing: the log never hands a listener its own entries.
void QuelixMessageManager::ForwardException(const engine::LogEntry& entry) {
    // These tests come before Take, so that entries which would not be sent use up no budget. Only
    // the last forwarded text is compared: A, A, B, A is forwarded as A, B, A.
    if (entry.kind != engine::LogKind::Exception || !_SendExceptionsToFlutter ||
        entry.text == mLastForwarded) {
        return;
    }
    if (!mForwardBudget.Take()) {
        // The exchange returns the old flag, so only the first refusal is logged. Of 25 different
        // exceptions in one burst, 20 go out, the 21st logs this note and the rest add nothing. A
        // refused text is not remembered in mLastForwarded, so it can still go once the budget has
        // regained one.
        if (!std::exchange(mForwardingHeldBack, true)) {
            engine::Log::Info(
                "Enough exceptions were forwarded to the host a moment ago: the rest stay in the log.");
        }
        return;
    }
    mForwardingHeldBack = false;
    mLastForwarded = entry.text;
    SendMessageToFlutter(FlutterMessage{"QuelixException", entry.text + "\n" + entry.stack.Text()});
}

void QuelixMessageManager::onMessage(const std::string& message) {
    // Before anything logs it, in whatever form.
    ConcealCookies(message);
    QZ_LOG(Game, "{0} : MessageFromFlutter: \"{1}\"", TimeOfDay(), MaskCookies(message));
    // Text that does not parse raises here, so no listener hears of it.
    mSigOnFlutterMessage->Dispatch(ExtensionMethods::FromJson<FlutterMessage>(message));
}

void QuelixMessageManager::pause() {
    engine::Log::Info("pause called from flutter");
}

void QuelixMessageManager::resume() {
    engine::Log::Info("resume called from flutter");
}

void QuelixMessageManager::quitPlayer() {
    engine::Log::Info("quitPlayer called from flutter");
}

void QuelixMessageManager::silentQuitPlayer() {
    engine::Log::Info("silentQuitPlayer called from flutter");
}

void QuelixMessageManager::dispose() {
    engine::Log::Info("dispose called from flutter");
}

}  // namespace QuivaneGames::FlutterWidget
