#pragma once

#include <string>

#include "app/BaseBehaviour.h"
#include "engine/core/Budget.h"
#include "engine/core/Log.h"
#include "engine/device/Java.h"
#include "net/host/FlutterMessage.h"

namespace QuivaneGames::FlutterWidget {

/// The one place where messages cross between the module and its host. The first bridge to wake lives for
/// the whole run; it hears the outgoing signals from its first frame on.
class QuelixMessageManager : public BaseBehaviour {
public:
    /// The scene object to which the host sends its calls.
    static constexpr const char* kObjectName = "QuelixMessageManager";
    /// The host's classes with the static methods "onQuelixMessage" and "onQuelixSceneLoaded".
    static constexpr const char* kPluginClass = "com.kestwoldgames.host.QuelixPlayerUtils";
    static constexpr const char* kLegacyPluginClass = "com.kestwoldgames.host.legacy.QuelixUtils";

    static inline engine::Ref<QuelixMessageManager> Instance;

    /// A flood of faults costs the host a handful of messages, however long it keeps the module: the same
    /// exception twice in a row is forwarded once, and forwarding draws on a budget of
    /// `kExceptionForwardBurst` that regains one every `kExceptionForwardRefillSeconds` of the engine's
    /// clock. The log keeps them all.
    /// Larger than the uploads' burst: a message to the host is cheap, and the first faults tell the most.
    static constexpr int kExceptionForwardBurst = 20;
    /// A fault that keeps coming back still reaches the host about once a minute.
    static constexpr double kExceptionForwardRefillSeconds = 60;

    static void Describe(engine::Type<QuelixMessageManager>& type);
    static int getSDKInt();

    /// Whether the message takes the player away from the table.
    static bool ShouldLoadLobby(const FlutterMessage& message);

    /// True from the first lobby-bound message on.
    bool BackToLobby() const { return mBackToLobby; }

    void SendMessageToFlutter(const FlutterMessage& message);
    /// Sends the text as it is. A failure is logged and the message is lost.
    void SendMessageToFlutter(const std::string& json);
    void SendLogToFlutter(const FlutterMessage& message);

    // The host calls these by name. All but the first are only logged: pausing comes from the engine.
    void onMessage(const std::string& message);
    void pause();
    void resume();
    void quitPlayer();
    void silentQuitPlayer();
    void dispose();

    bool _SendExceptionsToFlutter = true;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Callback<FlutterMessage> MessageListener();
    void OnSceneLoaded(const std::string& name);
    void ForwardException(const engine::LogEntry& entry);

    template <class... Args>
    void CallPlugin(const std::string& method, const Args&... arguments);

    InjectSignal<SigOnFlutterMessage> mSigOnFlutterMessage{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectSignal<SigSendLogToFlutter> mSigSendLogToFlutter{this};
    engine::JavaObject mPluginClass;
    engine::JavaObject mPluginClassOld;
    bool mBackToLobby = false;
    std::string mLastForwarded;
    engine::Budget mForwardBudget{kExceptionForwardBurst, kExceptionForwardRefillSeconds};
    /// Whether the budget ran out since the last exception that went, so that that is logged once.
    bool mForwardingHeldBack = false;
};

}  // namespace QuivaneGames::FlutterWidget
