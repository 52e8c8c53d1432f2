/*
 * Tests the bridge that carries messages between the module and the host app, and the masking that
 * keeps session cookies out of the log. The fixture plays the host's Java plugins and records what
 * they are told; tests speak for the module by dispatching signals, and for the host by sending
 * text to the bridge's scene object. The later tests call MaskCookies directly, first on readable
 * JSON and then on text too damaged to parse. Where a secret must not appear, it is a word that
 * can be searched for.
 */
#include "engine/device/DesktopJava.h"
#include "foundation/ExtensionMethods.h"
#include "net/NetTest.h"
#include "net/host/MaskCookies.h"
#include "net/host/QuelixMessageManager.h"

namespace QuivaneGames {
namespace {

using engine::DesktopJava;
using engine::JavaArguments;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class HostBridge : public test::NetTest {
protected:
    // Both plugins are in place before a bridge starts, so a message sent to the wrong one is
    // heard with its label instead of being lost.
    HostBridge() {
        Bind<SigOnFlutterMessage, SigSendMessageToFlutter, SigSendLogToFlutter>();
        Play(QuelixMessageManager::kPluginClass, "");
        Play(QuelixMessageManager::kLegacyPluginClass, "legacy ");
    }

    void Play(const std::string& pluginClass, const std::string& label) {
        DesktopJava::Class(pluginClass)
            .Method("onQuelixMessage",
                    [this, label](const JavaArguments& given) {
                        // The label goes in front of the text, so one list shows both the order
                        // and the plugin. The message has to be the first argument and a string,
                        // or std::get throws.
                        mHeard.push_back(label + std::get<std::string>(given.at(0)));
                    })
            .Method("onQuelixSceneLoaded", [this](const JavaArguments& given) { mScenes.push_back(given); });
    }

    // The frames let the bridge finish starting. The result can be empty: a second bridge does not
    // survive beside the first.
    engine::Ref<QuelixMessageManager> Start() {
        auto bridge = Make<QuelixMessageManager>();
        RunFrames();
        return bridge;
    }

    void Send(const FlutterMessage& message) { Get<SigSendMessageToFlutter>()->Dispatch(message); }

    std::vector<JavaArguments> mScenes;
};

TEST_F(HostBridge, RewritesOnlyLobbyBoundMessages) {
    const auto bridge = Start();
    std::string seenLater;
    // Added after the bridge has started, to see whether later listeners receive the message as
    // sent or as rewritten.
    Get<SigSendMessageToFlutter>()->AddListener(
        {this, [&](const FlutterMessage& sent) { seenLater = sent.type; }});

    // Names close to the rewritten ones pass unchanged; "gameend" shows that case matters. Heard()
    // hands over only what came since its last call, so each round expects one entry.
    for (const std::string type : {"PlayAgain", "ShowReportProblem", "ShowUiOverlay", "gameend"}) {
        Send({type});
        EXPECT_THAT(Heard(), ElementsAre(R"({"type":")" + type + R"("})"));
    }
    // The same type sent as a log record is passed on with its data and does not count as a return
    // to the lobby.
    Get<SigSendLogToFlutter>()->Dispatch({"GameEnd", "record"});
    EXPECT_THAT(Heard(), ElementsAre(R"({"type":"GameEnd","data":"record"})"));
    EXPECT_FALSE(bridge->BackToLobby());

    Send({"TableQuited", R"({"a":1})"});
    // One message becomes two, in this order: a bare GameEnd, then BackToLobby with the original
    // data, which travels as a quoted string and so has its quotes escaped.
    EXPECT_THAT(Heard(),
                ElementsAre(R"({"type":"GameEnd"})", R"({"type":"BackToLobby","data":"{\"a\":1}"})"));
    EXPECT_EQ(seenLater, "BackToLobby");
    EXPECT_TRUE(bridge->BackToLobby());
}

TEST_F(HostBridge, UsesTheLegacyPluginBelowSdk25) {
    // Set before the bridge starts, so that it is in force whenever the bridge looks. 24 is the
    // highest level below the limit.
    DesktopJava::Class("android.os.Build$VERSION").Field("SDK_INT", 24);
    Start();
    Send({"QuelixReady"});
    EXPECT_THAT(Heard(), ElementsAre(R"(legacy {"type":"QuelixReady"})"));
}

TEST_F(HostBridge, TheFirstBridgeOutlivesScenesAndLaterBridges) {
    const auto first = Start();
    engine::Scene::Open("game", {});
    EXPECT_THAT(mScenes, ElementsAre(JavaArguments{std::string("game"), -1, true, true}));

    // The later bridge is gone after its first frames. Clearing the list next drops anything its
    // start may have sent.
    EXPECT_FALSE(Start());
    Heard();
    Send({"QuelixReady"});
    // Exactly one: two live bridges would deliver the message twice.
    EXPECT_EQ(Heard().size(), 1U);
    EXPECT_TRUE(first);
}

TEST_F(HostBridge, DropsMalformedTextAndNeverLogsTheCookie) {
    const auto bridge = Start();
    std::vector<FlutterMessage> received;
    Get<SigOnFlutterMessage>()->AddListener(
        {this, [&](const FlutterMessage& message) { received.push_back(message); }});
    const std::string init = R"({"type":"Init","data":"{\"cookie\":\"session=SECRET\",\"userId\":7}"})";

    // Tries every proper beginning of the message, from the empty text to the one that lacks just
    // the last brace. None of them is valid JSON, so none may reach a listener.
    for (std::size_t length = 0; length < init.size(); ++length) {
        bridge->Owner()->Send("onMessage", init.substr(0, length));
    }
    // Valid JSON, but with the data as an object where the bridge expects a string; it is refused
    // as well.
    bridge->Owner()->Send("onMessage", R"({"type":"Init","data":{"cookie":"session=SECRET"}})");
    EXPECT_THAT(received, IsEmpty());
    // The host may hear of the failures, but the reports must not quote the text that failed.
    EXPECT_THAT(Heard(),
                testing::Each(testing::AllOf(HasSubstr("QuelixException"), Not(HasSubstr("SECRET")))));

    bridge->Owner()->Send("onMessage", init);
    bridge->Owner()->Send("onMessage", R"({"type":"IsQuelixReady"})");
    ASSERT_EQ(received.size(), 2U);
    // The data arrives with one level of quoting removed, ready to be parsed.
    EXPECT_EQ(received[0].data, R"({"cookie":"session=SECRET","userId":7})");
    // A message without data is delivered with none, not with an empty string.
    EXPECT_FALSE(received[1].data);
    // Only the cookie's value is replaced; the fields around it stay readable in the log.
    EXPECT_TRUE(Logged(R"(\"cookie\":\"***\",\"userId\":7)"));
    EXPECT_FALSE(Logged("SECRET"));
}

TEST_F(HostBridge, ConcealsTheCookieBeforeItLogsTheHostsMessage) {
    const auto bridge = Start();
    // Each with its own secret, which stands in the address too, where only concealing it hides it: one
    // that an earlier case left concealed would hide a fault.
    const std::pair<std::string, std::string> inits[] = {
        {R"({"type":"Init","data":"\uFEFF{\"cookie\":\"session=ALPHA1\",\"csBaseUrl\":\"ws://a/?s=ALPHA1\"}"})",
         "ALPHA1"},
        {"\xEF\xBB\xBF"
         R"({"type":"Init","data":"\uFEFF \n{\"cookie\":\"session=BRAVO2\",\"csBaseUrl\":\"ws://a/?s=BRAVO2\"}"})",
         "BRAVO2"},
        {R"({"type":"Init","data":"{\"cookie\":\"sid=CHARLIE3\",\"csBaseUrl\":\"ws://a/?sid=CHARLIE3\"}"})",
         "CHARLIE3"},
    };
    for (const auto& [init, secret] : inits) {
        // Both logs are emptied so that the checks below see this message alone.
        QzDebug::ClearLogs();
        mLog.Clear();
        bridge->Owner()->Send("onMessage", init);
        EXPECT_TRUE(Logged("MessageFromFlutter")) << init;
        // Proves that the address was logged at all. Without it, a missing secret could just mean
        // a missing line.
        EXPECT_TRUE(Logged("ws://a/?")) << init;
        EXPECT_FALSE(Logged(secret)) << init;
    }
}

TEST_F(HostBridge, ConcealsACookieOfAnyShapeAndOneThatWouldConcealNothingForgetsNone) {
    const auto bridge = Start();
    // Each cookie is listed with the parts that must vanish: the whole string and the value after
    // the equals sign, or every value inside an object or array, numbers included.
    const std::pair<std::string, std::vector<std::string>> cookies[] = {
        {R"("session=ALPHA1")", {"session=ALPHA1", "ALPHA1"}},
        {R"({"Cookie":"session=BRAVO2"})", {"session=BRAVO2", "BRAVO2"}},
        {R"({"session":"CHARLIE3","more":["DELTA4",12345678]})", {"CHARLIE3", "DELTA4", "12345678"}},
        {R"(["sid=ECHO55; lang=en"])", {"sid=ECHO55; lang=en", "ECHO55"}},
    };
    // Messages whose cookie is empty, or as short as the "b" of "a=b". They come after a real one
    // and must not displace what is already concealed.
    const std::string withoutOne[] = {
        R"({"type":"Init","data":"{\"cookie\":\"\",\"userId\":7}"})",
        R"({"type":"GameStart","data":"{\"tableId\":3,\"COOKIE\":\"\"}"})",
        R"({"type":"Init","data":{"cookie":"","userId":7}})",
        R"({"type":"Init","data":"{\"cookie\":\"a=b\",\"userId\":7}"})",
    };
    for (const auto& [cookie, secrets] : cookies) {
        SCOPED_TRACE(cookie);
        // The cookie is parsed first so that it keeps its shape, and the data is then dumped to a
        // string, as the host sends it.
        const JsonValue data = JsonValue::Object{{"COOKIE", JsonValue::Parse(cookie)}, {"userId", 7}};
        bridge->Owner()->Send("onMessage",
                              JsonValue(JsonValue::Object{{"type", "Init"}, {"data", data.Dump()}}).Dump());
        for (const std::string& message : withoutOne) {
            bridge->Owner()->Send("onMessage", message);
        }
        ConcealCookie("");
        for (const std::string& secret : secrets) {
            // An unrelated line that happens to contain the secret. No cookie field marks it, so
            // only the remembered value can hide it.
            engine::Log::Info("echo " + secret);
            EXPECT_FALSE(Logged(secret)) << secret;
        }
        EXPECT_TRUE(Logged("echo ***"));
    }
}

TEST_F(HostBridge, ForwardsOnlyExceptionsAndSurvivesAFailingHost) {
    const auto bridge = Start();
    // A plain error stays in the log; the list heard next holds the exception alone.
    engine::Log::Error("only an error");
    QzDebug::LogException("boom");
    EXPECT_THAT(Heard(),
                ElementsAre(testing::AllOf(HasSubstr(R"("type":"QuelixException")"), HasSubstr("boom\\n"))));

    int calls = 0;
    // Takes the place of the recording method, so from here on calls are counted and each one
    // fails.
    DesktopJava::Class(QuelixMessageManager::kPluginClass)
        .Method("onQuelixMessage", [&](const JavaArguments&) {
            ++calls;
            throw engine::JavaException("host failed");
        });
    Send({"QuelixReady"});
    RunFrames(3);
    // A failed report must not be reported in turn, or each attempt would cause the next without
    // end.
    EXPECT_EQ(calls, 2) << "the message, and one attempt to report its failure";

    // With forwarding switched off the exception no longer reaches the host, and the count stays
    // at 2.
    bridge->_SendExceptionsToFlutter = false;
    QzDebug::LogException("boom");
    EXPECT_EQ(calls, 2);
}

TEST_F(HostBridge, AFloodOfExceptionsReachesTheHostAsAHandfulThatRefills) {
    Start();
    for (int fault = 0; fault < 3000; ++fault) {
        // The first ten are identical and the rest all differ, which shows whether repeats use up
        // the allowance.
        QzDebug::LogException(fault < 10 ? "the same" : Concat("fault ", fault));
    }
    const auto heard = Heard();
    // Asserted, not just expected, because the entries are indexed next.
    ASSERT_EQ(heard.size(), QuelixMessageManager::kExceptionForwardBurst);
    EXPECT_THAT(heard[0], HasSubstr("the same"));
    // The second report is already "fault 10": the nine repeats of the first were not forwarded
    // and cost nothing.
    EXPECT_THAT(heard[1], HasSubstr("fault 10\\n"));
    EXPECT_TRUE(Logged("Enough exceptions were forwarded to the host a moment ago"));

    // A host keeps the module for hours: a fault that keeps coming back still reaches it now and then,
    // and after a quiet while a new bad moment is heard in full again.
    mClock.Advance(QuelixMessageManager::kExceptionForwardRefillSeconds);
    // One refill period earns one report, so the first of these is heard and the second is not.
    QzDebug::LogException("later");
    QzDebug::LogException("later still");
    EXPECT_THAT(Heard(), ElementsAre(HasSubstr("later\\n")));
    // An hour is far longer than a refill needs, yet the allowance stops at the burst: 100 new
    // faults still give no more than that.
    mClock.Advance(3600);
    for (int fault = 0; fault < 100; ++fault) {
        QzDebug::LogException(Concat("again ", fault));
    }
    EXPECT_EQ(Heard().size(), QuelixMessageManager::kExceptionForwardBurst);
}

TEST(MaskCookies, HidesTheValueAtAnyDepthOfQuoting) {
    // The value holds quotes and ends in a backslash, so a search for the next quote would stop
    // too early. The word "cookie" as the value of another field must stay.
    JsonValue secret =
        JsonValue::Object{{"name", "cookie"}, {"Cookie", R"(a="SECRET"; b=SECRET\)"}, {"id", 7}};
    JsonValue masked = JsonValue::Object{{"name", "cookie"}, {"Cookie", "***"}, {"id", 7}};
    // Each round wraps the last text as a string in a new object, so its quotes are escaped once
    // more. The last round has the cookie two levels down.
    for (int depth = 0; depth < 3; ++depth) {
        EXPECT_EQ(MaskCookies(secret.Dump()), masked.Dump());
        secret = JsonValue::Object{{"data", secret.Dump()}};
        masked = JsonValue::Object{{"data", masked.Dump()}};
    }
    // A value that is not a string is replaced whole, and the text is written anew, without the
    // space before the colon.
    EXPECT_EQ(MaskCookies(R"({"cookie" : ["SECRET"]})"), R"({"cookie":"***"})");
    // A null hides nothing and stays, as does the word inside an ordinary value.
    EXPECT_EQ(MaskCookies(R"({"cookie":null,"a":"cookie monster"})"),
              R"({"cookie":null,"a":"cookie monster"})");
    EXPECT_EQ(MaskCookies(R"({"cookie":"SECRET)"), R"({"cookie":"***)") << "unreadable, so by its spelling";
    // The outer text is readable and the inner is not, so the two ways of masking have to work
    // together.
    EXPECT_EQ(MaskCookies(R"({"data":"{\"cookie\":\"SECRET"})"), R"({"data":"{\"cookie\":\"***"})");
}

TEST(MaskCookies, ReadsATextThatStartsWithAByteOrderMarkAsTheReaderDoes) {
    for (const std::string data :
         {"\xEF\xBB\xBF{\"cookie\":\"SECRET\"}", "\xEF\xBB\xBF \r\n[{\"cookie\":\"SECRET\"}]"}) {
        // Makes sure of the premise: the reader accepts a byte order mark, so a cookie behind one
        // is real and has to be found.
        ASSERT_NO_THROW(JsonValue::Parse(data)) << "the reader's view";
        const std::string message = JsonValue(JsonValue::Object{{"type", "Init"}, {"data", data}}).Dump();
        EXPECT_THAT(MaskCookies(message), Not(HasSubstr("SECRET"))) << message;
        EXPECT_THAT(MaskCookies(data), Not(HasSubstr("SECRET"))) << data;
    }
}

TEST(MaskCookies, FindsTheNameAsTheReaderReadsIt) {
    for (const char* name : {R"(cookie)", R"(COOKIE)", R"(\u0063ookie)", R"(Cooki\u0065)"}) {
        JsonValue::Object init;
        init.push_back({"userId", 7});
        init.push_back({JsonValue::Parse(fmt::format(R"("{}")", name)).AsString(), "session=SECRET"});
        // The doubled braces are fmt's way of writing a single one.
        const std::string spelt = fmt::format(R"({{"userId":7,"{}":"session=SECRET"}})", name);
        ASSERT_EQ(JsonValue::Parse(spelt), JsonValue(init)) << "the reader's view of " << spelt;
        EXPECT_EQ(MaskCookies(spelt), fmt::format(R"({{"userId":7,"{}":"***"}})",
                                                  JsonValue::Parse(fmt::format(R"("{}")", name)).AsString()));
        const std::string message = JsonValue(JsonValue::Object{{"type", "Init"}, {"data", spelt}}).Dump();
        EXPECT_THAT(MaskCookies(message), Not(HasSubstr("SECRET"))) << message;
        // One level of quoting more, inside an array, where the message has no field name of its
        // own.
        EXPECT_THAT(MaskCookies(JsonValue(JsonValue::Array{message}).Dump()), Not(HasSubstr("SECRET")));
    }
}

TEST(MaskCookies, FindsTheNameHoweverItIsSpeltInATextTooDamagedToRead) {
    for (const char* name :
         {R"(cookie)", R"(COOKIE)", R"(\u0063ookie)", R"(c\u006Fokie)", R"(Cooki\u0065)"}) {
        // The closing brace is missing, which is enough to make the parser refuse the text, as the
        // next check confirms.
        const std::string damaged = fmt::format(R"({{"userId":7,"{}":"session=SECRET")", name);
        ASSERT_ANY_THROW(JsonValue::Parse(damaged));
        EXPECT_THAT(MaskCookies(damaged), Not(HasSubstr("SECRET"))) << damaged;
        const std::string quoted = JsonValue(damaged).Dump();
        // This outer text lacks its brace too, so neither level can be parsed, and the name has to
        // be recognised with its escapes escaped again.
        const std::string message = R"({"type":"Init","data":)" + quoted;
        EXPECT_THAT(MaskCookies(message), Not(HasSubstr("SECRET"))) << message;
    }
    // Damaged text is changed in place, so the name keeps its escape here, unlike in a readable
    // text.
    EXPECT_EQ(MaskCookies(R"({"c\u006Fokie":"SECRET)"), R"({"c\u006Fokie":"***)");
    EXPECT_EQ(MaskCookies(R"({"c\u0030okie":"SECRET)"), R"({"c\u0030okie":"SECRET)") << "another name";
}

}  // namespace
}  // namespace QuivaneGames
