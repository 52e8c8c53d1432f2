#include <thread>

#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "support/EngineTest.h"

namespace QuivaneGames {
namespace {

using Mask = QzDebug::Mask;
using Priority = QzDebug::Priority;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

using LoggingGate = test::EngineTest;

TEST_F(LoggingGate, AClosedAreaCostsNoText) {
    int evaluations = 0;
    QZ_LOG(Game, "{0}", ++evaluations);
    QzDebug::Log("items", {"a", "b"});
    EXPECT_EQ(evaluations, 0);
    EXPECT_TRUE(QzDebug::GetLogs().empty());

    QzDebug::AddMask(Mask::Game);
    QZ_LOG(Game, "{0}", ++evaluations);
    QZ_LOG_WARNING(Game, R"({"json":1})");
    QZ_LOG(UI, "still closed");
    QzDebug::LogError("items ", {"a", "b"});
    EXPECT_THAT(QzDebug::GetLogs(),
                ElementsAre(StartsWith("Log:1\n\n"), StartsWith("Warning:{\"json\":1}\n\n"),
                            StartsWith("Error:items a, b, \n\n")));

    EXPECT_FALSE(QzDebug::CanLog(Mask::None));
    QzDebug::mLogPriority = Priority::Always;
    EXPECT_TRUE(QzDebug::CanLog(Mask::None));
}

TEST_F(LoggingGate, StartsWithTheStoredAreasUpToTheFirstBadOne) {
    engine::Preferences::SetString("DebugMask", "game, 4096,Bogus,UI");
    EXPECT_EQ(ToText(QzDebug::pMask()), "Game, Networking");
    EXPECT_THAT(QzDebug::GetLogs(), ElementsAre(StartsWith("Error:AddMask:: Failed to Add mask : ")));

    QzDebug::RemoveMask(Mask::Game);
    QzDebug::AddMaskFromArray("1, 2,Game,4");
    EXPECT_EQ(ToText(QzDebug::pMask()), "Resources, Prefetching, Networking");
}

TEST_F(LoggingGate, OnlyExceptionsReachTheEngineLog) {
    QzDebug::LogError("quiet");
    QzDebug::LogException("loud");
    EXPECT_THAT(mLog.Problems(), ElementsAre(EndsWith("loud")));
    EXPECT_THAT(QzDebug::GetLogString(), StartsWith("\nError:quiet\n\n"));
    EXPECT_THAT(QzDebug::GetLogString(), EndsWith("\n" + std::string(77, '-')));
}

TEST_F(LoggingGate, KeepsTheNewestEntriesOfAllThreads) {
    const auto write = [] {
        for (int entry = 0; entry < 3000; ++entry) {
            QzDebug::Log(std::to_string(entry));
        }
    };
    QzDebug::Log("oldest");
    std::thread other(write);
    write();
    other.join();

    const auto entries = QzDebug::mDebugLogs();
    ASSERT_EQ(entries.size(), 5000U);
    EXPECT_NE(entries.front().logString, "oldest");
    EXPECT_EQ(entries.back().logString, "2999");
}

}  // namespace
}  // namespace QuivaneGames
