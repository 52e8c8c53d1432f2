#include "bench/HostileServer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "bench/Process.h"
#include "foundation/json/JsonValue.h"
#include "host/Program.h"
#include "standin/server/Messages.h"
#include "standin/server/NetworkServer.h"
#include "standin/server/Server.h"
#include "standin/server/Table.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using QuivaneGames::JsonValue;

constexpr standin::UserId kUser = 7;
constexpr double kPatienceSeconds = 60;
constexpr std::size_t kBurst = 20'000;
/// More than the table holds, fewer than the connection does: only the table's bound can cut it off.
constexpr std::size_t kTableBurst = 600;
/// What each bound logs when it cuts a burst off.
constexpr std::string_view kConnectionBound = "More came than could wait";
constexpr std::string_view kTableBound = "has more waiting than the table can show";

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The host, and when it last showed a table afresh.
class HostAtTable {
public:
    explicit HostAtTable(const std::string& logUploadUrl)
        : mHost("rura-host", {"--pipe", "--headless", "--data-dir", mData.Path(), "--log-upload",
                              logUploadUrl, "--pref", "IsAutoDice=1"}),
          mReader([this] { Read(); }) {}

    ~HostAtTable() {
        mHost.EndInput();
        mReader.join();
    }

    void Send(const std::string& type, const JsonValue& data) {
        mHost.WriteLine(JsonValue(JsonValue::Object{{"type", type}, {"data", data.Dump()}}).Dump());
    }

    /// Seconds from `start` to the next table shown after it; the patience when none comes.
    double SecondsToTable(Clock::time_point start) {
        const auto isShown = [&] {
            const std::scoped_lock lock(mMutex);
            return mLastTable > start;
        };
        while (!isShown() && SecondsSince(start) < kPatienceSeconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::scoped_lock lock(mMutex);
        return mLastTable > start ? std::chrono::duration<double>(mLastTable - start).count()
                                  : kPatienceSeconds;
    }

    Memory UsedMemory() const { return Memory::Of(std::to_string(mHost.Id())); }

    /// How often the host has logged that text so far.
    std::size_t TimesLogged(std::string_view text) const {
        const std::string log = mHost.Errors();
        std::size_t count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos;
             at = log.find(text, at + text.size())) {
            ++count;
        }
        return count;
    }

private:
    void Read() {
        while (const auto line = mHost.ReadLine()) {
            if (line->find("rura_game_table_loaded") != std::string::npos) {
                const std::scoped_lock lock(mMutex);
                mLastTable = Clock::now();
            }
        }
    }

    test::TempFolder mData;
    test::Program mHost;
    std::mutex mMutex;
    Clock::time_point mLastTable;
    std::thread mReader;
};

/// Turns of the first two players by turns, as the table would send them: each moves the turn on the screen.
std::vector<std::string> TurnsToAndFro(standin::NetworkServer& server, std::size_t count) {
    std::vector<std::string> texts;
    server.With([&](standin::Server& tables) {
        const standin::Table* table = tables.TableOf(kUser);
        if (table == nullptr || table->Players().size() < 2) {
            throw std::runtime_error("The host has no table");
        }
        for (std::size_t text = 0; text < count; ++text) {
            const standin::Player& player = table->Players().at(text % 2);
            const std::string data = fmt::format(
                R"({{"playerId":{},"timeRemaining":15,"extraTimeRemaining":15,"simulationDuration":0,)"
                R"("tableId":{},"gameId":{}}})",
                player.id, table->Id(), table->GameId());
            texts.push_back(standin::messages::Envelope({1400, data}, table->Id(), 0, 0));
        }
    });
    return texts;
}

/// Sends each text as it stands, on the server's thread.
void SendAsIs(standin::NetworkServer& server, const std::vector<std::string>& texts) {
    server.With([&](standin::Server& tables) {
        for (const std::string& text : texts) {
            tables.SendAsIs(kUser, text);
        }
    });
}

std::string Garbage(std::mt19937& random, std::size_t length) {
    std::string text(length, ' ');
    for (char& letter : text) {
        letter = static_cast<char>(' ' + random() % 95);
    }
    return text;
}

}  // namespace

HostileServerFigures MeasureHostileServer() {
    std::atomic<std::size_t> uploadedBytes = 0;
    std::atomic<int> uploads = 0;
    // The server holds the whole burst, so that what gives way under it is the module's own bound.
    standin::NetworkServer server({.matchTime = 900, .fillTime = 1, .firstSeat = 1},
                                  {.onLogUpload =
                                       [&](const std::string& body) {
                                           uploadedBytes += body.size();
                                           ++uploads;
                                       },
                                   .mostBehind = 2 * kBurst});
    HostAtTable host(server.HttpUrl());
    HostileServerFigures figures;
    const auto begun = Clock::now();
    host.Send("Init", JsonValue::Object{
                          {"userId", kUser}, {"cookie", "session=7"}, {"csBaseUrl", server.WebSocketUrl()}});
    host.Send("GameStart", JsonValue::Object{{"templateId", 4}, {"numPlayers", 4}, {"gameType", 1}});
    if (host.SecondsToTable(begun) >= kPatienceSeconds) {
        throw std::runtime_error("The host did not reach the table");
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    figures.memoryAtTable = host.UsedMemory().now;

    // Keep-alive answers, which the table never holds: they meet the connection's bound, not the table's.
    const std::vector<std::string> burst(kBurst, R"({"type":1,"success":true,"data":{}})");
    const std::size_t connectionCuts = host.TimesLogged(kConnectionBound);
    const auto burstStart = Clock::now();
    SendAsIs(server, burst);
    figures.burstSeconds = host.SecondsToTable(burstStart);
    figures.burstCutByConnection = host.TimesLogged(kConnectionBound) > connectionCuts;

    // Messages that the table shows one at a time, fewer than the connection lets through at once.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::vector<std::string> turns = TurnsToAndFro(server, kTableBurst);
    const std::size_t tableCuts = host.TimesLogged(kTableBound);
    const auto tableBurstStart = Clock::now();
    SendAsIs(server, turns);
    figures.tableBurstSeconds = host.SecondsToTable(tableBurstStart);
    figures.tableBurstCutByTable = host.TimesLogged(kTableBound) > tableCuts;

    const std::string tenKilobytes = R"({"type":1300,"success":true,"data":{"playerId":99,"padding":")" +
                                     std::string(10'000, 'x') + "\"}}";
    const std::vector<std::string> wave(200, tenKilobytes);
    for (const auto floodStart = Clock::now(); SecondsSince(floodStart) < 10;) {
        SendAsIs(server, wave);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // It ends with more than the table holds, which always cuts it off, so that the table is shown again
    // after the end: a table that the last waves happened to fit would never be shown again, and the figure
    // would be the patience.
    const auto floodEnd = Clock::now();
    SendAsIs(server, std::vector<std::string>(kTableBurst, tenKilobytes));
    figures.afterFloodSeconds = host.SecondsToTable(floodEnd);
    figures.floodPeak = host.UsedMemory().peak;

    std::mt19937 random(1);
    for (int message = 0; message < 50; ++message) {
        SendAsIs(server, {Garbage(random, 1 + random() % 20'000)});
    }
    for (int message = 0; message < 5; ++message) {
        SendAsIs(server, {"[" + Garbage(random, 500'000)});
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (int message = 0; message < 5; ++message) {
        const auto sent = Clock::now();
        SendAsIs(server, {"{" + Garbage(random, 15'000'000)});
        host.SecondsToTable(sent);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    figures.bigMessagesPeak = host.UsedMemory().peak;
    figures.uploadedMegabytes = static_cast<double>(uploadedBytes) / kBytesPerMegabyte;
    figures.uploads = uploads;
    return figures;
}

}  // namespace bench
