#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/Module.h"
#include "engine/controls/Control.h"
#include "engine/core/Files.h"
#include "engine/device/Preferences.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "foundation/json/JsonValue.h"
#include "net/host/QuelixMessageManager.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace QuivaneGames {
namespace {

/// What a host may keep in static storage: a platform and the module on it.
struct Player {
    explicit Player(const std::filesystem::path& dataFolder)
        : module(platform, {.dataFolder = dataFolder, .onMessage = [this](const std::string& json) {
                                isReady = isReady || json.starts_with(R"({"type":"MinigameReady")");
                            }}) {}

    /// Runs the module until it is ready, then starts a game at the table on `server` and runs it until the
    /// table's socket has opened. False when either takes too long.
    bool Seat(const support::LoopbackServer& server) {
        const auto runUntil = [&](const std::function<bool()>& condition) {
            return support::Eventually([&] {
                module.RunFrame();
                return condition();
            });
        };
        if (!runUntil([&] { return isReady; })) {
            return false;
        }
        const JsonValue init = JsonValue::Object{
            {"userId", 7}, {"playerName", "A"}, {"cookie", "s=1"}, {"csBaseUrl", server.SocketUrl()}};
        const JsonValue start =
            JsonValue::Object{{"templateId", 2}, {"numPlayers", 2}, {"gameType", 1}, {"pawnColor", "Yellow"}};
        for (const auto& [type, data] : {std::pair("Init", init), std::pair("GameStart", start)}) {
            module.SendMessage(JsonValue(JsonValue::Object{{"type", type}, {"data", data.Dump()}}).Dump());
        }
        return runUntil([&] { return !server.Sockets().empty(); });
    }

    engine::HeadlessPlatform platform;
    bool isReady = false;
    Module module;
};

// Constant-initialised, so destroyed after every static object that the module makes on its way.
std::optional<Player> gPlayer;

/// A host's module in static storage: in a constant-initialised global, or as a singleton made on first use
/// in a function, as hosts usually write it. When the process exits, a control has the focus and a secure
/// connection to the table is open; the table's server, made after the module, ends before it.
[[noreturn]] void PlayAndExit(const std::filesystem::path& dataFolder, bool isSingleton) {
    Player& player = isSingleton ? [&]() -> Player& {
        static Player singleton(dataFolder);
        return singleton;
    }()
        : gPlayer.emplace(dataFolder);
    static support::LoopbackServer server(support::LoopbackServer::Security::SelfSigned);
    server.TrustCertificate();
    const bool isSeated = player.Seat(server);
    const auto control = engine::Scene::FindFirst<engine::Control>();
    if (control) {
        control->Select();
    }
    player.module.RunFrame();
    engine::Preferences::SetInt("KeptAcrossRuns", 7);
    std::exit(isSeated && control ? 0 : 3);
}

TEST(ModuleInScope, ClosesItsTableConnectionWhenItIsDestroyed) {
    const test::TempFolder folder;
    const support::LoopbackServer server;
    auto player = std::make_unique<Player>(folder.Path());
    ASSERT_TRUE(player->Seat(server));
    // The server's side is open before the module has read its answer, and a module that has not yet opened
    // has no close to send: its first text says that it has.
    ASSERT_TRUE(support::Eventually([&] {
        player->module.RunFrame();
        return !server.Sockets().at(0).received.empty();
    }));
    player.reset();
    EXPECT_TRUE(support::Eventually([&] { return !server.Sockets().at(0).open; }));
    EXPECT_EQ(server.Sockets().at(0).closeCode, 1001) << "going away";
}

/// The engine's log lines that tell of the host's calls to the bridge.
struct HostCalls : engine::Object {
    HostCalls() {
        engine::Log::AddListener({this, [this](const engine::LogEntry& entry) {
                                      if (entry.text.ends_with(" called from flutter")) {
                                          heard.push_back(entry.text);
                                      }
                                  }});
    }

    std::vector<std::string> heard;
};

// A phone app whose player signs out drops the module, and makes another when the next one signs in: what it
// sent to the first, as it was going or after it had gone, is not for the second.
TEST(ModuleInScope, LeavesTheHostsCallsToItUnheardByTheNextModule) {
    const test::TempFolder folder;
    const auto call = [](const std::string& method) {
        Module::SendToObject(std::string(QuelixMessageManager::kObjectName), method, "");
    };
    auto first = std::make_unique<Player>(folder.Path());
    ASSERT_TRUE(support::Eventually([&] { return first->module.RunFrame() && first->isReady; }));
    call("pause");
    first.reset();
    call("quitPlayer");

    const HostCalls calls;
    Player second(folder.Path());
    ASSERT_TRUE(support::Eventually([&] { return second.module.RunFrame() && second.isReady; }));
    call("resume");
    ASSERT_TRUE(support::Eventually([&] { return second.module.RunFrame() && !calls.heard.empty(); }));
    EXPECT_THAT(calls.heard, testing::ElementsAre("resume called from flutter"));
}

TEST(StaticModule, ExitsCleanlyAndSavesWhereverTheHostKeepsIt) {
    for (const bool isSingleton : {false, true}) {
        SCOPED_TRACE(isSingleton ? "a singleton" : "a global");
        const test::TempFolder folder;
        EXPECT_EXIT(PlayAndExit(folder.Path(), isSingleton), testing::ExitedWithCode(0), "");
        JsonValue saved = JsonValue::Parse(engine::Files::ReadText(folder.Path() / "preferences.json"));
        EXPECT_EQ(saved["KeptAcrossRuns"], 7);
    }
}

}  // namespace
}  // namespace QuivaneGames
