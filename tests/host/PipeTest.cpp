/*
 * Plays the game through a separate `rura-host` process, with JSON lines written to its input and
 * read from its output. Watch drives most tests: each round asks for the tree of objects, gathers
 * the analytics events that arrive ahead of the answer, and tries a condition that may itself send
 * taps. Find, Cell, Token and Texts look only at the tree that Watch read last, so they need a
 * Watch before them. Matches also run a `rura-server` process, to which the host is pointed by its
 * "Init" message.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "host/Program.h"
#include "support/LoopbackServer.h"

namespace test {
namespace {

using namespace testing;
using Json = nlohmann::json;

/// Drives `rura-host --pipe` as an outside program does: by lines, knowing only what the tree tells.
class Pipe : public Test {
protected:
    /// The module takes a line a frame, so this is a minute of the game.
    static constexpr int kPatience = 1800;
    /// How many times as fast as the real clock the module's clocks run.
    static constexpr int kSpeed = 3;

    void Start(std::vector<std::string> options = {}) {
        options.insert(options.end(), {"--pipe", "--headless", "--speed", std::to_string(kSpeed),
                                       "--data-dir", mFolder.Path()});
        mHost.emplace("rura-host", options);
    }

    void StartMatch(const Json& moreInit = Json::object()) {
        mServer.emplace("rura-server", std::vector<std::string>{"--port", "0", "--wait", "0", "--seed", "1"});
        const std::string greeting = mServer->ReadLine().value();
        const std::size_t start = greeting.find("ws://");
        const std::string url = greeting.substr(start, greeting.find(' ', start) - start);
        Json init{{"userId", 7}, {"cookie", "session=7"}, {"csBaseUrl", url}};
        init.update(moreInit);
        Send("Init", init);
        Send("GameStart", {{"templateId", 2}, {"numPlayers", 2}, {"gameType", 1}});
    }

    // The data travels as a string that itself holds JSON, hence the two dumps:
    // {"type":"Init","data":"{\"userId\":7}"}.
    void Send(const std::string& type, const Json& data) {
        mHost->WriteLine(Json{{"type", type}, {"data", data.dump()}}.dump());
    }

    /// Returns the device's answer, and keeps the analytics events that came before it.
    std::string Ask(const std::string& line) {
        mHost->WriteLine(line);
        // Messages that are neither an answer nor an analytics event are dropped here. When the
        // output ends without an answer, the host's errors go into the exception, as nothing else
        // would tell why it stopped.
        while (const auto answer = mHost->ReadLine()) {
            const Json message = Json::parse(*answer);
            if (message.contains("device")) {
                return *answer;
            }
            if (message["type"] == "AnalyticsEvent") {
                const Json event = Json::parse(message["data"].get<std::string>());
                mEvents[event["type"]] = event["meta"];
            }
        }
        throw std::runtime_error("The host has ended:\n" + mHost->Errors());
    }

    /// Reads the tree until `isDone`, which may look at it and tap, for at most `frames` of the module.
    [[nodiscard]] bool Watch(const std::function<bool()>& isDone, int frames = kPatience) {
        // Each round sends one line and waits for its answer, so the limit counts frames of the
        // module rather than real time.
        for (int round = 0; round < frames; ++round) {
            mObjects = Json::parse(Ask(R"({"device":"tree"})"))["objects"];
            if (isDone()) {
                return true;
            }
        }
        return false;
    }

    /// The first object with that component, and that value in its field; null when there is none.
    Json Find(const std::string& component, const std::string& field = "enabled", const Json& value = true) {
        for (const Json& object : mObjects) {
            const Json& components = object["components"];
            // A component of that name must have the field, or `at` throws. With the defaults,
            // only a component that is enabled is found.
            if (components.contains(component) && components[component].at(field) == value) {
                return object;
            }
        }
        return nullptr;
    }

    // An index belongs to either kind of cell, so both are tried; null when neither has it.
    Json Cell(int index) {
        const Json normal = Find("NormalCell", "_Index", index);
        return normal.is_null() ? Find("SpecialCell", "_Index", index) : normal;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Json& object : mObjects) {
            if (object.contains("text")) {
                texts.push_back(object["text"]);
            }
        }
        return texts;
    }

    // The rectangle holds x, y, width and height, so axis 0 pairs entries 0 and 2, and axis 1
    // pairs 1 and 3: {100, 200, 40, 60} has its centre at 120, 230.
    static double Centre(const Json& object, int axis) {
        return object["rect"][axis].get<double>() + object["rect"][axis + 2].get<double>() / 2;
    }

    // Half the cell's width is the reach on both axes: on a cell 60 wide, the token's centre must
    // be less than 30 away each way.
    static bool StandsOn(const Json& token, const Json& cell) {
        const double reach = cell["rect"][2].get<double>() / 2;
        return std::abs(Centre(token, 0) - Centre(cell, 0)) < reach &&
               std::abs(Centre(token, 1) - Centre(cell, 1)) < reach;
    }

    /// The local token of that id.
    Json Token(int id) {
        const std::string owner = Find("UiLocalPlayer")["path"];
        for (const Json& object : mObjects) {
            // The path keeps out the other players' tokens, which have the same ids. Objects
            // without a Ruraman count as id 0, so 0 cannot be asked for.
            if (object["path"].get<std::string>().starts_with(owner) &&
                object.value("/components/Ruraman/_Id"_json_pointer, 0) == id) {
                return object;
            }
        }
        return nullptr;
    }

    // Taps once a round until the event arrives, since a tap may come before the game is ready for
    // it. An event of that name already held ends the wait without a tap.
    [[nodiscard]] bool TapUntil(const std::string& event, const std::function<Json()>& target) {
        return Watch([&] {
            if (!mEvents.contains(event)) {
                const Json object = target();
                mHost->WriteLine(
                    Json{{"device", "tap"}, {"x", Centre(object, 0)}, {"y", Centre(object, 1)}}.dump());
            }
            return mEvents.contains(event);
        });
    }

    // Declared first and so destroyed last, after the host that keeps its data there.
    TempFolder mFolder;
    std::optional<Program> mServer;
    std::optional<Program> mHost;
    Json mObjects;
    /// The "meta" of the last event of each name.
    std::map<std::string, Json> mEvents;
};

TEST_F(Pipe, PassesMessagesUnchangedKeepsTheLogApartAndEndsWithItsInput) {
    Start();
    // Two lines that cannot be carried out come before a good one, which must still be handled.
    mHost->WriteLine("not a message");
    mHost->WriteLine(R"({"device":"tap"})");
    mHost->WriteLine(R"({"type":"InitMinigame"})");
    mHost->EndInput();

    std::vector<std::string> lines;
    while (const auto line = mHost->ReadLine()) {
        EXPECT_TRUE(Json::accept(*line)) << *line;
        lines.push_back(*line);
    }
    // The check of the last two lines below needs at least two to be there.
    ASSERT_GT(lines.size(), 2U);
    EXPECT_EQ(lines.front(), R"({"type":"FrameworkEvent","data":"quelix_waiting_cache_ready"})");
    EXPECT_THAT(lines, Contains(StartsWith(R"({"type":"QuelixException")")));
    EXPECT_THAT(std::vector(lines.end() - 2, lines.end()),
                ElementsAre(R"({"type":"QuelixReady"})", R"({"type":"MinigameReady"})"));
    EXPECT_EQ(mHost->Finish(), 0);
    EXPECT_THAT(mHost->Errors(), HasSubstr("Game Manager : QuelixReady"));
}

TEST_F(Pipe, AFloodOfFaultsUploadsAFewSmallLogsThatHideTheCookieHoweverItIsSpelt) {
    // Taken before the host starts, so the time measured covers the module's whole run and the
    // bound on uploads is not too tight.
    const auto started = std::chrono::steady_clock::now();
    support::LoopbackServer uploads;
    uploads.Serve("/logs/UploadDeviceLogsMP", {.body = R"({"success":true})"});
    Start({"--log-upload", uploads.Url("/logs/")});
    // The name is spelt with an escape for its first letter, inside JSON that is itself a string.
    // It reads as "cookie" only after both layers are parsed, so a plain search of the line for
    // that name would miss it.
    const std::string escapedName = R"({\"\\u0063ookie\":\"session=SECRET7\",\"userId\":7})";
    mHost->WriteLine(R"({"type":"Init","data":")" + escapedName + R"("})");
    for (int fault = 0; fault < 40; ++fault) {
        // Unreadable, each in its own way, and some of them long.
        mHost->WriteLine(std::to_string(fault) + "{" + std::string(fault % 4 == 0 ? 3'000'000 : 10, '[') +
                         " session=SECRET7");
    }
    // Each answer comes after the lines before it, and the upload ends, one way or the other, within its
    // time-out of two minutes by the module's clock.
    ASSERT_TRUE(Watch(
        [&] {
            // Either ending will do, as only what was sent matters here. The limit of 130 * 30 =
            // 3900 frames is 130 seconds at 30 frames a second, ten more than the time-out.
            const std::string errors = mHost->Errors();
            return errors.find("Device logs Uploaded!") != std::string::npos ||
                   errors.find("Failed to upload device logs") != std::string::npos;
        },
        /*frames=*/130 * 30));
    mHost->EndInput();
    EXPECT_EQ(mHost->Finish(), 0);
    // Real time multiplied by the speed gives the module's time: four real minutes are twelve of
    // its own, which allow 3 + 12 / 5 = 5 uploads.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(
        (std::chrono::steady_clock::now() - started) * kSpeed);

    const auto sent = uploads.Requests();
    ASSERT_FALSE(sent.empty());
    // A few in a burst, then one every five minutes by the module's clock, however slow the machine.
    EXPECT_LE(sent.size(), 3U + minutes.count() / 5);
    // The name appears in its plain spelling though it was sent with an escape, and stars stand
    // for the value.
    EXPECT_THAT(sent[0].body,
                HasSubstr(R"(MessageFromFlutter: "{"type":"Init","data":"{\"cookie\":\"***\")"));
    EXPECT_THAT(sent[0].body, HasSubstr("bytes in all]"));
    for (const auto& upload : sent) {
        EXPECT_LT(upload.body.size(), 1'100'000U) << "about a megabyte at most";
        EXPECT_THAT(upload.body, Not(HasSubstr("SECRET")));
    }
    EXPECT_THAT(mHost->Errors(), Not(HasSubstr("SECRET")));
    // Ten of the faults are over 3,000,000 characters long, so not even one of them may be logged
    // whole.
    EXPECT_LT(mHost->Errors().size(), 2'000'000U);
}

TEST_F(Pipe, ATurnCanBePlayedByTappingWhatTheTreeLists) {
    Start();
    StartMatch();
    ASSERT_TRUE(Watch([&] { return mEvents.contains("rura_turn"); }));
    // Seats start 13 cells apart, counted from 1: seat 1 starts on cell 1 and seat 3 on cell 27.
    const int start = 13 * (mEvents["rura_game_table_loaded"]["seat_no"].get<int>() - 1) + 1;
    EXPECT_TRUE(StandsOn(Token(1), Cell(start)));
    EXPECT_LT(Centre(Cell(start), 0), 540) << "the local player sits bottom left";
    EXPECT_GT(Centre(Cell(start), 1), 960);

    ASSERT_TRUE(TapUntil("rura_dice_roll", [&] { return Find("Dice"); }));
    // Taps the cell rather than the token, which stands on it.
    ASSERT_TRUE(TapUntil("rura_token_move", [&] { return Cell(start); }));
    // No wrap is needed: the last seat starts on cell 40, and a six takes it to 46. From cell 27,
    // a four leads to 31.
    const int landing = start + mEvents["rura_dice_roll"]["dice_value"].get<int>();
    EXPECT_TRUE(Watch([&] { return StandsOn(Token(1), Cell(landing)); }));
}

TEST_F(Pipe, TheBackgroundAndTheNetworkEachMakeTheModuleRejoin) {
    Start();
    StartMatch();
    // Erasing the event as it is seen makes the next wait need a new one, so each rejoin has to
    // load the table again.
    const auto loadsTable = [&] { return mEvents.erase("rura_game_table_loaded") == 1; };
    ASSERT_TRUE(Watch(loadsTable));
    mHost->WriteLine(R"({"device":"pause"})");
    mHost->WriteLine(R"({"device":"resume"})");
    ASSERT_TRUE(Watch(loadsTable));

    mHost->WriteLine(R"({"device":"network","up":false})");
    // Waits for the dialog before the network returns, so that the module has surely noticed the
    // loss.
    ASSERT_TRUE(Watch([&] { return !Find("UiDialogBox").is_null(); }));
    mHost->WriteLine(R"({"device":"network","up":true})");
    EXPECT_TRUE(Watch(loadsTable));
}

TEST_F(Pipe, APictureThatNeverEndsCostsNoFrame) {
    std::ifstream file(RURA_TEST_INPUTS "/endless-background-chunk.png", std::ios::binary);
    const std::string endless{std::istreambuf_iterator<char>(file), {}};
    support::LoopbackServer avatars;
    // Every picture that might be asked for is the endless one, so the test need not know which
    // faces the seats get.
    for (int face = 1; face <= 8; ++face) {
        avatars.Serve(fmt::format("/avatars/{}.png", face), {.body = endless});
    }
    Start();
    StartMatch({{"avatarUrl", avatars.Url("/avatars/")}});
    // Each seat's picture, fetched once: one that does not decode is not fetched again.
    ASSERT_TRUE(support::Eventually([&] { return avatars.Requests().size() >= 2; }));
    // The dice can be rolled only if frames keep coming. The roll also gives a second fetch time
    // to happen before the requests are counted.
    ASSERT_TRUE(TapUntil("rura_dice_roll", [&] { return Find("Dice"); }));
    std::map<std::string, int> fetches;
    for (const auto& request : avatars.Requests()) {
        // Counts as it checks: the first request for a target makes 1, and a repeat makes 2 and
        // fails.
        EXPECT_EQ(++fetches[request.target], 1) << request.target;
    }
    EXPECT_THAT(mHost->Errors(), Not(HasSubstr("CRC")));
    EXPECT_LT(mHost->Errors().size(), 100'000U);
}

TEST_F(Pipe, TheTreeAndTheScreenshotShowWhatIsOnTheScreenInTheChosenLanguage) {
    Start({"--pref", "SelectedLanguage=2"});
    ASSERT_TRUE(Watch([&] { return Find("UiLoadingScreen").is_null(); }));
    EXPECT_THAT(Texts(), IsEmpty()) << "the debug console is active, but not drawn";
    StartMatch();
    ASSERT_TRUE(Watch([&] { return !Find("Board").is_null(); }));
    EXPECT_THAT(Texts(), Contains("आप"));

    const std::string path = mFolder.Path() / "table.png";
    // The odd spacing and order of keys show that the answer is the very line sent, not one
    // written anew from its parsed form.
    const std::string request = R"({ "path": ")" + path + R"(", "device": "screenshot" })";
    EXPECT_EQ(Ask(request), request);
    // Read as soon as the answer is in, so the host must have written the picture before it
    // answers.
    std::ifstream picture(path);
    std::string signature;
    // Reading stops at white space, and a PNG's signature has a carriage return after its first
    // four bytes, so just those four are compared.
    picture >> signature;
    EXPECT_EQ(signature, "\x89PNG");
}

}  // namespace
}  // namespace test
