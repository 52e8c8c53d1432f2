#include "engine/assets/ContentFolder.h"
#include "engine/net/NetworkWebSocket.h"
#include "foundation/config/PlatformUtilities.h"
#include "match/MatchTest.h"
#include "net/socket/SocketSignals.h"
#include "standin/server/NetworkServer.h"

namespace test {
namespace {

using testing::Contains;
using testing::IsEmpty;

/// A host that drops its module and makes another in the same process, as a phone app does when its screen
/// is rebuilt. Each module plays over real sockets, against a stand-in table server on loopback whose tables
/// run on the stepped clock.
class ModuleAgain : public MatchTest, public engine::Object {
protected:
    void SetUp() override { mRules.matchTime = 60; }
    void TearDown() override { engine::WebSocket::SetFactory({}); }

    /// Makes a module, runs it until it is ready and sends it the start of a game at `tables`.
    void StartAt(const standin::NetworkServer& tables) {
        mModule.reset();
        mHostMessages.clear();
        mSocketsMade = 0;
        mIsHearing = false;
        Boot();
        engine::WebSocket::SetFactory(
            [this](const engine::WebSocketOptions& options, engine::WebSocket::EventHandler onEvent) {
                ++mSocketsMade;
                return engine::ConnectNetworkWebSocket(options, std::move(onEvent));
            });
        HearTheTable();
        mInit["csBaseUrl"] = tables.WebSocketUrl();
        StartGame(2);
    }

    /// Runs frames until the local player's table is in play on `tables` and the board shows it.
    bool ReachesTheTable(standin::NetworkServer& tables) {
        mIsHearing = true;
        const auto isPlaying = [&] {
            int seat = 0;
            tables.With([&](standin::Server& server) {
                const standin::Table* table = server.TableOf(kUser);
                if (table != nullptr && table->Phase() == standin::TablePhase::Playing) {
                    seat = table->FindPlayer(kUser)->seat;
                }
            });
            return seat > 0 && view::Board() && view::Token(seat, 1);
        };
        return RunUntil(isPlaying, 30);
    }

    void HearTheTable() {
        mIsConnected = false;
        mLastHeard = Now();
        Bound<QuivaneGames::SigOnSocketMesageReceived>()->AddListener({this, &ModuleAgain::OnText});
    }

    void OnText(const std::string& text, std::int64_t /*socketId*/, const QuivaneGames::Socket::Envelope&) {
        mIsConnected = true;
        mLastHeard = text.starts_with(R"({"type":1,)") ? Now() : mLastHeard;
    }

    /// Time stands still while a keep-alive is overdue, so that the stepped time cannot run away from the
    /// network, however slow the machine is.
    void RunFrame() override {
        MatchTest::RunFrame();
        if (mIsHearing && !Await([this] { return mIsConnected && Now() - mLastHeard < 3.5; })) {
            throw std::runtime_error("The server has gone silent");
        }
    }

    standin::ListenOptions SteppedTables() {
        return {.clock = [this] { return Now(); }};
    }

    bool mIsHearing = false;
    bool mIsConnected = false;
    double mLastHeard = 0;
    int mSocketsMade = 0;
};

/// The objects at the top of the scene, what is kept across scenes among them, and the pools.
std::vector<std::string> Kept() {
    constexpr std::span<engine::Transform* const> kNone;
    std::vector<std::string> kept;
    for (const engine::Transform* root : engine::Scene::Roots()) {
        kept.push_back(root->Owner()->Name());
        for (const engine::Transform* pool : root->Owner()->Name() == "PoolRoot" ? root->Children() : kNone) {
            kept.push_back("PoolRoot/" + pool->Owner()->Name());
        }
    }
    std::ranges::sort(kept);
    return kept;
}

TEST_F(ModuleAgain, IsMadeAsTheFirstWasAndReachesTheTable) {
    standin::NetworkServer first(mRules, SteppedTables());
    StartAt(first);
    ASSERT_TRUE(ReachesTheTable(first));
    const std::vector<std::string> madeFirst = Kept();
    ASSERT_THAT(madeFirst, Contains("PoolRoot/AudioPool"));

    enum class End { AtTheTable, WhileItsSocketOpens, AsItsBackKeyIsPressed };
    for (const End end : {End::AtTheTable, End::WhileItsSocketOpens, End::AsItsBackKeyIsPressed}) {
        SCOPED_TRACE(testing::Message() << "the first dropped in the way numbered " << static_cast<int>(end));
        if (end == End::WhileItsSocketOpens) {
            StartAt(first);
            ASSERT_TRUE(RunUntil([&] { return mSocketsMade > 0; }, 5));
        } else if (end == End::AsItsBackKeyIsPressed) {
            StartAt(first);
            SendToModule("KeyDown", "Escape");
            RunFrame();
        }
        mLog.Clear();
        standin::NetworkServer second(mRules, SteppedTables());
        StartAt(second);
        EXPECT_TRUE(ReachesTheTable(second));
        EXPECT_EQ(Kept(), madeFirst);
        EXPECT_THAT(mLog.Problems(), IsEmpty());
        EXPECT_FALSE(mLog.Contains("already exists"));
    }
}

/// A host may give each module a data folder of its own, as one for each user who signs in, and another
/// copy of the content, as after an update of the app.
TEST_F(ModuleAgain, KeepsItsFilesInTheFoldersItIsGiven) {
    Boot();
    mModule.reset();
    const TempFolder other;
    std::filesystem::create_directory_symlink(std::filesystem::absolute(engine::ContentFolder::Path()),
                                              other.Path() / "content");
    mModuleOptions.dataFolder = other.Path() / "data";
    mModuleOptions.contentFolder = other.Path() / "content";
    mHostMessages.clear();
    mModule.emplace(mPlatform, mModuleOptions);
    ASSERT_TRUE(Await([this] { return !HostGot("MinigameReady").empty(); }));

    EXPECT_EQ(QuivaneGames::PlatformUtilities::GetPersistentDataPath(), mModuleOptions.dataFolder);
    EXPECT_EQ(QuivaneGames::PlatformUtilities::GetPlatformAssetPath(true),
              (other.Path() / "content/Data").string());
    EXPECT_TRUE(std::filesystem::exists(other.Path() / "data/DeviceLog.txt"));
    EXPECT_FALSE(std::filesystem::exists(mDataFolder.Path() / "DeviceLog_Prev.txt"))
        << "the second module's log took the place of the first's";
}

}  // namespace
}  // namespace test
