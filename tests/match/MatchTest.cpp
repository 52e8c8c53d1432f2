/*
 * Drives the game module as a host would: it sends JSON messages, taps the screen and steps the
 * clock, while the server's tables answer through an in-process network. Boot builds server,
 * network and module in that order, and whatever touches them needs it to have run. Time passes in
 * RunFrame, which RunUntil, RunFor and Tap go through, whereas Await spins the module with the
 * clock at rest. RunFrame also counts quiet frames, on which IsQuiet rests, and through it
 * StartMatch and ExpectTableInStep.
 */
#include "match/MatchTest.h"

#include <thread>

#include "engine/assets/PictureDecode.h"
#include "engine/canvas/Screen.h"
#include "engine/device/Device.h"
#include "rura/flow/MessageProcessor.h"
#include "rura/table/Cell.h"
#include "rura/table/Dice.h"
#include "support/ScreenTest.h"
#include "ui/overlays/UiDialogBox.h"

namespace test {
namespace {

/// Long enough for a screen to ease in, and for a button's click to come through.
constexpr double kSettleSeconds = 0.6;

// Without a board there is no socket to ask about, so the answer is false until one is up.
bool IsProcessorIdle() {
    const auto board = view::Board();
    return board && engine::Scene::Find("/MessageProcessor")
                        ->GetComponent<view::rura::MessageProcessor>()
                        ->IsIdle(board->pSocketId());
}

}  // namespace

// The values are set in the body, not in an initializer list, because mWebServer is declared after
// mInit and its URL can be read only once it is built.
MatchTest::MatchTest() {
    mInit = JsonValue::Object{{"userId", kUser},
                              {"playerName", "Tester"},
                              {"avatarUrl", mWebServer.HttpUrl() + "avatars/"},
                              {"channelId", 3},
                              {"lat", "12.9"},
                              {"lng", "-77.6"},
                              {"cookie", "session=" + std::to_string(kUser)},
                              {"csBaseUrl", "ws://tables.test/"},
                              {"version", "1.2.3"}};
    mGameStart = JsonValue::Object{{"gameType", 1},
                                   {"pawnColor", "Yellow"},
                                   {"cashEntryFee", 10},
                                   {"tips", JsonValue::Array{"Two tokens on one cell are safe."}}};
}

// Members are destroyed after this body, so the module can still be drawn and its texts read. A
// test that failed before Boot has no module and saves nothing.
MatchTest::~MatchTest() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (HasFailure() && mModule && test != nullptr) {
        SaveScreenshot(std::string("failed-") + test->name());
        std::cerr << "On screen: " << testing::PrintToString(view::Texts()) << '\n'
                  << "Logged: " << testing::PrintToString(mLog.Problems()) << '\n';
    }
}

// The server is made first, as the argument from which the network is built, and both read the
// stepped clock. The data folder and the message callback are overwritten here, so a test that
// wants its own must build the module itself.
void MatchTest::Boot() {
    mNetwork.emplace(mServer.emplace(mRules, [this] { return Now(); }), [this] { return Now(); });
    mModuleOptions.dataFolder = mDataFolder.Path();
    mModuleOptions.onMessage = [this](const std::string& json) { mHostMessages.push_back(json); };
    mModule.emplace(mPlatform, mModuleOptions);
    // Files are read on another thread. Time stands still meanwhile, so that it passes the same way each run.
    if (!Await([this] { return !HostGot("MinigameReady").empty(); })) {
        throw std::runtime_error("The module did not get ready");
    }
}

// On a module that already runs, this sends a second "Init" and "GameStart" to the same instance.
void MatchTest::StartGame(int players) {
    if (!mModule) {
        Boot();
    }
    mGameStart["templateId"] = players;
    mGameStart["numPlayers"] = players;
    // The module learns this rule from the message and the server learns it from mRules. Taking it
    // from the same value keeps them agreed on which tokens a roll can move.
    mGameStart["isRuramanOutOn6"] = mRules.outOnSix;
    SendToModule("Init", mInit.Dump());
    SendToModule("GameStart", mGameStart.Dump());
    RunFrame();
}

void MatchTest::StartMatch(int players) {
    StartGame(players);
    const auto hasBegun = [this] {
        const standin::Table* table = mServer->TableOf(kUser);
        return table != nullptr && table->Phase() == standin::TablePhase::Playing && IsQuiet();
    };
    if (!RunUntil(hasBegun)) {
        // An exception ends the test, whereas a fatal assertion would leave just this helper and
        // let the test go on without a match.
        throw std::runtime_error("The match did not begin");
    }
}

void MatchTest::SendToModule(const std::string& type, const std::optional<std::string>& data) {
    JsonValue message = JsonValue::Object{{"type", type}};
    if (data) {
        message["data"] = *data;
    }
    mModule->SendMessage(message.Dump());
}

void MatchTest::SetInBackground(bool isInBackground) {
    // Set before the frame below, which reads it to decide whether the backlog grows or is
    // cleared.
    mIsInBackground = isInBackground;
    isInBackground ? mModule->Pause() : mModule->Resume();
    RunFrame();
}

void MatchTest::SetOnline(bool isOnline) {
    engine::Device::SetReachability(isOnline ? engine::Reachability::LocalNetwork
                                             : engine::Reachability::NotReachable);
}

std::vector<std::string> MatchTest::HostGot(std::string_view type) const {
    std::vector<std::string> found;
    // The type has to be the first key. The closing quote keeps one type from matching a longer
    // one: "Play" does not find "PlayAgain".
    const std::string head = fmt::format(R"({{"type":"{}")", type);
    for (const std::string& text : mHostMessages) {
        if (text.starts_with(head)) {
            found.push_back(JsonValue::Parse(text)["data"].ToString());
        }
    }
    return found;
}

std::vector<std::string> MatchTest::EventNames() const {
    std::vector<std::string> names;
    for (const std::string& event : HostGot("AnalyticsEvent")) {
        names.push_back(JsonValue::Parse(event)["type"].AsString());
    }
    return names;
}

// The loop does not stop at a match, so a later event overwrites an earlier one. With no match the
// result is a default JsonValue.
MatchTest::JsonValue MatchTest::EventMeta(std::string_view name) const {
    JsonValue meta;
    for (const std::string& text : HostGot("AnalyticsEvent")) {
        if (JsonValue event = JsonValue::Parse(text); event["type"].AsString() == name) {
            meta = event["meta"];
        }
    }
    return meta;
}

void MatchTest::RunFrame() {
    // A picture's decode has a deadline on the engine's clock: time stands still while one runs, as it does
    // while files are read, so that a busy machine does not make a sound picture late.
    if (engine::PictureDecode::Decoding() == 0) {
        mPlatform.Steps().Advance(mFrameSeconds);
    }
    // The network goes before the module, so that what it delivers is there for the module's frame
    // of the same step.
    const std::size_t delivered = mNetwork->Pump();
    mModule->RunFrameNow();
    // A connection hands the module all that waits, but only in a frame that runs.
    mBacklog = mIsInBackground ? mBacklog + static_cast<int>(delivered) : 0;
    // Three frames without a delivery count 1, 2, 3, and a single delivery sets the count back to
    // 0. In the background a backlog holds it at 0 until the first frame after the return.
    mQuietFrames = delivered == 0 && mBacklog == 0 ? mQuietFrames + 1 : 0;
}

void MatchTest::RunFor(double seconds) {
    static_cast<void>(RunUntil([] { return false; }, seconds));
}

// The condition is checked before the first frame and before the deadline, so one that already
// holds costs no time. RunFrame is virtual, so a fixture's override takes part in each step.
bool MatchTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    for (const double end = Now() + seconds; !condition(); RunFrame()) {
        if (Now() >= end) {
            return false;
        }
    }
    return true;
}

// Calls the module directly and not RunFrame, so neither the clock nor the in-process network
// moves. An override of RunFrame can therefore wait here without recursion.
bool MatchTest::Await(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        mModule->RunFrameNow();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool MatchTest::IsQuiet() const {
    return mQuietFrames >= 3 && !mIsInBackground && mNetwork->IsConnected() && mNetwork->IsQuiet() &&
           IsProcessorIdle() && !view::IsAnyTokenInFlight();
}

void MatchTest::ExpectTableInStep() {
    // A test may just have changed the server's table directly, while the quiet count still stands
    // from before. This frame lets the change be delivered and reset the count; without it IsQuiet
    // could hold at once and the old screen be compared.
    RunFrame();
    ASSERT_TRUE(RunUntil([this] { return IsQuiet(); })) << "the table does not come to rest";
    EXPECT_THAT(view::Differences(Table()), testing::IsEmpty());
}

// The tap goes to a point on the screen, not to the object, so a target that is covered does not
// get it. The target must not be null.
void MatchTest::Tap(const engine::Ref<engine::SceneObject>& target) {
    mPlatform.PostTap(engine::Screen::BoundsOf(*target->GetTransform()).Center());
    RunFrame();
}

void MatchTest::Press(std::string_view rootPath, std::string_view name) {
    RunFor(kSettleSeconds);
    const auto button = view::Find(rootPath, name);
    ASSERT_TRUE(button) << name << " is not shown in " << rootPath;
    Tap(button);
    RunFor(kSettleSeconds);
}

void MatchTest::Answer(std::string_view button) {
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(view::Dialog()); })) << "no dialog is open";
    RunFor(kSettleSeconds);
    const auto box = view::Dialog();
    // Any text other than "Okay" and "Yes" taps the No button.
    Tap((button == "Okay" ? box->pBtnOkay() : (button == "Yes" ? box->pBtnYes() : box->pBtnNo()))->Owner());
    RunFor(kSettleSeconds);
}

void MatchTest::Roll(int value) {
    ASSERT_TRUE(RunUntil(view::IsDiceWaiting)) << "the dice does not come";
    RunFor(0.3);
    // Loaded before the tap, so that the value is in place when the roll is asked for. Roll
    // returns once the tap is taken, while the dice may still be spinning.
    Table().LoadDice({value});
    Tap(view::Board()->pDice()->Owner());
    ASSERT_TRUE(RunUntil([] { return !view::IsDiceWaiting(); }, 0.2)) << "the dice does not take the tap";
}

void MatchTest::RollAndMove(int value, int tokenId) {
    Roll(value);
    const auto token = view::Token(LocalSeat(), tokenId);
    // A token without an alternative sets off by itself, so it may be hopping before it could be
    // chosen. Just the other case needs a tap.
    ASSERT_TRUE(RunUntil([&] { return token->CanBeSelected() || token->IsHopping(); }, 3));
    if (token->CanBeSelected()) {
        Tap(token->Owner());
    }
    ASSERT_TRUE(RunUntil([&] { return token->IsHopping(); }, 3)) << "the token does not set off";
    ASSERT_TRUE(RunUntil([&] { return !token->IsHopping(); }, 3));
}

bool MatchTest::PlayIfAsked() {
    if (view::IsDiceWaiting()) {
        Tap(view::Board()->pDice()->Owner());
        return true;
    }
    const auto offered = view::OfferedTokens();
    // With nothing offered this is the end iterator, so no tap is made and the result is false.
    // Among equals the first one offered is taken.
    const auto furthest = std::max_element(
        offered.begin(), offered.end(),
        [](const auto& left, const auto& right) { return left->pPathPosition() < right->pPathPosition(); });
    if (furthest != offered.end()) {
        Tap((*furthest)->Owner());
    }
    return !offered.empty();
}

void MatchTest::PlayToResults() {
    // The condition does the playing: each check taps what is waiting, and the results are looked
    // for only when nothing is. With a match time of 45 the limit is 345 seconds.
    const auto isOver = [this] { return !PlayIfAsked() && view::ShowsResults(); };
    ASSERT_TRUE(RunUntil(isOver, mRules.matchTime + 300)) << "the results do not come";
}

void MatchTest::SaveScreenshot(const std::string& name) {
    ScreenTest::SaveScreenshot(name);
}

double MatchTest::Now() const {
    return std::chrono::duration<double>(mPlatform.GetClock().Wall().time_since_epoch()).count();
}

standin::UserId MatchTest::PlayerIn(int seat) {
    for (const standin::Player& player : Table().Players()) {
        if (player.seat == seat) {
            return player.id;
        }
    }
    return 0;
}

// Seats that are not in the map keep their tokens. Steps left out of a list are zero, so {27, 5}
// puts tokens 3 and 4 on their start cell.
void MatchTest::Arrange(const std::map<int, Steps>& stepsBySeat) {
    for (const auto& [seat, steps] : stepsBySeat) {
        Table().PlaceTokens(seat, steps);
    }
    ExpectTableInStep();
}

// The data is inserted as it is and so must be valid JSON. The server's own table does not change.
void MatchTest::Inject(int type, const std::string& data) {
    mNetwork->Inject(fmt::format(R"({{"type":{},"success":true,"data":{}}})", type, data));
}

}  // namespace test
