/*
 * Checks how log entries leave the game, either as messages to the host or as HTTP posts to a
 * loopback server standing in for the logging services. A test adds a service component pointed at
 * the server, logs, then runs frames until enough posts have arrived and reads their bodies. The
 * cases cover repeats, queueing while offline, retries, rate limits, and secrets that become known
 * only after an entry was logged.
 */
#include <future>

#include "DiagnosticsTest.h"
#include "diagnostics/remote/Loggly.h"
#include "engine/device/Device.h"
#include "support/LoopbackServer.h"

namespace QuivaneGames {
namespace {

using engine::Log;
using testing::ElementsAre;
using testing::HasSubstr;

// Kept out of line so that its calls have a stack frame of their own; inlined into the test, the
// same text could pass for a repeat.
[[gnu::noinline]] void WarnFromElsewhere(const std::string& text) {
    Log::Warning(text);
}

class RemoteLogging : public test::DiagnosticsTest {
protected:
    void AddLoggly() {
        Add("Loggly", R"({"_URL": ")" + mServer.Url("/inputs/secret-token/tag/rura") + "\"}");
    }
    // The component is given an address ending in "rura" but posts to "rura-live", so the answer
    // has to be registered under the longer path.
    void AnswerLoggly(int status) { mServer.Serve("/inputs/secret-token/tag/rura-live", {.status = status}); }

    /// The "Message" field of each form posted so far.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& request : mServer.Requests()) {
            // The marker is 9 characters long. The value is cut at the next '&' and stays
            // form-encoded, which is why tests compare plain words such as "echo" and not text
            // with '=' in it.
            const std::string rest = request.body.substr(request.body.find("&Message=") + 9);
            messages.push_back(rest.substr(0, rest.find('&')));
        }
        return messages;
    }

    /// `secondsPerFrame` lets the engine's clock run meanwhile.
    void AwaitPosts(std::size_t count, double secondsPerFrame = 0) {
        // A timeout ends only this helper, not the test that called it. More posts than `count`
        // also satisfy it, so exact numbers must be checked on Messages().
        ASSERT_TRUE(Await([&] {
            mClock.Advance(secondsPerFrame);
            return mServer.Requests().size() >= count;
        }));
    }

    support::LoopbackServer mServer;
};

TEST_F(RemoteLogging, TheHostGetsEachProblemOnce) {
    Add("FlutterLogs");
    RemoteLoggingBase::AddMeta("Table", "9");
    Log::Info("chatter");
    for (int repeat = 0; repeat < 3; ++repeat) {
        Log::Warning("careful");
        // Checked inside the loop, so the first warning must go out at once and the info line
        // before it must not count.
        ASSERT_EQ(mToHost.size(), 1U);
    }
    Log::Warning("careful");
    EXPECT_EQ(mToHost.size(), 1U) << "a copy of the call, as when the optimiser unrolls the loop";
    EXPECT_EQ(mToHost[0].type, "GameTableLogs");
    JsonValue data = LastDataToHost();
    std::vector<std::string> keys;
    for (const JsonMember& member : data.AsObject()) {
        keys.push_back(member.name);
    }
    EXPECT_THAT(keys, ElementsAre("Build", "Version", "Platform", "NetWorkType", "DeviceModel", "DeviceOS",
                                  "Type", "Message", "Time", "ProcessorCount", "StackTrace", "Table"));
    EXPECT_EQ(data["Type"].AsString(), "Warning");
    // The seconds are left out of the match, since the clock may have moved by then.
    EXPECT_THAT(data["Time"].AsString(), testing::StartsWith("01:01:26 12:00:"));

    WarnFromElsewhere("careful");
    EXPECT_EQ(mToHost.size(), 2U) << "another way here makes it another entry";
}

// As from a hostile server that refuses every roll with a text of its own: the problems sent are not all
// remembered for the rest of the run.
TEST_F(RemoteLogging, TheProblemsSentLongestAgoAreForgottenAndGoOutAgain) {
    Add("FlutterLogs");
    Log::Warning("the first problem");
    // Starts at 1 because "the first problem" already takes one place, so the memory is exactly
    // full afterwards and nothing has been forgotten.
    for (std::size_t problem = 1; problem < RemoteLoggingBase::kMostRemembered; ++problem) {
        Log::Warning(Concat("refused: ", problem));
    }
    Log::Warning("the first problem");
    Log::Warning("refused: 1");
    ASSERT_EQ(mToHost.size(), RemoteLoggingBase::kMostRemembered) << "one still remembered went again";

    // One entry beyond the limit pushes out the problem sent longest ago. Repeating "the first
    // problem" above did not renew it, so it goes out again while "refused: 2" is still held back:
    // two more messages in all.
    Log::Warning("one more");
    Log::Warning("refused: 2");
    Log::Warning("the first problem");
    EXPECT_EQ(mToHost.size(), RemoteLoggingBase::kMostRemembered + 2);
    // Tells the two orders of forgetting apart: had repeats renewed an entry, "refused: 2" would
    // have been the one sent again, with the same total.
    EXPECT_EQ(LastDataToHost()["Message"].AsString(), "the first problem");
}

TEST_F(RemoteLogging, AServiceWithoutAnAddressIsOff) {
    for (const char* service : {"Loggly", "LogDNA", "CoralogixManager"}) {
        Add(service);
    }
    Log::Exception("boom");
    RunFor(1);
    // Without an address none of the three becomes the instance, and being off adds no problem of
    // its own to the log.
    EXPECT_FALSE(RemoteLoggingBase::Instance);
    EXPECT_THAT(mLog.Problems(), ElementsAre("boom"));
}

TEST_F(RemoteLogging, LogglyWaitsForTheNetworkAndKeepsABoundedQueueInOrder) {
    AnswerLoggly(200);
    // Set before the monitor and the service exist, so that they start out offline.
    engine::Device::SetReachability(engine::Reachability::NotReachable);
    Add("ConnectivityMonitor");
    AddLoggly();
    std::vector<std::string> expected;
    for (std::size_t entry = 0; entry < Loggly::kMaxQueued + 5; ++entry) {
        Log::Error(expected.emplace_back(std::to_string(entry)));
    }
    RunFor(5);
    EXPECT_TRUE(Messages().empty());

    engine::Device::SetReachability(engine::Reachability::LocalNetwork);
    AwaitPosts(Loggly::kMaxQueued);
    Log::Error("last");
    AwaitPosts(Loggly::kMaxQueued + 1);
    // Drops the last five: a full queue turns away new entries and keeps the oldest. "last" is
    // logged once the queue has drained, so it gets through.
    expected.resize(Loggly::kMaxQueued);
    expected.emplace_back("last");
    EXPECT_EQ(Messages(), expected);
    EXPECT_FALSE(mLog.Contains("secret-token"));
}

TEST_F(RemoteLogging, AnEntryThatWaitedIsSentWithTheSecretsLearntMeanwhileConcealed) {
    AnswerLoggly(200);
    engine::Device::SetReachability(engine::Reachability::NotReachable);
    Add("ConnectivityMonitor");
    AddLoggly();
    Log::Error("echo of session=LATER");
    RunFor(1);
    // The entry is already queued here, so concealing only at the time of logging would let the
    // secret out.
    Log::Conceal("cookie", {"session=LATER"});
    engine::Device::SetReachability(engine::Reachability::LocalNetwork);
    AwaitPosts(1);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("echo")));
    for (const auto& request : mServer.Requests()) {
        EXPECT_THAT(request.body, testing::Not(HasSubstr("LATER")));
    }
}

TEST_F(RemoteLogging, LogglyPausesBetweenTriesAndGivesUp) {
    AnswerLoggly(503);
    AddLoggly();
    const double start = engine::Time::RealSeconds();
    Log::Error("A");
    Log::Error("B");
    AwaitPosts(6, 0.1);
    EXPECT_THAT(Messages(), ElementsAre("A", "A", "A", "A", "A", "B"));
    // A is tried five times with pauses of 2, 4, 8 and 16 seconds between, at least 30 in all,
    // before B gets its turn. The engine's clock moves 0.1 seconds a poll, so the test need not
    // wait that long.
    EXPECT_GE(engine::Time::RealSeconds() - start, 2 + 4 + 8 + 16);
}

TEST_F(RemoteLogging, LogDnaPostsEachEntryOnceWhateverTheAnswer) {
    Add("LogDNA", R"({"_url": ")" + mServer.Url("/logs/ingest?") +
                      R"(", "_host": "rura", "_username": "u", "_password": "p"})");
    Log::Error("A");
    Log::Error("B");
    AwaitPosts(2);
    EXPECT_THAT(Messages(), ElementsAre("A", "B"));
    // The user name is what goes out as the bearer token; the password does not appear in the
    // header.
    EXPECT_EQ(mServer.Requests()[0].Header("Authorization"), "Bearer u");
    EXPECT_THAT(mServer.Requests()[0].body, HasSubstr("&hostname=ruralive&NetWorkType="));
}

TEST_F(RemoteLogging, LogDnaConcealsTheSecretsLearntWhileAnEntryWaited) {
    Add("LogDNA",
        R"({"_url": ")" + mServer.Url("/logs/ingest?") + R"(", "_host": "rura", "_username": "u"})");
    Log::Error("A");
    Log::Error("echo of session=LATER");
    // No frame is run between logging and concealing, so the second entry is still waiting when
    // its secret becomes known.
    Log::Conceal("cookie", {"session=LATER"});
    AwaitPosts(2);
    EXPECT_THAT(Messages(), ElementsAre("A", HasSubstr("echo")));
    for (const auto& request : mServer.Requests()) {
        EXPECT_THAT(request.body, testing::Not(HasSubstr("LATER")));
    }
}

TEST_F(RemoteLogging, CoralogixHearsExceptionsAtALimitedRate) {
    mServer.Serve("/logs", {});
    Add("CoralogixManager",
        R"({"_Game": "Rura", "_ApiPrivateKey": "key", "_ApiUrl": {"_Paths": [{"_Environment": "live", "_Path": ")" +
            mServer.Url("/logs") + "\"}]}}");
    Log::Error("no exception");
    Log::Exception("first");
    // Falls within the pause after "first" and is dropped, not postponed: it is missing from the
    // reports even after the pause is over.
    Log::Exception("too soon");
    AwaitPosts(1);
    RunFor(2.1);
    Log::Exception("second");
    AwaitPosts(2);

    std::vector<std::string> reported;
    for (const auto& request : mServer.Requests()) {
        JsonValue batch = JsonValue::Parse(request.body);
        EXPECT_EQ(batch["privateKey"].AsString(), "key");
        for (JsonValue entry : batch["logEntries"].AsArray()) {
            // The text of an entry is itself a JSON document held in a string, hence the second
            // parse.
            JsonValue report = JsonValue::Parse(entry["text"].AsString());
            reported.push_back(report["game-name"].AsString() + ' ' + report["msg"].AsString());
        }
    }
    EXPECT_THAT(reported, ElementsAre("Rura first", "Rura second"));
}

TEST_F(RemoteLogging, CoralogixConcealsTheSecretsLearntWhileAReportWaited) {
    std::promise<void> answer;
    // Holds back the server's answer until the promise is set, which keeps the first post under
    // way. The future is shared so that the handler can be copied and can wait more than once.
    mServer.ServeWith("/logs", [answered = answer.get_future().share()](const auto&) {
        answered.wait();
        return support::LoopbackServer::Reply{};
    });
    Add("CoralogixManager",
        R"({"_Game": "Rura", "_ApiPrivateKey": "key", "_ApiUrl": {"_Paths": [{"_Environment": "live", "_Path": ")" +
            mServer.Url("/logs") + "\"}]}}");
    Log::Exception("first");
    AwaitPosts(1);
    // Gets past the rate limit, so that the next exception is accepted and waits only for the
    // first post to finish.
    RunFor(2.1);
    Log::Exception("echo of session=LATER");
    Log::Conceal("cookie", {"session=LATER"});
    // Must come after the secret is concealed and before the second post is awaited, which cannot
    // arrive while the first is unanswered.
    answer.set_value();
    AwaitPosts(2);
    EXPECT_THAT(mServer.Requests()[1].body, HasSubstr("echo of ***"));
    for (const auto& request : mServer.Requests()) {
        EXPECT_THAT(request.body, testing::Not(HasSubstr("LATER")));
    }
}

}  // namespace
}  // namespace QuivaneGames
