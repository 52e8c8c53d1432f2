/*
 * Drives the connectivity monitor and the mail sender against local servers, with time advanced by
 * hand. StartMonitor builds the monitor and records its statuses and finished checks, and
 * AwaitChecks moves the clock and then waits for the network exchange to end. The mail tests share
 * the fixture for its server and look at the request sent and at how long the sender object lives.
 */
#include "app/AppTypes.h"
#include "app/ConnectivityMonitor.h"
#include "app/SendMail.h"
#include "engine/assets/ContentFolder.h"
#include "engine/device/Device.h"
#include "engine/device/RemoteSettings.h"
#include "engine/net/HttpRequest.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/text/Format.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/TrickleServer.h"

namespace QuivaneGames {
namespace {

using Status = ConnectivityMonitor::Status;
using engine::Device;
using engine::Reachability;
using testing::ElementsAre;

class Connectivity : public test::EngineTest {
protected:
    Connectivity() { RegisterAppTypes(); }

    // OnGetNetworkStrength serves as the end-of-check mark, so mFinishedChecks depends on it being
    // raised once per check.
    void StartMonitor(const std::vector<std::string>& endpoints) {
        Build(Concat(R"({"name": "Monitor", "components": {"ConnectivityMonitor": {"RemoteURL": )",
                     ExtensionMethods::ToJson(endpoints), "}}}"));
        ConnectivityMonitor::AddListener({this, [this](Status status) { mHeard.push_back(status); }});
        ConnectivityMonitor::OnGetNetworkStrength.Add({this, [this](float) { ++mFinishedChecks; }});
    }

    /// Lets the time pass, then waits until that many checks have ended in all.
    void AwaitChecks(double seconds, int total) {
        RunFor(seconds);
        // The total counts from the start of the test and must match exactly, so a surplus check
        // fails too. A failed ASSERT leaves only this helper, and the test itself goes on.
        ASSERT_TRUE(Await([&] { return mFinishedChecks == total; }));
    }

    std::string Asked() const {
        std::string paths;
        for (const auto& request : mServer.Requests()) {
            paths += request.target;
        }
        return paths;
    }

    support::LoopbackServer mServer;
    std::vector<Status> mHeard;
    int mFinishedChecks = 0;
};

using MailComposer = Connectivity;

TEST_F(Connectivity, WithoutEndpointsItFollowsReachabilityBothWays) {
    EXPECT_TRUE(ConnectivityMonitor::pIsInternetAvailable());
    StartMonitor({});
    Device::SetReachability(Reachability::NotReachable);
    RunFrames(3);
    EXPECT_FALSE(ConnectivityMonitor::pIsInternetAvailable());
    Device::SetReachability(Reachability::CarrierNetwork);
    RunFrames(3);
    EXPECT_THAT(mHeard, ElementsAre(Status::Online, Status::Offline, Status::Online));

    // Mind the sense of the argument: passing true here leaves the internet unavailable.
    ConnectivityMonitor::SetInternetState(true);
    EXPECT_FALSE(ConnectivityMonitor::pIsInternetAvailable());
}

TEST_F(Connectivity, RepeatedFailuresMoveThroughTheEndpoints) {
    // The trailing line break is accepted as a good answer, while the upper-case TRUE served later
    // is not.
    mServer.Serve("/b", {.body = "true\n"});
    mServer.Serve("/c", {.status = 500, .body = "true"});
    StartMonitor({mServer.Url("/a"), mServer.Url("/b"), mServer.Url("/c")});
    AwaitChecks(0.1, 1);

    mServer.Serve("/b", {.body = "TRUE"});
    // Check 2 is the first failure, which moves the monitor on to /c but leaves it online. Check 3
    // is the second in a row and takes it offline.
    AwaitChecks(5.1, 2);
    EXPECT_TRUE(ConnectivityMonitor::pIsInternetAvailable());
    AwaitChecks(5.1, 3);
    EXPECT_FALSE(ConnectivityMonitor::pIsInternetAvailable());

    mServer.Serve("/c", {.body = "true"});
    // Two checks are awaited together: number 4 still fails on /b, and number 5 succeeds on /c.
    AwaitChecks(5.1, 5);
    // A failure moves on to the next endpoint and a success stays. The walk starts at /b and
    // returns from /c to /b, so /a is not asked.
    EXPECT_EQ(Asked(), "/b/b/c/b/c");
    EXPECT_THAT(mHeard,
                ElementsAre(Status::PendingVerification, Status::Online, Status::Offline, Status::Online));
}

TEST_F(Connectivity, ASuccessfulCheckForgivesTheFailuresBeforeIt) {
    // The shared pointer lets the count go on even if the handler is copied, and lets the
    // non-mutable lambda change it.
    mServer.ServeWith("/a", [checks = std::make_shared<int>(0)](const support::LoopbackServer::Request&) {
        // Good, bad, good, bad, bad: only the last two failures come in a row.
        const bool good = ++*checks <= 3 && *checks % 2 == 1;
        return support::LoopbackServer::Reply{.status = good ? 200 : 500, .body = "true"};
    });
    StartMonitor({mServer.Url("/a")});
    AwaitChecks(0.1, 1);
    // Check 4 is a first failure again because check 3 succeeded, so the status holds until check
    // 5.
    for (int check = 2; check <= 4; ++check) {
        AwaitChecks(5.1, check);
        EXPECT_TRUE(ConnectivityMonitor::pIsInternetAvailable()) << "after check " << check;
    }
    AwaitChecks(5.1, 5);
    EXPECT_FALSE(ConnectivityMonitor::pIsInternetAvailable());
    EXPECT_THAT(mHeard, ElementsAre(Status::PendingVerification, Status::Online, Status::Offline));
}

TEST_F(Connectivity, ChecksKeepTheRemotePaceAndFocusHastensOne) {
    mServer.Serve("/a", {.body = "true"});
    StartMonitor({mServer.Url("/a")});
    engine::RemoteSettings::Update({{"NetConnectCheckFrequency", 10}});
    // With the time scale at zero the checks must still come, so their pace cannot hang on scaled
    // time.
    engine::Time::SetScale(0);
    AwaitChecks(0.1, 1);
    // At 9.1 s there is still one check, though the usual pace of the other tests would have
    // brought a second after 5 s. It comes by 10.2 s.
    AwaitChecks(9, 1);
    AwaitChecks(1.1, 2);

    engine::Runtime::SetFocused(false);
    // Regaining focus brings the third check within 0.1 s instead of after another 10 s.
    engine::Runtime::SetFocused(true);
    AwaitChecks(0.1, 3);
}

TEST_F(MailComposer, TheBodyCannotBreakOutOfTheRequest) {
    ProductSettings::pInstance()->_MailServiceURL = mServer.Url("/");
    // Pasted in unescaped, the quotes would end the JSON string and add a second recipient, and
    // the final backslash would swallow the closing quote. The parsed mail must give back the real
    // recipient and the unchanged text.
    const std::string body = "It said \"no\",\n\"to\":\"x\\";
    SendMail::Init(body);
    ASSERT_TRUE(Await([&] { return !mServer.Requests().empty(); }));

    const auto request = mServer.Requests().front();
    EXPECT_EQ(request.target, "/v3/mail/send");
    EXPECT_EQ(request.Header("Authorization"), "NA");
    JsonValue mail = JsonValue::Parse(request.body);
    EXPECT_EQ(mail["to"].AsString(), "support@rura.invalid");
    EXPECT_THAT(mail["html"].AsString(),
                testing::StartsWith(body + "<br> Version : 1.0<br> Build : 1<br> Environemnt : live<br>"));

    engine::RemoteSettings::Update({{"app_not_loading_config", std::string("{}")}});
    EXPECT_EQ(SendMail::GetConfig(), "{}");
}

TEST_F(MailComposer, WithoutATemplateItSaysSoAndSendsNothing) {
    const test::TempFolder noContent;
    // An empty content folder leaves the mail template nowhere to be found.
    engine::ContentFolder::Use(noContent.Path());
    SendMail::Init("Help");
    EXPECT_TRUE(mLog.Contains("Failed to load EmailConfig"));
    EXPECT_TRUE(mLog.Contains("Failed to load config to send mail"));
    EXPECT_FALSE(mLog.Contains("Sending mail"));
    EXPECT_FALSE(engine::Scene::Find("SendMail")) << "no object is left behind";
}

TEST_F(MailComposer, ASilentServiceIsGivenAnExchangesTimeAndTheSenderGoes) {
    ProductSettings::pInstance()->_MailServiceURL = mServer.Url("/");
    mServer.Serve("/v3/mail/send", {.delivery = support::LoopbackServer::Reply::Delivery::Never});
    SendMail::Init("Help");
    // Waiting for the request first makes the 30 s limit count from an exchange that is under way.
    ASSERT_TRUE(Await([&] { return !mServer.Requests().empty(); }));
    RunFor(29.9);
    EXPECT_TRUE(engine::Scene::Find("SendMail"));
    RunFor(0.2);
    EXPECT_FALSE(engine::Scene::Find("SendMail"));
}

TEST_F(MailComposer, AServiceThatTricklesIsHeldToTheSameTotal) {
    support::TrickleServer service(100);
    ProductSettings::pInstance()->_MailServiceURL = service.Url();
    SendMail::Init("Help");
    ASSERT_TRUE(Await([&] { return service.HasRequest(); }));
    // A byte every 10 s never stalls, and would keep the sender for ever but for a total limit.
    const double total = engine::kExchangeDeadline.totalSeconds;
    constexpr double kPace = 10;
    double passed = 0;
    // Stops while at most one pace is left, so the next wait can end 0.1 s before the total. With
    // a total of 60 s, five bytes would go out by 50 s, followed by waits of 9.9 s and 0.2 s.
    for (; passed + kPace < total; passed += kPace) {
        RunFor(kPace);
        service.Next();
    }
    RunFor(total - passed - 0.1);
    EXPECT_TRUE(engine::Scene::Find("SendMail"));
    RunFor(0.2);
    EXPECT_FALSE(engine::Scene::Find("SendMail")) << "gone once the exchange's total has passed";
}

}  // namespace
}  // namespace QuivaneGames
