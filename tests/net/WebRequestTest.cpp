#include "net/web/WebRequest.h"

#include <atomic>

#include "app/ConnectivityMonitor.h"
#include "app/ServerTime.h"
#include "engine/device/Device.h"
#include "engine/net/Url.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/Utilities.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/crypto/CryptoUtilities.h"
#include "foundation/text/StringExtensions.h"
#include "net/NetTest.h"
#include "net/services/SignInRecords.h"
#include "net/web/WebRequestHandlers.h"
#include "net/web/WebRequestV2.h"

namespace QuivaneGames {
namespace {

using support::LoopbackServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Delivery = LoopbackServer::Reply::Delivery;

class WebRequests : public test::NetTest {
protected:
    WebRequests() {
        Bind<SigAppResumedFromBackground>();
        mSettings._PoolSize = 1;
        mSettings.Configs = {{.endpoint = "/once", .config = {.maxRetries = 1}},
                             {.endpoint = "/on", .config = {.maxRetries = 9}},
                             {.endpoint = "/slow", .config = {.maxRetries = 1, .timeOut = 5}}};
        WebRequestSettings::SetLookup([this](const std::string&) { return &mSettings; });
        WebRequestV2::Init();
    }

    /// Notes every event but progress, and then runs `after`.
    WebServiceEventHandler Handler(const std::function<void()>& after = nullptr) {
        return {this, [this, after](WebServiceEvent event, const std::optional<std::string>& data,
                                    const std::any& userData, const engine::StringMap&) {
                    if (event == WebServiceEvent::PROGRESS) {
                        mProgress = std::any_cast<float>(userData);
                        return;
                    }
                    EXPECT_EQ(std::any_cast<int>(userData), kPayload);
                    mHeard.push_back(Concat(event, " ", data));
                    if (after) {
                        after();
                    }
                }};
    }

    static engine::Ref<WebRequestV2> Start(const engine::Ref<WebRequestV2>& request,
                                           WebRequestType type = WebRequestType::POST) {
        request->StartRoutine(request->Execute(type));
        return request;
    }

    engine::Ref<WebRequestV2> Post(const std::string& url, const std::function<void()>& after = nullptr) {
        return Start(WebRequestV2::Create(url, nullptr, Handler(after), kPayload));
    }

    std::shared_ptr<WebRequest> Legacy(const std::string& url, const std::function<void()>& after = nullptr) {
        auto request = std::make_shared<WebRequest>(url, Handler(after), kPayload);
        request->Execute(WebRequestType::POST);
        return request;
    }

    /// The last event of the running request, which must be the only one.
    std::string Outcome() {
        EXPECT_TRUE(Await([this] { return !mHeard.empty(); }));
        RunFrames(2);
        return Strings::Join(Heard(), " AND ");
    }

    int RequestsFor(const std::string& path) const {
        return static_cast<int>(
            std::ranges::count(mServer.Requests(), path, &LoopbackServer::Request::target));
    }

    static constexpr int kPayload = 42;
    WebRequestSettings mSettings;
    std::optional<float> mProgress;
};

TEST_F(WebRequests, SignsAndZipsItsData) {
    mServer.Serve("/", {.body = "raw", .headers = {{"Set-Cookie", "old=1"}}});
    ServerTime::Init(1700000000.5);
    KestwoldGames::Authentication::WSPerformOTPSignIn signIn(5, "sig");
    signIn.password = 1234;
    const std::string data = R"({"context":{"channelId":5,"signature":"sig"},"password":1234})";

    Start(WebRequestV2::Create(mServer.Url(), &signIn, Handler(), kPayload, true, true, {{"extra", "x"}}),
          WebRequestType::PUT);
    EXPECT_EQ(Outcome(), "COMPLETE raw");
    EXPECT_TRUE(mProgress);
    const auto seen = mServer.Requests().at(0);
    EXPECT_EQ(seen.method, "PUT");
    EXPECT_THAT(seen.headers,
                testing::IsSupersetOf(LoopbackServer::Headers{
                    {"Content-Type", "application/json"},
                    {"secure", CryptoUtilities::GetMd5Hash(Utilities::GetUniqueID(), "1700000000.5", data)},
                    {"ticks", "1700000000.5"},
                    {"extra", "x"},
                    {"Content-Encoding", "gzip"}}));
    const auto body = ExtensionMethods::FromJson<engine::StringMap>(
        StringExtensions::Unzip(engine::Bytes(seen.body.begin(), seen.body.end())));
    EXPECT_EQ(body.at("data"), data);
    EXPECT_THAT(body.at("meta"), testing::StartsWith(R"({"platform":"Android","device":"android",)"));

    Post(mServer.Url());
    Outcome();
    EXPECT_THAT(mServer.Requests().at(1).body, testing::StartsWith(R"({"meta":)"));
    EXPECT_EQ(mServer.Requests().at(1).Header("Cookie"), "");
}

TEST_F(WebRequests, ReadsEachKindOfReply) {
    const std::string unreadable = "ERROR Failed to deserialize server response.";
    const std::vector<std::pair<LoopbackServer::Reply, std::string>> cases{
        {{.body = R"({"meta":{"ts":1},"data":{"a":1}})"}, R"(COMPLETE {"a":1})"},
        {{.body = R"({"ts":1,"data":"bare"})"}, "COMPLETE bare"},
        {{.body = R"({"other":1})"}, R"(COMPLETE {"other":1})"},
        {{.body = R"({"meta":{},"data":1})"}, unreadable},
        {{.body = "[1]"}, unreadable},
        {{.body = "<html>"}, unreadable},
        {{.status = 204}, "ERROR "},
        {{.delivery = Delivery::DropConnection}, "OFFLINE "},
    };
    for (const auto& [reply, outcome] : cases) {
        mServer.Serve("/", reply);
        Post(mServer.Url());
        EXPECT_EQ(Outcome(), outcome) << reply.body;
    }
    EXPECT_EQ(mServer.Requests().size(), cases.size()) << "none of these is retried";
}

TEST_F(WebRequests, SetsTheServerClockByHalfTheRoundTripEvenAcrossASceneChange) {
    mServer.Serve("/", {.body = R"({"meta":{"ts":1000}})"});
    Post(mServer.Url());
    engine::Scene::Open("next", {});
    mClock.Advance(4);
    Heard(1);
    EXPECT_NEAR(ServerTime::pCurrentTime(), 1002, 0.01);
}

TEST_F(WebRequests, RetriesErrorRepliesUpToTheEndpointsLimit) {
    Post(mServer.Url("/once"));
    EXPECT_EQ(Outcome(), "ERROR HTTP/1.1 404 Not Found");
    EXPECT_EQ(mServer.Requests().size(), 2U);

    Post(mServer.Url("/other"));
    Outcome();
    EXPECT_EQ(mServer.Requests().size(), 6U);
    EXPECT_EQ(mServer.Requests()[2].Header("secure"), mServer.Requests()[5].Header("secure"));

    mServer.ServeWith("/flaky", [calls = std::make_shared<int>(0)](const LoopbackServer::Request&) {
        return LoopbackServer::Reply{.status = ++*calls < 3 ? 500 : 200, .body = R"({"data":"at last"})"};
    });
    Post(mServer.Url("/flaky"));
    EXPECT_EQ(Outcome(), "COMPLETE at last");
}

TEST_F(WebRequests, EachAttemptTimesOutAsItsEndpointSays) {
    for (const auto& [path, seconds, attempts] :
         {std::tuple("/slow", 5.0, 2), std::tuple("/stalled", 30.0, 4)}) {
        mServer.Serve(path, {.delivery = Delivery::Never});
        const double start = mClock.Monotonic();
        const auto request = Post(mServer.Url(path));
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            RunFor(start + (attempt - 0.5) * seconds - mClock.Monotonic());
            ASSERT_TRUE(Await([&] { return RequestsFor(path) == attempt; })) << path;
            EXPECT_THAT(mHeard, IsEmpty()) << path;
        }
        RunFor(start + attempts * seconds + 0.5 - mClock.Monotonic());
        EXPECT_THAT(Heard(), ElementsAre(Format("ERROR Request timed out after {0} s", seconds))) << path;
        EXPECT_EQ(RequestsFor(path), attempts);
        EXPECT_FALSE(request->Owner()->IsActive()) << "back in its pool";
        mProgress.reset();
        RunFrames(2);
        EXPECT_FALSE(mProgress);
    }
}

TEST_F(WebRequests, EndsWhenTheDeviceGoesOfflineAndSilentlyWhenKilled) {
    mServer.Serve("/", {.delivery = Delivery::Never});
    Make<ConnectivityMonitor>();
    EXPECT_TRUE(Post(mServer.Url())->Kill());
    const auto tough = Post(mServer.Url());
    tough->SetCanBeKilled(false);
    EXPECT_FALSE(tough->Kill());
    RunFrames(3);
    engine::Device::SetReachability(engine::Reachability::NotReachable);
    EXPECT_EQ(Outcome(), "OFFLINE ");
}

TEST_F(WebRequests, EndsExactlyOnceWhateverTheCallerDoes) {
    mServer.Serve("/", {.body = R"({"code":200,"ts":1,"data":"ok"})"});
    const auto raise = [] { throw JsonError("from the callback"); };
    Post(mServer.Url(), raise);
    EXPECT_EQ(Outcome(), "COMPLETE ok");
    Legacy(mServer.Url(), raise);
    EXPECT_EQ(Outcome(), "COMPLETE ok");

    Start(WebRequestV2::Create(mServer.Url(), nullptr, Handler(), kPayload, false, false, {{"a", "b\nc"}}));
    EXPECT_THAT(Outcome(), testing::MatchesRegex("ERROR The header [^A]*"));
    const auto legacy = std::make_shared<WebRequest>(mServer.Url(), Handler(), kPayload);
    legacy->pHeaders()["ticks"] = "twice";
    legacy->Execute(WebRequestType::GET);
    EXPECT_EQ(Outcome(), "ERROR The header \"ticks\" is already set.");

    engine::Ref<WebRequestV2> first;
    first = Post(mServer.Url(), [&] {
        first->Kill();
        EXPECT_EQ(Post(mServer.Url()), first) << "the same pooled object";
    });
    EXPECT_THAT(Heard(2), ElementsAre("COMPLETE ok", "COMPLETE ok"));
}

TEST_F(WebRequests, ARequestThatCannotBeSentStaysTheCallersUntilALaterFrame) {
    mServer.Serve("/", {.body = R"({"data":"ok"})"});
    const auto unsendable = [&] {
        return Start(
            WebRequestV2::Create(mServer.Url(), nullptr, Handler(), kPayload, false, false, {{"a", "b\nc"}}));
    };
    const auto broken = unsendable();
    EXPECT_THAT(mHeard, IsEmpty());
    EXPECT_TRUE(broken->Owner()->IsActive());
    EXPECT_NE(Post(mServer.Url()), broken) << "the pool must not hand it out again";
    EXPECT_THAT(Heard(2), ElementsAre(testing::StartsWith("ERROR The header \"a\""), "COMPLETE ok"));

    EXPECT_TRUE(unsendable()->Kill());
    RunFrames(2);
    EXPECT_THAT(mHeard, IsEmpty()) << "a killed request raises nothing";
}

TEST_F(WebRequests, TheLegacyRequestPostsASignedForm) {
    mServer.Serve("/", {.body = R"({"code":200,"ts":5000,"data":{"a":1}})"});
    WebRequest::GenerateMeta(7);
    const auto request = std::make_shared<WebRequest>(mServer.Url(), Handler(), kPayload);
    request->AddData(R"({"q":"a&b"})");
    request->AddData("");
    request->Execute(WebRequestType::POST);
    EXPECT_THAT(Heard(1), ElementsAre(R"(COMPLETE {"a":1})"));
    EXPECT_NEAR(ServerTime::pCurrentTime(), 5000, 0.01);

    const auto seen = mServer.Requests().at(0);
    const auto fields = Strings::Split(seen.body, '&');
    ASSERT_EQ(fields.size(), 3U);
    EXPECT_EQ(engine::Url::Unescape(fields[1]), R"(data={"q":"a&b"})");
    EXPECT_THAT(engine::Url::Unescape(fields[2]), testing::EndsWith(R"("user_id":"7"})"));
    EXPECT_EQ(seen.Header("secure"),
              CryptoUtilities::GetMd5Hash(Utilities::GetUniqueID(), seen.Header("ticks"), R"({"q":"a&b"})"));

    std::make_shared<WebRequest>(mServer.Url(), Handler(), kPayload)->Execute(WebRequestType::GET);
    Outcome();
    EXPECT_EQ(mServer.Requests().at(1).method, "GET");
    EXPECT_EQ(mServer.Requests().at(1).body, "");
}

TEST_F(WebRequests, TheLegacyRequestKeepsItsSigningHeadersWhateverTheLetterCase) {
    mServer.Serve("/", {.body = R"({"code":200,"ts":1,"data":"ok"})"});
    const auto send = [&](const engine::StringMap& headers) {
        const auto request = std::make_shared<WebRequest>(mServer.Url(), Handler(), kPayload);
        request->pHeaders() = headers;
        request->Execute(WebRequestType::GET);
        return Outcome();
    };
    for (const char* name : {"ticks", "TICKS", "Secure", "content-type", "Platform", "appversion"}) {
        EXPECT_EQ(send({{name, "forged"}}), Concat("ERROR The header \"", name, "\" is already set."));
    }
    EXPECT_EQ(send({{"token", "a"}, {"Token", "b"}}), "ERROR The header \"Token\" is already set.");
    EXPECT_EQ(mServer.Requests().size(), 0U) << "none of these was sent";

    EXPECT_EQ(send({{"token", "a"}}), "COMPLETE ok");
    EXPECT_EQ(mServer.Requests().at(0).Header("token"), "a");
}

TEST_F(WebRequests, TheLegacyRequestFailsWithOneError) {
    const std::vector<std::pair<LoopbackServer::Reply, std::string>> cases{
        {{.body = R"({"code":501,"ts":1,"message":"Hash"})"}, "ERROR Hash"},
        {{.body = "<html>"}, "ERROR Empty response"},
        {{.status = 500}, "ERROR HTTP/1.1 500 Internal Server Error"},
    };
    for (const auto& [reply, outcome] : cases) {
        mServer.Serve("/", reply);
        Legacy(mServer.Url());
        EXPECT_EQ(Outcome(), outcome);
    }

    mServer.Serve("/", {.delivery = Delivery::Never});
    Legacy(mServer.Url());
    Legacy(mServer.Url())->SetCanBeKilled(false);
    WebRequestProcessor::KillAll();
    RunFor(WebRequest::kTimeOutSeconds - 1);
    EXPECT_THAT(Heard(), IsEmpty());
    RunFor(2);
    EXPECT_THAT(Heard(), ElementsAre("ERROR Internal system error : Timed out"));
}

TEST_F(WebRequests, TheBackgroundHandlerAnswersAfterItIsGone) {
    mServer.Serve("/", {.body = "thanks"});
    std::atomic<int> successes = 0;
    std::atomic<int> failures = 0;
    for (const std::string& url : {mServer.Url(), mServer.Url("/missing"), LoopbackServer::DeadUrl()}) {
        Webrequets::WebRequestHandlerAsync(
            url,
            [&](const std::string& reply, const engine::StringMap&) {
                successes += reply == "thanks" ? 1 : 0;
            },
            [&](const std::string&) { ++failures; })
            .Run("{}", "");
    }
    EXPECT_TRUE(Await([&] { return successes == 1 && failures == 2; }));
}

TEST_F(WebRequests, SimulationValuesAreRandomizedAndCleared) {
    WebRequestSettings::Randomize();
    const APISimulatorData& simulation = mSettings.Configs[1].simulation;
    EXPECT_GT(simulation.delay, 0);
    WebRequestSettings::Clear();
    EXPECT_EQ(simulation.delay, 0);
    EXPECT_EQ(simulation.failProbability, 0);
    EXPECT_NE(simulation.APIErrorType, APIErrorType::None);
}

}  // namespace
}  // namespace QuivaneGames
