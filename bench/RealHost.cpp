/*
 * Plays whole matches between the built server and host programs, acting as the app around the
 * host and as its player. The state serves the pictures, starts the server, learns its address
 * from its first line and then starts the host with pipes. Play is the loop that drives it all: it
 * sends a request for the object tree when one is due, reads a line from the host and passes it to
 * Hear, which answers with messages or taps. Each line that reports results is the moment to read
 * the host's memory.
 */
#include "bench/RealHost.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Bitmap.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace bench {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kMatchSeconds = 30;
constexpr int kAvatarCount = 8;
constexpr int kHugeSide = 4096;
/// Real seconds without the results of a match, after which it has stalled.
constexpr double kMatchPatience = 300;
/// Of the module's clock: after the dice has shown its face, and after the results have come in.
constexpr double kTokenDelay = 1.2;
constexpr double kResultsDelay = 2;

// Taken from this executable's own path, so that the programs beside it are found from whatever
// folder it is run in.
std::filesystem::path Programs() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// A picture of the most pixels, in few bytes, as a host's picture service might send.
std::string HugePicture() {
    engine::Bitmap picture(kHugeSide, kHugeSide, {40, 90, 160, 255});
    // One row in 64 is light, 64 rows of the 4096. Such long runs of one colour are what lets the
    // PNG stay small.
    for (int y = 0; y < kHugeSide; y += 64) {
        for (int x = 0; x < kHugeSide; ++x) {
            picture.At(x, y) = {250, 200, 60, 255};
        }
    }
    const engine::Bytes encoded = picture.Encode(engine::ImageFormat::Png);
    return {encoded.begin(), encoded.end()};
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The rectangle is x, y, width and height, so the extent of an axis lies two places on: [100, 200,
// 40, 60] has its centre at 120 and 230.
double Centre(const Json& object, int axis) {
    return object["rect"][axis].get<double>() + object["rect"][axis + 2].get<double>() / 2;
}

std::string TapOn(const Json& object) {
    return Json{{"device", "tap"}, {"x", Centre(object, 0)}, {"y", Centre(object, 1)}}.dump();
}

/// The first of the local player's tokens that bobs to be chosen; null when none does.
Json OfferedToken(const Json& objects) {
    for (const Json& token : objects) {
        const std::string path = token["path"];
        if (path.find("/LocalPlayer/Token") == std::string::npos ||
            !token["components"].contains("Ruraman")) {
            continue;
        }
        // The halo is an object of its own in the same flat list, found by its full path below the
        // token. A token without one is passed over.
        for (const Json& part : objects) {
            if (part["path"] == path + "/Figure/Ground/Shadow/Halo") {
                return token;
            }
        }
    }
    return nullptr;
}

Json Named(const Json& objects, std::string_view ending) {
    for (const Json& object : objects) {
        if (object["path"].get<std::string>().ends_with(ending)) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace

struct RealHost::State {
    // What the next tree is wanted for, as the reply itself does not say.
    enum class Asking { Nothing, Token, PlayAgain };

    State(Screen screen, Avatars avatars)
        : server(Programs() / "rura-server",
                 {"--port", "0", "--wait", "0.5", "--seed", "1", "--match-time",
                  std::to_string(kMatchSeconds), "--speed", fmt::format("{}", kRealHostSpeed)},
                 folder.Path() / "server-errors") {
        // Encoded once and served under all the paths, since drawing and compressing it is the
        // slow part.
        const std::string picture = avatars == Avatars::Huge ? HugePicture() : "";
        for (int face = 1; face <= kAvatarCount; ++face) {
            const std::string path = fmt::format("/avatars/{}.png", face);
            services.Serve(path, {.body = avatars == Avatars::Huge
                                              ? picture
                                              : ReadFile(Programs() / fmt::format("avatars/{}.png", face))});
        }
        services.ServeWith("/UploadDeviceLogsMP", [this](const support::LoopbackServer::Request& request) {
            uploadedBytes += request.body.size();
            return support::LoopbackServer::Reply{.body = R"({"success":true})"};
        });
        // The address is known only from this line, so the host cannot be started before it has
        // come.
        const std::string greeting = server.ReadLine(10).value_or("");
        const std::size_t start = greeting.find("ws://");
        if (start == std::string::npos) {
            throw std::runtime_error("rura-server did not start: " + greeting);
        }
        serverUrl = greeting.substr(start, greeting.find(' ', start) - start);
        // Built in place because a Child can be neither copied nor moved.
        host.emplace(Programs() / "rura-host",
                     std::vector<std::string>{
                         "--pipe", "--window", fmt::format("{}x{}", screen.width, screen.height), "--speed",
                         fmt::format("{}", kRealHostSpeed), "--data-dir", folder.Path() / "data",
                         "--log-upload", services.Url("/"), "--pref", "IsAutoDice=0"},
                     folder.Path() / "host-errors");
    }

    // The data travels as a string of JSON inside the JSON message, hence the two dumps. Hear
    // undoes the same nesting when it parses an event's data a second time.
    void Send(const std::string& type, const Json& data) const {
        host->WriteLine(Json{{"type", type}, {"data", data.dump()}}.dump());
    }

    void StartMatch() const { Send("GameStart", {{"templateId", 4}, {"numPlayers", 4}, {"gameType", 1}}); }

    // Module time passes four times as fast as real time, so a delay of 1.2 becomes 0.3 real
    // seconds. There is one request at a time: a new one replaces whatever was pending.
    void Ask(Asking what, double moduleSeconds) {
        asking = what;
        askAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(moduleSeconds / kRealHostSpeed));
    }

    /// Returns whether the line was the results of a match.
    bool Hear(const std::string& line) {
        const Json message = Json::parse(line);
        // A line with "device" is the reply to the tree request; the module's own messages go by
        // their type.
        if (message.contains("device")) {
            Act(message["objects"]);
            return false;
        }
        const std::string type = message.value("type", "");
        if (type == "MinigameReady") {
            Send("Init", {{"userId", 7},
                          {"cookie", "session=7"},
                          {"csBaseUrl", serverUrl},
                          {"avatarUrl", services.Url("/avatars/")}});
            StartMatch();
        } else if (type == "PlayAgain") {
            StartMatch();
        } else if (type == "BackToLobby") {
            throw std::runtime_error("The module went back to the lobby");
        } else if (type == "AnalyticsEvent") {
            const std::string event = Json::parse(message["data"].get<std::string>()).value("type", "");
            if (event == "rura_dice_roll") {
                Ask(Asking::Token, kTokenDelay);
            } else if (event == "rura_results_screen_loaded") {
                // This just sets a time for the request. The next match cannot start before Play
                // has read the memory, since the tap is sent from a later round of its loop.
                Ask(Asking::PlayAgain, kResultsDelay);
                return true;
            }
        }
        return false;
    }

    void Act(const Json& objects) {
        // The purpose is cleared first, so the request is spent unless the last branch renews it.
        // A roll that offers no token needs no tap, and nothing is sent.
        if (std::exchange(asking, Asking::Nothing) == Asking::Token) {
            if (const Json token = OfferedToken(objects); !token.is_null()) {
                host->WriteLine(TapOn(token));
            }
        } else if (const Json button = Named(objects, "/PlayAgain"); !button.is_null()) {
            host->WriteLine(TapOn(button));
        } else {
            // The button may not be in the tree yet; look again after one module second, a quarter
            // of a real one.
            Ask(Asking::PlayAgain, 1);
        }
    }

    void AskWhenDue() {
        if (asking != Asking::Nothing && Clock::now() >= askAt) {
            // Keeps the request from being sent again while its reply is on the way. The purpose
            // stays set, as Act needs it then.
            askAt = Clock::time_point::max();
            host->WriteLine(R"({"device":"tree"})");
        }
    }

    // The order of these members counts: the server's constructor already uses the folder, and
    // destruction runs backwards, so the host is killed first, then the server, and the folder
    // goes last.
    test::TempFolder folder;
    support::LoopbackServer services;
    std::atomic<std::size_t> uploadedBytes = 0;
    Child server;
    std::string serverUrl;
    std::optional<Child> host;
    Asking asking = Asking::Nothing;
    Clock::time_point askAt = Clock::time_point::max();
};

RealHost::RealHost(Screen screen, Avatars avatars) : mState(std::make_unique<State>(screen, avatars)) {}

// Defined here because the unique_ptr can delete the state only where its type is complete.
RealHost::~RealHost() = default;

HostRun RealHost::Play(int matches, int settledMatch) {
    State& state = *mState;
    HostRun run;
    const std::string host = std::to_string(state.host->Id());
    // The patience starts anew at each match's results, so it bounds a single match, the first
    // including the host's start. A later call goes on with the "Play again" left pending by the
    // one before.
    for (auto since = Clock::now(); run.matches < matches;) {
        if (SecondsSince(since) > kMatchPatience) {
            throw std::runtime_error(fmt::format("Match {} has stalled", run.matches + 1));
        }
        state.AskWhenDue();
        // The wait is short so that a due request goes out within about 20 ms even when the host
        // is silent.
        const std::optional<std::string> line = state.host->ReadLine(0.02);
        if (!line || !state.Hear(*line)) {
            continue;
        }
        since = Clock::now();
        ++run.matches;
        const Memory memory = Memory::Of(host);
        run.peaks.push_back(memory.peak);
        run.residents.push_back(memory.now);
        // Matches count from 1; a settled match beyond the last leaves these shares at 0.
        if (run.matches == settledMatch) {
            run.settledShares = MemoryShares::Of(host);
        }
    }
    run.peak = Memory::Of(host).peak;
    run.lastShares = MemoryShares::Of(host);
    // The sum runs over the life of this object, not just this call.
    run.uploadedMegabytes = static_cast<double>(state.uploadedBytes) / kBytesPerMegabyte;
    return run;
}

}  // namespace bench
