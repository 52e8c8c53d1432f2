/*
 * Drives the service components on a running engine: a test binds signals, makes the component,
 * dispatches a request or plays the other side, and compares what the listeners put into mHeard.
 * The loopback server answers for sockets and HTTP, DesktopJava for the activity. Signals are
 * bound before the component that uses them is made, except where their absence is the point.
 * Tests that send a cookie, token or signature end by checking that neither log contains it.
 */
#include "engine/device/DesktopJava.h"
#include "foundation/ExtensionMethods.h"
#include "net/NetTest.h"
#include "net/services/Analytics.h"
#include "net/services/AudienceManager.h"
#include "net/services/ClickstreamManager.h"
#include "net/services/NotificationData.h"
#include "net/services/PaymentGatewayManager.h"
#include "net/services/UserLobbyData.h"
#include "net/services/ZooKeeperConfig.h"

namespace KestwoldGames {
namespace {

using namespace Audience;
using namespace KestwoldGames::Analytics;
using namespace PaymentGateway;
using engine::DesktopJava;
using engine::JavaArguments;
using support::LoopbackServer;
using testing::ElementsAre;
using testing::IsEmpty;

// Only the live environment gets an address, so the tests depend on the managers looking up that
// one.
EnvironmentPath Live(const std::string& address) {
    return {{{PlatformUtilities::Environment::live, address}}};
}

class Services : public test::NetTest {
protected:
    /// Notes what `describe` says of each dispatch.
    template <class Signal, class Describe>
    void HearAs(Describe describe) {
        // Hear joins the values as they are; this takes signals of one value and lets the caller
        // pick the fields, which suits structs that Concat could not print.
        Get<Signal>()->AddListener(
            {this, [this, describe](const auto& value) { mHeard.push_back(describe(value)); }});
    }
};

TEST_F(Services, RemoveThemselvesOnADevice) {
    // The references turn false once their component is gone, which is what the check after the
    // frames reads. The later tests clear _RunOnEditorOnly, or replace OnCreate, to keep such a
    // manager.
    const std::vector<engine::Ref<engine::Component>> services{
        Make<AudienceManager>(), Make<ZooKeeperConfig>(), Make<ClickstreamManager>()};
    RunFrames();
    EXPECT_TRUE(
        std::ranges::none_of(services, [](const auto& service) { return static_cast<bool>(service); }));
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(Services, AudienceTurnsEachActionIntoItsSignal) {
    Bind<SigAudienceConnect, SigAudienceOnInappList, SigAudienceOnInapp, SigAudienceOnInappDelete,
         SigAudienceOnMissionStatus, SigAudienceOnMissionStatusUpdate, SigAudienceOnError>();
    HearAs<SigAudienceOnInappList>(
        [](const auto& list) { return Concat("list ", list.at(0).id, list.at(0).customData); });
    HearAs<SigAudienceOnInapp>(
        [](const SM_INAPP& inapp) { return Concat("inapp ", inapp.organization, inapp.isVolatile); });
    HearAs<SigAudienceOnInappDelete>([](const SM_INAPP_DELETE& gone) { return "delete " + gone.trackingID; });
    HearAs<SigAudienceOnMissionStatus>(
        [](const SM_MISSION_STATUS& status) { return Concat("mission ", status.userId); });
    HearAs<SigAudienceOnMissionStatusUpdate>([](const auto&) { return "update"; });
    Hear<SigAudienceOnError>("error");
    MakeWith<AudienceManager>([this](AudienceManager& manager) {
        // Set through MakeWith, since the component removes itself if this is still on when it
        // wakes.
        manager._RunOnEditorOnly = false;
        manager._Organization = Organization::Kestwold;
        manager._WebSocketPath = Live(mServer.SocketUrl("/{0}/{1}?token={2}"));
    });
    // A second request while the first socket is open must bring a second socket. The texts below
    // go to index 1, the newer one.
    for (const std::size_t count : {1U, 2U}) {
        Get<SigAudienceConnect>()->Dispatch(42, "SECRET&x");
        ASSERT_TRUE(Await([&] { return mServer.Sockets().size() == count; }));
    }
    // The placeholders take the organization, the user id and the token. The token's & is escaped
    // to %26, or it would end the query value.
    EXPECT_EQ(mServer.Sockets()[1].handshake.target, "/Kestwold/42?token=SECRET%26x");

    // Nine texts go out and six are heard. The first three (no JSON, an action without data, an
    // unknown action) must be passed over without holding up those behind them.
    for (const char* text : {"not JSON", R"({"action":"sm-inapp"})", R"({"action":"unknown","data":{}})",
                             R"({"action":"sm-inapp-list","data":[{"ID":"a","CustomData":{"k":1}}]})",
                             R"({"action":"sm-inapp","data":{"OrgID":"Quivane","Volatile":true}})",
                             R"({"action":"sm-inapp-delete","data":{"TrackingID":"t"}})",
                             R"({"action":"sm-mission-status","data":{"userID":42}})",
                             R"({"action":"sm-mission-status-update","data":{}})",
                             R"({"action":"sm-error","data":{"code":1}})"}) {
        mServer.Send(1, text);
    }
    // The custom data and the error arrive as JSON text, not as parsed values, hence the raw
    // objects in the expected lines.
    EXPECT_THAT(Heard(6), ElementsAre(R"(list a{"k":1})", "inapp QuivaneTrue", "delete t", "mission 42",
                                      "update", R"(error {"code":1})"));
    EXPECT_FALSE(Logged("SECRET"));
}

TEST_F(Services, EveryConfigurationFetchIsAnswered) {
    Bind<SigFetchZooKeeperConfig, SigZooKeeperConfigFetched>();
    HearAs<SigZooKeeperConfigFetched>(
        [](const std::optional<std::string>& config) { return config.value_or("none"); });
    MakeWith<ZooKeeperConfig>([this](ZooKeeperConfig& config) {
        config._RunOnEditorOnly = false;
        config._APIPath = Live(mServer.Url());
    });
    // The answer is the text of the data member alone. A reply without it, one that is not JSON
    // and an error status each give an empty optional, noted as "none", so a caller is not left
    // waiting.
    const std::vector<std::pair<LoopbackServer::Reply, std::string>> cases{
        {{.body = R"({"data":{"a":1}})"}, R"({"a":1})"},
        {{.body = "{}"}, "none"},
        {{.body = "<html>"}, "none"},
        {{.status = 500}, "none"},
    };
    for (const auto& [reply, answer] : cases) {
        mServer.Serve("/", reply);
        Get<SigFetchZooKeeperConfig>()->Dispatch(3, "session=SECRET");
        EXPECT_THAT(Heard(1), ElementsAre(answer));
    }
    mServer.Serve("/", {.delivery = LoopbackServer::Reply::Delivery::Never});
    Get<SigFetchZooKeeperConfig>()->Dispatch(3, "session=SECRET");
    // 29.9 s and another 0.2 s make 30.1 s: the first check falls just short of the limit, the
    // second just past it.
    RunFor(29.9);
    EXPECT_THAT(mHeard, IsEmpty()) << "a stalled service has 30 s";
    RunFor(0.2);
    EXPECT_THAT(Heard(1), ElementsAre("none"));

    const auto seen = mServer.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.Header("channelId"), "3");
    EXPECT_EQ(seen.Header("Cookie"), "session=SECRET");
    EXPECT_FALSE(Logged("SECRET"));
}

// Runs the base's OnCreate in place of ClickstreamManager's, so this manager stays where the plain
// one removes itself in the first test.
class KeptClickstream : public ClickstreamManager {
    void OnCreate() override { BaseBehaviour::OnCreate(); }  // NOLINT(bugprone-parent-virtual-call)
};

class Clickstream : public Services {
protected:
    Clickstream() {
        // The user id has to be in the model before events are collected; the posted bodies are
        // checked for this 7.
        Bind<SigSendMessageToFlutter>(
            [](auto& bindings) { bindings.template BindModel<ClickstreamDataModel>()->userId = 7; });
        mManager = Make<KeptClickstream>();
        mManager->_APIPath = Live(mServer.Url());
    }

    // A round sends two messages and adds one event to the batch, so CollectAndWait(3) is posted
    // as one batch of 3. The 10 s at the end leave time for the post.
    void CollectAndWait(int events) {
        for (int i = 0; i < events; ++i) {
            mManager->OnFlutterMessage({"AnalyticsEvent", "{}"});
            mManager->OnFlutterMessage({"GameEnd"});
            RunFor(1);
        }
        RunFor(10);
    }

    // One entry for each request that reached the server, in order of arrival. A batch that found
    // no server does not show here.
    std::vector<std::size_t> BatchSizes() {
        std::vector<std::size_t> sizes;
        for (const auto& request : mServer.Requests()) {
            sizes.push_back(ExtensionMethods::FromJson<ClickstreamEvent>(request.body).events.size());
        }
        return sizes;
    }

    engine::Ref<KeptClickstream> mManager;
};

TEST_F(Clickstream, PostsBatchesWithTheCookieOfTheLastReply) {
    // The first reply sets the cookie and the second, served without one, clears it: request 0
    // brings it in, request 1 carries it, request 2 has none.
    mServer.Serve("/", {.headers = {{"Set-Cookie", "visit=SECRET"}}});
    CollectAndWait(3);
    mServer.Serve("/", {});
    CollectAndWait(1);
    CollectAndWait(1);

    ASSERT_THAT(BatchSizes(), ElementsAre(3, 1, 1));
    // The bodies are compared as text, so the order and nesting of the keys are fixed along with
    // the values.
    EXPECT_THAT(mServer.Requests()[0].body,
                testing::HasSubstr(R"("eventMetadata":{"productID":0,"src":"game_table"},"userId":7})"));
    EXPECT_THAT(mServer.Requests()[0].body, testing::EndsWith(R"("productId":0,"userId":7}})"));
    EXPECT_EQ(mServer.Requests()[1].Header("cookie"), "visit=SECRET");
    EXPECT_EQ(mServer.Requests()[2].Header("cookie"), "");
    EXPECT_FALSE(Logged("SECRET"));
}

TEST_F(Clickstream, KeepsABatchThatNeverLeftAndDropsOneThatWasRejected) {
    mManager->_APIPath = Live("");  // The service is off: nothing piles up for later.
    CollectAndWait(1);
    mManager->_APIPath = Live(LoopbackServer::DeadUrl());
    CollectAndWait(2);
    mManager->_APIPath = Live(mServer.Url("/missing"));
    CollectAndWait(1);
    CollectAndWait(1);
    // The event collected without an address is gone. The two for the dead address are kept and
    // join the next, 2 + 1 = 3. That batch is answered with 404 and dropped, so the last post
    // holds 1.
    EXPECT_THAT(BatchSizes(), ElementsAre(3, 1));
    EXPECT_TRUE(Logged("Failed to publish cliclstream events: HTTP/1.1 404"));
}

class Payments : public Services {
protected:
    // Runs after a test has emptied or scripted the activity, where the manager must find it that
    // way from the start.
    void Start() {
        Bind<SigStartPayment, SigVerifyPayment, SigPaymentFailed>();
        Hear<SigPaymentFailed>("failed");
        HearAs<SigVerifyPayment>([](const auto& payment) { return ExtensionMethods::ToJson(payment); });
        Make<PaymentGatewayManager>();
        RunFrames();
    }

    void Pay() { Get<SigStartPayment>()->Dispatch({100, "99", "a@b.test", "Chips", "order"}); }

    // Plays the Java side, which reaches the manager by the name of its scene object. Renaming
    // that object would cut off the answers.
    static void Answer(const std::string& method, const std::string& json) {
        engine::Scene::Find("PaymentGatewayManager")->Send(method, json);
    }

    const std::string mSuccess =
        R"({"razorpay_payment_id":"p","razorpay_order_id":"o","razorpay_signature":"SECRET"})";
};

TEST_F(Payments, GoToTheActivityAndComeBackAsSignals) {
    JavaArguments given;
    // Returning true tells the manager that the checkout has started; false counts as a failed
    // payment.
    DesktopJava::Activity().Method("StartPayment", [&](const JavaArguments& arguments) {
        given = arguments;
        return true;
    });
    Start();
    Pay();
    // The five values from Pay come first and in order, followed by the name of the environment.
    EXPECT_TRUE(given == (JavaArguments{100, "99", "a@b.test", "Chips", "order", "live"}));

    // Without its last two characters the JSON lacks the closing quote and brace. It must bring no
    // signal, and the whole answer after it must still count.
    Answer("OnPaymentSuccessRazorPay", mSuccess.substr(0, mSuccess.size() - 2));
    Answer("OnPaymentSuccessRazorPay", mSuccess);
    Answer("OnPaymentErrorRazorPay", R"({"description":"declined"})");
    EXPECT_THAT(Heard(), ElementsAre(mSuccess, "failed "));
    EXPECT_FALSE(Logged("SECRET"));
}

TEST_F(Payments, FailWhenTheCheckoutDoesNotStart) {
    Start();
    Pay();  // The activity has no such method.
    // A method that is missing and one that returns false end alike, with one failure each.
    DesktopJava::Activity().Returns("StartPayment", false);
    Pay();
    EXPECT_THAT(Heard(), ElementsAre("failed ", "failed "));
}

TEST_F(Payments, FailWithoutAnActivity) {
    DesktopJava::Class(engine::Java::kPlayerClass).Field("currentActivity", {});
    Start();
    Pay();
    EXPECT_THAT(Heard(), ElementsAre("failed "));
}

TEST_F(Payments, StayInertWithoutTheirSignals) {
    // With nothing bound the manager names the signal it lacks when it is made. The log is cleared
    // after that, so the last check covers only the frames, the answers and the destruction.
    Bind<>();
    const auto manager = Make<PaymentGatewayManager>();
    EXPECT_TRUE(Logged("SigStartPayment"));
    mLog.Clear();
    RunFrames();
    Answer("OnPaymentSuccessRazorPay", mSuccess);
    Answer("OnPaymentErrorRazorPay", "{}");
    engine::DestroyNow(manager->Owner());
    EXPECT_THAT(mLog.Problems(), IsEmpty());
}

TEST_F(Services, ANotificationsDelayIsInMinutesOrSecondsByItsType) {
    using Notifications::Local::NotificationData;
    // An int counts minutes, 90 * 60 = 5400 s, and a 64-bit integer counts seconds. Changing the
    // type of an argument therefore changes the delay without a compile error.
    EXPECT_EQ(NotificationData("t", "b", 90, "c").DeliveryTime, DateTime::Now().AddSeconds(5400));
    EXPECT_EQ(NotificationData("t", "b", std::int64_t{90}, "c").DeliveryTime, DateTime::Now().AddSeconds(90));
}

}  // namespace
}  // namespace KestwoldGames
