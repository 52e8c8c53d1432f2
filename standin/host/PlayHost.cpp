/*
 * Plays the phone app's part around the game module, so that a match can be played in a window.
 * Play uses the server named in the options after checking that it answers, or else starts one in
 * this process. Lobby then runs frames until the module stops, and answers its messages on the
 * way: readiness brings the player's data and a first match, a wish to play again brings a new
 * match, and going back to the lobby stops the module.
 */
#include "standin/host/PlayHost.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "boot/Module.h"
#include "engine/device/Preferences.h"
#include "engine/net/HttpRequest.h"
#include "standin/server/NetworkServer.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kAvatarCount = 8;

/// Tips are the host's to give, in the player's language.
std::vector<std::string> Tips() {
    // The numbers are those that `--language` stores; any other value gets the English tips.
    switch (engine::Preferences::GetInt("SelectedLanguage")) {
        case 2:
            return {"छह आने पर एक और चाल मिलती है।", "सितारे पर आपकी गोटी सुरक्षित है।"};
        case 3:
            return {"ಆರು ಬಿದ್ದರೆ ಇನ್ನೊಂದು ಸರದಿ ಸಿಗುತ್ತದೆ.", "ನಕ್ಷತ್ರದ ಮೇಲೆ ನಿಮ್ಮ ಕಾಯಿ ಸುರಕ್ಷಿತ."};
        case 4:
            return {"ఆరు పడితే మరో అవకాశం వస్తుంది.", "నక్షత్రంపై మీ పావు సురక్షితం."};
        default:
            return {"A six, a capture or reaching home gives you another turn.",
                    "No token can be captured on a star.",
                    "Every step scores a point, and reaching home 56 more.",
                    "Two of your tokens on one cell protect each other."};
    }
}

/// "ws://host:port/path" as "http://host:port/", where the server keeps its avatars and settings and takes
/// logs.
std::string HttpBase(const std::string& socketUrl) {
    if (!socketUrl.starts_with("ws://") && !socketUrl.starts_with("wss://")) {
        throw std::runtime_error("the server's address must begin with ws:// or wss://, not " + socketUrl);
    }
    const std::size_t path = socketUrl.find('/', socketUrl.find("//") + 2);
    return "http" + socketUrl.substr(0, path).substr(2) + '/';
}

void RequireReachable(const std::string& socketUrl) {
    // A table server for a match on the desktop is close at hand and answers at once; whoever named the
    // wrong one should hear so before the window opens.
    constexpr engine::HttpDeadline kPingDeadline{.totalSeconds = 5};
    engine::HttpRequest ping("GET", HttpBase(socketUrl) + "ping");
    ping.SetDeadline(kPingDeadline).SendAndWait();
    // Any HTTP status counts as an answer, even an error such as 404; only 0 is taken as a failure
    // to reach the server.
    if (ping.Response().status == 0) {
        throw std::runtime_error("cannot reach the server at " + socketUrl + ": " + ping.Response().error);
    }
}

/// The part of the phone app that starts tables.
class Lobby {
public:
    Lobby(engine::Platform& platform, const HostOptions& options, const std::string& serverUrl)
        : mOptions(options),
          mServerUrl(serverUrl),
          mModule(platform,
                  {.dataFolder = options.dataFolder,
                   .preferences = options.preferences,
                   .logUploadUrl = options.logUploadUrl.empty() ? HttpBase(serverUrl) : options.logUploadUrl,
                   .remoteSettingsUrl = options.remoteSettingsUrl.empty() ? HttpBase(serverUrl) + "settings"
                                                                          : options.remoteSettingsUrl,
                   .onMessage = [this](const std::string& json) { Hear(Json::parse(json)); }}) {}

    void Run() {
        while (mModule.RunFrame()) {
        }
    }

private:
    void Hear(const Json& message) {
        const std::string type = message.value("type", "");
        if (type == "MinigameReady") {
            // Init goes first, so the module knows the player and the server before it is told to
            // start a match.
            Send("Init", InitData());
            Send("GameStart", GameStartData(mOptions.tableId));
        } else if (type == "PlayAgain") {
            // Table 0 asks for a new match; the table from the command line serves only for the
            // first start.
            Send("GameStart", GameStartData(0));
        } else if (type == "BackToLobby") {
            mModule.Stop();
        } else if (type == "ShowReportProblem") {
            std::cout << "The phone app would now show its form for reporting a problem.\n";
        }
    }

    void Send(const std::string& type, const Json& data) {
        // The data travels as a string that itself holds JSON text, so it is dumped once alone and
        // again inside the message.
        mModule.SendMessage(Json{{"type", type}, {"data", data.dump()}}.dump());
    }

    Json InitData() const {
        return {{"userId", mOptions.user},
                {"playerName", "User " + std::to_string(mOptions.user)},
                {"avatarUrl", HttpBase(mServerUrl) + "avatars/"},
                {"channelId", 1},
                {"lat", "12.97"},
                {"lng", "77.59"},
                {"cookie", "session=" + std::to_string(mOptions.user)},
                {"csBaseUrl", mServerUrl},
                {"version", "1.0.0"},
                {"p0Events", Json::array()}};
    }

    Json GameStartData(std::int64_t tableId) const {
        const Options& table = mOptions.table;
        // A fee of 0, as `--practice` sets it, is what marks a practice game, and the fee type
        // follows from it.
        const bool isPractice = table.entryFee == 0;
        return {{"templateId", mOptions.players},
                {"tableId", tableId},
                {"avatarId", (mOptions.user - 1) % kAvatarCount + 1},
                {"gameType", 1},
                {"pawnColor", mOptions.colour},
                {"isRuramanOutOn6", table.outOnSix},
                {"isPracticeGame", isPractice},
                {"entryFeeType", isPractice ? "Free" : "Cash"},
                {"cashEntryFee", table.entryFee},
                {"numPlayers", mOptions.players},
                {"maxCashPrize", PrizePool(table, mOptions.players)},
                {"tips", Tips()}};
    }

    const HostOptions& mOptions;
    std::string mServerUrl;
    // Declared after the members that Hear reads, so they exist before the module can send its
    // first message.
    QuivaneGames::Module mModule;
};

}  // namespace

void Play(engine::Platform& platform, const HostOptions& options) {
    if (options.serverUrl.empty()) {
        // The server is a named variable and the lobby a temporary, so the module is gone before
        // its server shuts down.
        const NetworkServer server(options.table, {.speed = options.speed});
        Lobby(platform, options, server.WebSocketUrl()).Run();
    } else {
        // Throws before the lobby exists, so a wrong address never gets as far as starting the
        // module.
        RequireReachable(options.serverUrl);
        Lobby(platform, options, options.serverUrl).Run();
    }
}

}  // namespace standin
