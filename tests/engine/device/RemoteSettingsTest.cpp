/*
 * Runs the source of remote settings against an HTTP server on loopback and follows each answer
 * through to the values, the kept file and the log. A source fetches when it is made, on Fetch and
 * on each return from the background; an answer is either applied as a whole, which raises the
 * update event, or turned down with a line in the log. The fixture counts updates and waits for
 * one of these two outcomes, so a test sets the reply first, triggers the request and then awaits
 * it.
 */
#include <fmt/format.h>

#include "engine/core/Files.h"
#include "engine/device/RemoteSettings.h"
#include "engine/device/RemoteSettingsSource.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using support::LoopbackServer;

/// A real settings service on loopback, and a data folder that outlives each source.
class RemoteSettingsTest : public test::EngineTest {
protected:
    RemoteSettingsTest() {
        // Listening starts before any source exists, so values applied while a source is being
        // made are counted too.
        RemoteSettings::Updated().Add({this, [this] { ++mUpdates; }});
        // One value of each kind, among them a zero, a number too large for 32 bits, and a list
        // and a null, which are not plain values.
        mServer.Serve("/settings",
                      {.body = R"({"NetConnectCheckFrequency": 10, "SupportMailID": "help@a.invalid",
                                               "flip-image": 0, "ratio": 0.5, "on": true, "huge": 1e12,
                                               "list": [1, 2], "none": null})"});
    }

    std::size_t Asked() const { return mServer.Requests().size(); }

    /// Runs frames until the answer to the request on its way has been applied or turned down.
    void AwaitAnswer() {
        const int updatesBefore = mUpdates;
        // Clearing the log keeps an earlier refusal from ending the wait at once. Whatever a test
        // finds in the log afterwards was therefore written since this call.
        mLog.Clear();
        ASSERT_TRUE(
            Await([&] { return mUpdates > updatesBefore || mLog.Contains("the last good values stay"); }));
    }

    LoopbackServer mServer;
    test::TempFolder mFolder;
    // Stays on disk when a source goes away, which lets a second source in the same test play the
    // next start.
    std::filesystem::path mKept = mFolder.Path() / "remote-settings.json";
    int mUpdates = 0;
};

TEST_F(RemoteSettingsTest, TheAnswerIsAppliedKeptAndThereAtOnceOnTheNextStart) {
    {
        const RemoteSettingsSource source(mServer.Url("/settings"), mKept);
        EXPECT_EQ(mUpdates, 0) << "nothing is kept yet";
        AwaitAnswer();
        EXPECT_EQ(mUpdates, 1);
    }
    const auto expectServed = [] {
        EXPECT_EQ(RemoteSettings::GetFloat("NetConnectCheckFrequency", 5), 10);
        EXPECT_EQ(RemoteSettings::GetString("SupportMailID"), "help@a.invalid");
        // The default of 1 tells a served zero from a missing value.
        EXPECT_EQ(RemoteSettings::GetInt("flip-image", 1), 0);
        EXPECT_EQ(RemoteSettings::GetFloat("ratio"), 0.5F);
        EXPECT_TRUE(RemoteSettings::GetBool("on"));
        EXPECT_EQ(RemoteSettings::GetFloat("huge"), 1e12F);
        EXPECT_FALSE(RemoteSettings::HasKey("list"));
        EXPECT_FALSE(RemoteSettings::HasKey("none"));
    };
    expectServed();
    EXPECT_TRUE(std::filesystem::exists(mKept));

    // Wipes the values, so that what is seen next can only come from the kept file. This counts as
    // the second update, and the kept answer as the third.
    RemoteSettings::Update({});
    const std::string dead = LoopbackServer::DeadUrl();
    // Nobody answers at this address, yet the kept values are there as soon as the source is made,
    // and they outlast the failed request.
    const RemoteSettingsSource next(dead, mKept);
    EXPECT_EQ(mUpdates, 3) << "the kept answer, before any frame";
    expectServed();
    AwaitAnswer();
    EXPECT_TRUE(mLog.Contains("nothing usable from " + dead)) << "the dead address is named in the log";
    expectServed();
}

TEST_F(RemoteSettingsTest, ABadAnswerKeepsTheLastGoodValuesAndSaysSo) {
    RemoteSettingsSource source(mServer.Url("/settings"), mKept);
    AwaitAnswer();
    const std::string kept = Files::ReadText(mKept);

    // The first body would be valid, so the status alone must rule it out. The others are a list
    // instead of an object, JSON that breaks off, an empty body and a lost connection.
    const std::vector<LoopbackServer::Reply> bad{
        {.status = 500, .body = R"({"NetConnectCheckFrequency": 1})"},
        {.body = R"(["NetConnectCheckFrequency", 1])"},
        {.body = R"({"NetConnectCheckFrequency": )"},
        {.body = ""},
        {.delivery = LoopbackServer::Reply::Delivery::DropConnection},
    };
    for (const auto& reply : bad) {
        mServer.Serve("/settings", reply);
        const int updatesBefore = mUpdates;
        source.Fetch();
        AwaitAnswer();
        EXPECT_EQ(mUpdates, updatesBefore) << reply.body;
        EXPECT_TRUE(mLog.Contains("the last good values stay")) << reply.body;
        EXPECT_EQ(RemoteSettings::GetFloat("NetConnectCheckFrequency", 5), 10) << reply.body;
        // The kept file must not change either, or the next start would begin with the bad answer.
        EXPECT_EQ(Files::ReadText(mKept), kept) << reply.body;
    }
}

TEST_F(RemoteSettingsTest, AHugeAnswerCostsNeitherTheFrameNorTheMemory) {
    RemoteSettingsSource source(mServer.Url("/settings"), mKept);
    AwaitAnswer();

    // Many values that are not plain: one line in the log says so.
    std::string lists = R"({"NetConnectCheckFrequency": 4)";
    for (int key = 0; key < 20'000; ++key) {
        lists += fmt::format(R"(, "list{}": [])", key);
    }
    mServer.Serve("/settings", {.body = lists + "}"});
    source.Fetch();
    AwaitAnswer();
    // The plain value is applied although 20,000 others beside it are left out.
    EXPECT_EQ(RemoteSettings::GetFloat("NetConnectCheckFrequency", 5), 4);
    const auto leftOut = mLog.Texts(LogKind::Warning);
    // The log was cleared when the wait began, so this one warning covers the whole answer; it
    // gives the number and starts listing the names.
    ASSERT_THAT(leftOut, testing::SizeIs(1));
    EXPECT_THAT(leftOut[0],
                testing::AllOf(testing::HasSubstr("20000 values"), testing::HasSubstr("list0, ")));

    // Far more than settings ever need is turned down before it is read, or even held.
    const std::string huge(RemoteSettingsSource::kLongestAnswer + 1, ' ');
    mServer.Serve("/settings", {.body = R"({"NetConnectCheckFrequency": 3})" + huge});
    source.Fetch();
    AwaitAnswer();
    EXPECT_TRUE(mLog.Contains("The reply is too large"));
    EXPECT_EQ(RemoteSettings::GetFloat("NetConnectCheckFrequency", 5), 4);
}

TEST_F(RemoteSettingsTest, AsksAgainOnEveryReturnFromTheBackground) {
    const RemoteSettingsSource source(mServer.Url("/settings"), mKept);
    AwaitAnswer();
    // Served before the pause, since the return sends the request at once.
    mServer.Serve("/settings", {.body = R"({"NetConnectCheckFrequency": 3})"});

    Runtime::SetPaused(true);
    EXPECT_EQ(Asked(), 1U) << "not on the way to the background";
    Runtime::SetPaused(false);
    AwaitAnswer();
    EXPECT_EQ(RemoteSettings::GetFloat("NetConnectCheckFrequency", 5), 3);
    EXPECT_FALSE(RemoteSettings::HasKey("SupportMailID")) << "an answer replaces all values";
    EXPECT_EQ(Asked(), 2U);
}

TEST_F(RemoteSettingsTest, ASilentServiceHasAnExchangesTimeInFramesOrInTheBackground) {
    mServer.Serve("/settings", {.delivery = LoopbackServer::Reply::Delivery::Never});
    const RemoteSettingsSource source(mServer.Url("/settings"), mKept);
    ASSERT_TRUE(Await([&] { return Asked() == 1; }));
    // Together the two runs come to 30.1 seconds, just past the limit, with the first ending just
    // short of it.
    RunFor(29.9);
    EXPECT_FALSE(mLog.Contains("the last good values stay"));
    RunFor(0.2);
    EXPECT_TRUE(mLog.Contains("Request timed out after 30 s"));

    Runtime::SetPaused(true);
    Runtime::SetPaused(false);
    ASSERT_TRUE(Await([&] { return Asked() == 2; })) << "asked again on the return";
    Runtime::SetPaused(true);
    // No frame runs while paused; only the clock moves on. The request must be found overdue on
    // the return itself.
    mClock.Advance(30);
    // Removes the first timeout, so that the line checked below can only come from the second
    // request.
    mLog.Clear();
    Runtime::SetPaused(false);
    EXPECT_TRUE(mLog.Contains("Request timed out after 30 s")) << "given up on the return";
    ASSERT_TRUE(Await([&] { return Asked() == 3; })) << "and asked again";
    EXPECT_EQ(mUpdates, 0);
}

TEST_F(RemoteSettingsTest, WithoutAnAddressNothingIsAskedOrApplied) {
    // A good kept file is there, so the missing address alone must be what stops it from being
    // applied.
    Files::Write(mKept, R"({"NetConnectCheckFrequency": 10})");
    RemoteSettingsSource source("", mKept);
    source.Fetch();
    RunFrames(3);
    EXPECT_EQ(mUpdates, 0);
    EXPECT_FALSE(RemoteSettings::HasKey("NetConnectCheckFrequency"));
}

}  // namespace
}  // namespace engine
