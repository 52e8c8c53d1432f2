#include <map>
#include <random>
#include <set>

#include "engine/assets/ContentRequest.h"
#include "engine/canvas/RawImage.h"
#include "foundation/QzDebug.h"
#include "match/MatchTest.h"
#include "support/LoopbackServer.h"
#include "ui/core/UiItem.h"
#include "ui/overlays/UiDialogBox.h"

namespace test {
namespace {

using QuivaneGames::JsonValue;
namespace rura = view::rura;

/// Damages JSON texts: mostly one value, so that the text still reaches its handler, sometimes its bytes.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : mRandom(seed) {}

    std::size_t Pick(std::size_t count) { return mRandom() % count; }

    std::string Damage(const std::string& text) {
        if (Pick(8) == 0) {
            return DamageBytes(text);
        }
        JsonValue json = JsonValue::Parse(text);
        for (std::size_t count = 1 + Pick(3); count > 0; --count) {
            // Damage to the envelope nearly always ends the table, so it is the rarer kind.
            if (json.Find("data") != nullptr && Pick(12) != 0) {
                json["data"] = DamageValue(json["data"]);
            } else {
                json = DamageValue(json);
            }
        }
        return json.Dump();
    }

private:
    std::string DamageBytes(std::string text) {
        const std::size_t at = Pick(text.size());
        switch (Pick(3)) {
            case 0:
                return text.substr(0, at);
            case 1:
                return text.insert(at, std::string(Pick(200), '['));
            default:
                text[at] = static_cast<char>(Pick(256));
                return text;
        }
    }

    JsonValue OddValue() {
        static const JsonValue::Array values =
            JsonValue::Parse(
                R"([0, 1, 2, 3, 4, 5, 6, 7, -1, 27, 52, 106, 306, 41, 101, 1100, 32767, 2147483647,
                -2147483648, 9223372036854775807, -9223372036854775808, 0.5, 1e30, -1e30, 1e300, true, false, null,
                "", "7", "NaN", "2-", "{0}{9", "<sprite name=<color=#", "../..", "\u0000\ud83d\ude00", [], [null], [{}], {}])")
                .AsArray();
        return values[Pick(values.size())];
    }

    JsonValue DamageValue(const JsonValue& value) {
        if (value.IsString() && value.AsString().starts_with("{\"") && Pick(8) != 0) {
            return DamageValue(JsonValue::Parse(value.AsString())).Dump();
        }
        if (value.IsObject() && !value.AsObject().empty() && Pick(20) != 0) {
            return DamageOneOf(value.AsObject(), [](auto& member) -> JsonValue& { return member.value; });
        }
        if (value.IsArray() && !value.AsArray().empty() && Pick(20) != 0) {
            return DamageOneOf(value.AsArray(), [](auto& item) -> JsonValue& { return item; });
        }
        return OddValue();
    }

    template <class List, class ValueOf>
    JsonValue DamageOneOf(List list, ValueOf valueOf) {
        const auto chosen = list.begin() + static_cast<std::ptrdiff_t>(Pick(list.size()));
        const std::size_t kind = Pick(10);
        if (kind == 0) {
            list.erase(chosen);
        } else if (kind == 1) {
            list.push_back(typename List::value_type(*chosen));
        } else {
            valueOf(*chosen) = DamageValue(valueOf(*chosen));
        }
        return list;
    }

    std::mt19937 mRandom;
};

/// Feeds damaged server and host messages to a live table, a few at a time, and then expects a full state to
/// put it right. RURA_MUTATIONS sets how many; --gtest_random_seed chooses them.
class HostileInput : public MatchTest, public engine::Object {
protected:
    static constexpr int kRound = 8;

    void SetUp() override {
        engine::Log::SetEcho(false);
        // Turns never time out, so the server stands still while the module is being confused.
        mRules.matchTime = mRules.turnTime = 80000;
        mFrameSeconds = 0.25;
        Boot();
        Bound<QuivaneGames::SigConnectSocketV2>()->AddListener(
            {this, [this](const auto& /*url*/, rura::SocketId id, const auto& /*headers*/) {
                 mSockets.insert(id);
             }});
        StartMatch(4);
        CollectSamples();
    }

    /// Every kind of message, from a whole match at another table with the same players.
    void CollectSamples() {
        std::map<int, std::string> byType;
        standin::Table other(Table().Id(), 4, {.matchTime = 200, .fillTime = 11, .firstSeat = 1}, 0,
                             [&](standin::UserId /*user*/, const standin::Message& message) {
                                 byType[message.type] = standin::messages::Envelope(message, 1, 1, Now());
                             });
        other.Seat(kUser);
        other.Handle(kUser, {standin::RequestType::FullState});
        const std::string error = byType.at(41);
        for (int second = 0; other.Phase() != standin::TablePhase::Finished; ++second) {
            other.Update(second);
            other.Handle(kUser, {standin::RequestType::FullState});
            if (second % 10 == 9 && other.IsRunning()) {
                mTableSamples.push_back(byType[std::array{41, 1100, 1100, 1400, 2100}.at(second / 10 % 5)]);
            }
        }
        other.Rejoin(kUser);
        other.RequestNewMatch();
        other.Abandon("Abandoned");
        for (const auto& [type, text] : byType) {
            mRareSamples.push_back(text);
        }
        mRareSamples.push_back(error);
        std::erase(mTableSamples, "");
        for (const char* message :
             {R"(1400,"data":{"playerId":7,"timeRemaining":15,"extraTimeRemaining":5})",
              R"(2100,"data":{"playerId":7,"diceValue":6})", R"(1600,"data":{"playerId":7})"}) {
            mTableSamples.push_back(fmt::format(R"({{"success":true,"type":{}}})", message));
        }
    }

    void FeedOne() {
        const auto oneOf = [this](const auto& samples) { return samples.at(mMutator.Pick(samples.size())); };
        const std::size_t kind = mMutator.Pick(20);
        std::string text;
        if (kind == 0) {
            const auto [type, data] =
                oneOf(std::array{std::pair{"Init", mInit.Dump()}, std::pair{"GameStart", mGameStart.Dump()},
                                 std::pair{"KeyDown", std::string("Escape")}});
            text = mMutator.Damage(JsonValue(JsonValue::Object{{"type", type}, {"data", data}}).Dump());
            mModule->SendMessage(text);
            mHasHostSpoken = true;
        } else {
            text = mMutator.Damage(oneOf(kind < 5 ? mRareSamples : mTableSamples));
            mNetwork->Inject(text);
        }
        mRecent += text + "\n";
        RunFrame();
    }

    bool IsTableLive() const {
        const auto& tables = Bound<rura::GameDataModel>()->serverGameData.pTables();
        return !mHasHostSpoken && tables.size() == 1 && mNetwork->IsConnected() && !view::Dialog() &&
               tables.begin()->second->gameState == rura::GameState::InGame;
    }

    /// Some messages rightly end the table. The host then sends the player back to it.
    void Restart() {
        do {
            while (const auto box = view::Dialog()) {
                box->pBtnOkay()->PerformClick();
                RunFrame();
            }
            for (const rura::SocketId socketId : std::exchange(mSockets, {})) {
                Bound<rura::SigBackToLobby>()->Dispatch(socketId);
            }
            RunFor(4);
        } while (view::Dialog());
        mHasHostSpoken = false;
        StartGame(4);
    }

    Mutator mMutator{static_cast<std::uint32_t>(GTEST_FLAG_GET(random_seed))};
    /// What changes a table in play, and everything else.
    std::vector<std::string> mTableSamples;
    std::vector<std::string> mRareSamples;
    std::set<rura::SocketId> mSockets;
    std::string mRecent;
    bool mHasHostSpoken = false;
};

TEST_F(HostileInput, CrashesNothingAndAFullStateRestoresTheTable) {
    const char* wanted = std::getenv("RURA_MUTATIONS");
    const int total = wanted != nullptr ? std::stoi(wanted) : 600;
    mGameStart["tableId"] = Table().Id();
    standin::Table& table = Table();
    int fed = 0;
    int restoredInPlace = 0;
    while (fed < total) {
        mRecent.clear();
        for (int count = 0; count < kRound && IsTableLive(); ++count, ++fed) {
            FeedOne();
        }
        ASSERT_TRUE(RunUntil([this] { return !IsTableLive() || IsQuiet(); }, 200)) << mRecent;
        restoredInPlace += IsTableLive() ? 1 : 0;
        if (!IsTableLive()) {
            Restart();
        }
        table.PlaceTokens(1, {fed % 7, fed % 23, fed % 51, 0});
        RunFrame();
        ASSERT_TRUE(RunUntil([this] { return IsQuiet(); })) << mRecent;
        ASSERT_THAT(view::Differences(table), testing::IsEmpty()) << mRecent;
        ASSERT_FALSE(mLog.Contains("DeadReference")) << mRecent;
        mLog.Clear();
        mHostMessages.clear();
    }
    std::cout << fed << " messages; " << restoredInPlace << " times restored on the same board\n";
    EXPECT_GT(restoredInPlace, total / kRound / 4);
}

/// A table of four whose avatars are all one refused file.
class RefusedPictureTest : public MatchTest {
protected:
    /// Each seat shows the default picture, each face's failure is logged once, for `reason`, and each face
    /// is fetched `fetches` times.
    void ExpectTheDefaultLoggedOnce(const std::string& file, const std::string& reason, int fetches) {
        support::LoopbackServer avatars;
        for (int face = 1; face <= 8; ++face) {
            // Made for each request, so that a long file is not held eight times over.
            avatars.ServeWith(fmt::format("/avatars/{}.png", face),
                              [&file](const auto&) { return support::LoopbackServer::Reply{.body = file}; });
        }
        mInit["avatarUrl"] = avatars.Url("/avatars/");
        StartMatch(4);
        RollAndMove(6, 1);

        const auto reports = [&](const std::string& face) {
            return std::ranges::count_if(QuivaneGames::QzDebug::GetLogs(), [&](const std::string& entry) {
                return entry.find(face) != std::string::npos && entry.find(reason) != std::string::npos;
            });
        };
        // A failure is reported once the last of its three tries has failed. Each try starts once the one
        // before has been handled, so by the report of the third one, a report of each try would have come
        // too. A file that did not decode is not fetched again for the tries after it.
        std::map<std::string, int> tries;
        ASSERT_TRUE(Await([&] {
            tries.clear();
            for (const auto& request : avatars.Requests()) {
                ++tries[avatars.Url(request.target)];
            }
            return tries.size() == 4 && std::ranges::all_of(tries, [&](const auto& face) {
                       return face.second >= fetches && reports(face.first) > 0;
                   });
        })) << testing::PrintToString(tries);
        RunFor(5);
        tries.clear();
        for (const auto& request : avatars.Requests()) {
            ++tries[avatars.Url(request.target)];
        }
        for (const auto& face : tries) {
            EXPECT_EQ(reports(face.first), 1) << face.first;
            EXPECT_EQ(face.second, fetches) << face.first;
        }
        int seats = 0;
        for (const auto& picture : engine::Scene::FindAll<engine::RawImage>()) {
            if (picture->Owner()->Name() == "Picture" &&
                picture->Owner()->GetTransform()->Parent()->Owner()->Name() == "Disc") {
                EXPECT_EQ(picture->GetTexture()->Name(), "DefaultAvatar.texture");
                ++seats;
            }
        }
        EXPECT_EQ(seats, 4);
    }
};

TEST_F(RefusedPictureTest, OneThatDoesNotDecodeShowsTheDefaultAndIsLoggedOnce) {
    ExpectTheDefaultLoggedOnce(engine::Files::ReadText(RURA_TEST_INPUTS "/endless-background-chunk.png"),
                               "cannot be decoded: it ends early", 1);
}

TEST_F(RefusedPictureTest, OneLongerThanAnyPictureShowsTheDefaultAndIsLoggedOnce) {
    // It would decode: only its length gives it away.
    std::string longer(engine::AsText(engine::Bitmap(16, 16).Encode(engine::ImageFormat::Png)));
    longer.resize(engine::ContentRequest::kLongestPicture + 1, '\0');
    ExpectTheDefaultLoggedOnce(longer, "The reply is too large", 3);
}

}  // namespace
}  // namespace test
