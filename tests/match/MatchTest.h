#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "boot/Module.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "foundation/json/JsonValue.h"
#include "ioc/BindingManager.h"
#include "match/InProcessNetwork.h"
#include "match/TableView.h"
#include "standin/server/NetworkServer.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace test {

/// The real module with its real content, headless and in stepped time, with this fixture as its host and the
/// stand-in server's tables behind an in-process network. A test changes `mRules`, `mInit` and `mGameStart`,
/// calls `StartMatch`, and then plays by taps.
class MatchTest : public testing::Test {
protected:
    using JsonValue = QuivaneGames::JsonValue;
    using Steps = std::array<int, standin::kTokenCount>;

    static constexpr standin::UserId kUser = 7;

    MatchTest();
    ~MatchTest() override;

    // The host.

    /// Starts the module and runs it until it says that it is ready.
    void Boot();
    /// Sends "Init" and "GameStart", after `Boot` if that has not been called.
    void StartGame(int players = 2);
    /// `StartGame`, then on until the first turn has begun.
    void StartMatch(int players = 2);
    void SendToModule(const std::string& type, const std::optional<std::string>& data = std::nullopt);
    void SetInBackground(bool isInBackground);
    static void SetOnline(bool isOnline);
    /// The data of the messages of that type so far; the empty text for one without data.
    std::vector<std::string> HostGot(std::string_view type) const;
    /// The analytics events so far, by name.
    std::vector<std::string> EventNames() const;
    /// The "meta" of the last analytics event of that name.
    JsonValue EventMeta(std::string_view name) const;
    bool IsBackInLobby() const { return !HostGot("BackToLobby").empty(); }

    // Time.

    virtual void RunFrame();
    void RunFor(double seconds);
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 60);
    /// Runs frames in which no time passes, for work on other threads. False after a real minute.
    [[nodiscard]] bool Await(const std::function<bool()>& condition);
    /// Whether the screen has caught up with the server: connected, nothing on its way, nothing moving.
    bool IsQuiet() const;
    /// Waits for that, and expects the server's tokens, scores and turn on the screen.
    void ExpectTableInStep();

    // The player.

    void Tap(const engine::Ref<engine::SceneObject>& target);
    /// Lets the screen settle, taps the button and waits for its click.
    void Press(std::string_view rootPath, std::string_view name);
    /// The same for the dialog box on top: "Okay", "Yes" or "No".
    void Answer(std::string_view button);
    /// Waits for the local turn and taps the dice, which the server lets fall on `value`.
    void Roll(int value);
    /// Rolls, chooses the token when there is a choice, and waits until it has landed. Of a stack only the
    /// token that came first can be chosen.
    void RollAndMove(int value, int tokenId);
    /// Taps the dice or a token, whichever waits. False when neither does.
    bool PlayIfAsked();
    void PlayToResults();
    /// Writes "<name>.png" into the folder that the environment's RURA_SCREENSHOTS names, if it names one.
    static void SaveScreenshot(const std::string& name);

    /// The game's instance of a signal or a model.
    template <class T>
    static engine::Ref<T> Bound() {
        return static_cast<T*>(QuivaneGames::BindingManager::Instance()->_Bindings().at(typeid(T)).get());
    }

    // The server.

    double Now() const;
    standin::Table& Table() { return *mServer->TableOf(kUser); }
    int LocalSeat() { return Table().FindPlayer(kUser)->seat; }
    standin::UserId PlayerIn(int seat);
    /// Sets tokens up, by steps along their paths, and waits until the screen shows it.
    void Arrange(const std::map<int, Steps>& stepsBySeat);
    /// Sends the module a successful message that the server did not.
    void Inject(int type, const std::string& data);

    /// By default the player has seat 1, and so the first turn.
    standin::Options mRules{.fillTime = 1, .firstSeat = 1};
    double mFrameSeconds = 1.0 / 30;
    JsonValue mInit;
    JsonValue mGameStart;
    QuivaneGames::ModuleOptions mModuleOptions;

    /// Only serves the avatars.
    standin::NetworkServer mWebServer{standin::Options()};
    TempFolder mDataFolder;
    engine::HeadlessPlatform mPlatform;
    LogRecorder mLog;
    /// These two and the module exist from `Boot` on.
    std::optional<standin::Server> mServer;
    std::optional<InProcessNetwork> mNetwork;
    /// Every message to the host, as it was sent.
    std::vector<std::string> mHostMessages;
    std::optional<QuivaneGames::Module> mModule;

private:
    bool mIsInBackground = false;
    /// Events that the network has delivered and the module has yet to take.
    int mBacklog = 0;
    /// For how many frames in a row there have been none.
    int mQuietFrames = 0;
};

}  // namespace test
