/*
 * Pins down how records turn into JSON text and back. The sample types list their members in
 * DescribeJson, which serves both directions; tests pass text or objects through FromJson and
 * ToJson and compare the outcome. Bad input is checked twice, as a raised JsonError and as an
 * entry in the shared debug log, cleared before each such case.
 */
#include <gtest/gtest.h>

#include "engine/core/OrderedMap.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames {
namespace {

using Json = ExtensionMethods;

enum class Suit { None, Red, Black };

struct Envelope {
    virtual ~Envelope() = default;
    virtual void DescribeJson(JsonRecord& json) { json.Member("type", type); }

    int type = 0;
};

struct Seat {
    void DescribeJson(JsonRecord& json) {
        json.Member("id", id).Member("suit", suit, QVStringEnumConverter{}).Member("rank", rank);
    }

    std::int64_t id = 0;
    Suit suit = Suit::Black;
    Suit rank = Suit::None;
};

struct Table : Envelope {
    void DescribeJson(JsonRecord& json) override {
        // The base goes first so that type leads the text; through the virtual call a Table
        // written as an Envelope still shows its own members.
        Envelope::DescribeJson(json);
        json.Member("name", name).Member("fee", fee).Member("seats", seats).Member("tags", tags);
        json.Member("extra", extra).Member("next", next);
    }

    std::optional<std::string> name;
    float fee = 0;
    std::vector<Seat> seats;
    std::optional<engine::StringMap> tags;
    JsonValue extra;
    std::shared_ptr<Table> next;
};

TEST(Json, WritesMembersInTableOrderAndLeavesOutWhatIsAbsent) {
    Table table;
    table.fee = 0.1F;
    // 2^53 + 1 is the first whole number a double cannot hold, so it shows that ids stay integers
    // throughout. 7 has no name in Suit and is written as a number.
    table.seats = {{9'007'199'254'740'993, Suit::Red, Suit::Black}, {-1, static_cast<Suit>(7)}};
    EXPECT_EQ(Json::ToJson<Envelope>(table),
              R"({"type":0,"fee":0.1,"seats":[{"id":9007199254740993,"suit":"Red","rank":2},)"
              R"({"id":-1,"suit":7,"rank":0}]})");
}

TEST(Json, ARecordSurvivesTheRoundTrip) {
    // Already in the form ToJson writes, so the texts can be compared directly: z stays before a,
    // 2.0 keeps its fraction and 2^64 - 1 needs the unsigned range.
    const std::string text =
        R"({"type":3,"name":"₹ \"x\"","fee":12.5,"seats":[],"tags":{"z":"1","a":"2"},)"
        R"("extra":{"b":[null,true,18446744073709551615],"a":1.5},"next":{"type":4,"fee":2.0,"seats":[]}})";
    EXPECT_EQ(Json::ToJson(Json::FromJson<Table>(text)), text);
}

TEST(Json, NullMissingAndUnknownMembersChangeNothing) {
    EXPECT_EQ(Json::FromJson<Seat>(R"({"suit":null,"other":[1]})").suit, Suit::Black);
    EXPECT_FALSE(Json::FromJson<std::optional<Seat>>("null"));
    EXPECT_FALSE(Json::FromJson<std::shared_ptr<Seat>>(" "));
    EXPECT_EQ(Json::ToJson(std::optional<Seat>()), "null");
}

TEST(Json, RealNumbersHaveTheirShortestForm) {
    // The digits are the fewest that give back the same float; going through double would print
    // more of them for 0.000649F. NaN has no JSON form and becomes null.
    EXPECT_EQ(Json::ToJson(std::vector{0.000649F, 16777216.0F, -1e-7F, std::nanf("")}),
              "[0.000649,16777216.0,-1e-07,null]");
    EXPECT_EQ(Json::ToJson(std::vector{0.001579, 0.1 + 0.2, 1e21}), "[0.001579,0.30000000000000004,1e+21]");
}

TEST(Json, HalfAnEmojiDoesNotCostTheMessage) {
    // The pair D83C DFB2 is one emoji, and a half without its partner becomes U+FFFD. The second
    // text has two such halves before a whole pair. In the third the backslash is itself escaped,
    // so nothing is replaced.
    const std::pair<std::string, std::string> cases[] = {
        {R"("Asha\ud83c")", "Asha\uFFFD"},
        {R"("\uDFB2\uD83C\uD83C\uDFB2\u00e9")", "\uFFFD\uFFFD🎲é"},
        {R"("\\ud83c")", R"(\ud83c)"},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(Json::FromJson<std::string>(text), name) << text;
    }
    EXPECT_THROW(Json::FromJson<std::string>(R"("\ud83c\ud)"), JsonError);
}

TEST(Json, QuotedNumbersAreNumbers) {
    const auto table = Json::FromJson<Table>(R"({"type":"12","name":42,"fee":"2.5","seats":[{"id":7.0}]})");
    EXPECT_EQ(Json::ToJson(table),
              R"({"type":12,"name":"42","fee":2.5,"seats":[{"id":7,"suit":"Black","rank":0}]})");
}

TEST(Json, BadInputIsLoggedOnceWithItsPathAndRaised) {
    // Each text comes with the path to expect. 4294967296 is 2^32, too large for int; 1e300 is
    // beyond float. Broken syntax has no path, and 100,000 open brackets must end in an error, not
    // use up the stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"seats":[{},{"id":"abc"}]})", "seats[1].id"},
        {R"({"type":1.5})", "type"},
        {R"({"type":4294967296})", "type"},
        {R"({"fee":1e300})", "fee"},
        {R"({"next":{"name":{}}})", "next.name"},
        {R"({"tags":{"a":[]}})", "tags.a"},
        {"[]", ""},
        {"{\"type\":", ""},
        {"", ""},
        {"{\"extra\":" + std::string(100'000, '['), ""},
    };
    for (const auto& [text, path] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        QzDebug::ClearLogs();
        EXPECT_THROW(Json::FromJson<Table>(text), JsonError);
        const auto logs = QzDebug::mDebugLogs();
        // An error found at seats[1].id passes through several records on its way out and still
        // leaves one entry.
        ASSERT_EQ(logs.size(), 1U);
        EXPECT_TRUE(logs[0].logString.starts_with("JSON Deserialize Exception : Message : "));
        EXPECT_TRUE(Strings::Contains(logs[0].logString, "\n Path : " + path + "\n"));
    }
}

TEST(Json, ARecordThatHoldsItselfIsRefused) {
    const auto table = std::make_shared<Table>();
    table->next = table;
    EXPECT_THROW(Json::ToJson(table), JsonError);
    // Breaks the ring, which would otherwise keep the table alive for good, so that it can be
    // written again.
    table->next.reset();
    EXPECT_NO_THROW(Json::ToJson(table));
}

TEST(Json, AnEnumerationByNameNeverFailsTheRead) {
    // A name matches in either case and a number by value; an unknown name or a wrong kind of
    // token gives None, not the default Black.
    const std::pair<std::string, Suit> cases[] = {
        {"\"RED\"", Suit::Red}, {"1", Suit::Red}, {"\"Green\"", Suit::None}, {"{}", Suit::None}};
    for (const auto& [token, expected] : cases) {
        EXPECT_EQ(Json::FromJson<Seat>("{\"suit\":" + token + "}").suit, expected) << token;
    }
}

struct Version {
    void DescribeJson(JsonRecord& json) { json.Member("hash", hash).Member("size", size); }

    std::string hash;
    std::uint64_t size = 0;
};

TEST(Json, AMapKeepsTheOrderOfItsTextAndARepeatedNameTheFirstPlace) {
    const auto map = Json::FromJson<engine::StringMap>(R"({"z":"1","a":"2","z":"3","m":"4"})");
    EXPECT_THAT(
        map, testing::ElementsAre(testing::Pair("z", "3"), testing::Pair("a", "2"), testing::Pair("m", "4")));
    EXPECT_EQ(map.at("m"), "4");
    EXPECT_EQ(Json::ToJson(map), R"({"z":"3","a":"2","m":"4"})");

    // A repeated entry of records is read over the first one.
    const auto versions = Json::FromJson<engine::OrderedMap<std::string, Version>>(
        R"({"x":{"hash":"a","size":1},"y":{"hash":"b"},"x":{"hash":"c"}})");
    EXPECT_EQ(versions.begin()->first, "x");
    EXPECT_EQ(versions.at("x").hash, "c");
    // The second x has no size, so the 1 read from the first remains.
    EXPECT_EQ(versions.at("x").size, 1U);
    EXPECT_EQ(versions.size(), 2U);
}

TEST(Json, GetJsonNodeCutsOutOneMember) {
    const std::string text = R"({"data": {"x": 1}, "type": "t"})";
    EXPECT_EQ(Json::GetJsonNode(text, "data"), R"({"x":1})");
    EXPECT_EQ(Json::GetJsonNode(text, "type"), R"("t")");
    EXPECT_FALSE(Json::GetJsonNode(text, "meta"));
    EXPECT_EQ(QzDebug::mDebugLogs().back().logString, "Could not find token meta in given string");
    EXPECT_THROW(Json::GetJsonNode("[1]", "data"), JsonError);
}

class EnvelopeFactory : public JsonCreationConverter<Envelope> {
    std::shared_ptr<Envelope> Create(const JsonValue& object) const override {
        // The object alone decides the class: with seats it becomes a Table, whose own description
        // then reads the members.
        return object.Find("seats") != nullptr ? std::make_shared<Table>() : std::make_shared<Envelope>();
    }
};

struct Converted {
    void DescribeJson(JsonRecord& json) {
        json.Member("color", color, QVColorConverter{})
            .Member("day", day, DateFormatConverter("dd.MM.yyyy"))
            .Member("body", body, EnvelopeFactory{});
    }

    engine::Color color;
    DateTime day;
    std::shared_ptr<Envelope> body;
};

TEST(Json, ConvertersShapeSingleMembers) {
    const std::string text =
        R"({"color":"FF0080","day":"05.03.2024","body":{"type":1,"fee":2.5,"seats":[]}})";
    const auto converted = Json::FromJson<Converted>(text);
    // 80 in hexadecimal is 128 of 255, and alpha is 1 as the text gives none.
    EXPECT_EQ(converted.color, (engine::Color{1, 0, 128 / 255.0F, 1}));
    EXPECT_EQ(converted.day, DateTime(2024, 3, 5));
    EXPECT_EQ(Json::ToJson(converted), text);
}

}  // namespace
}  // namespace QuivaneGames
