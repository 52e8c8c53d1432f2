/*
 * Sends one request for each prepared reply to a local server and compares the event and text that
 * the callback hears. Init and the cookie come before the first request, and each request is
 * awaited before the next reply is set up. The clock and the recorded request are checked
 * afterwards.
 */
#include "rura/flow/RuraWebRequest.h"

#include "app/ServerTime.h"
#include "foundation/text/Format.h"
#include "support/LoopbackServer.h"
#include "support/UiTest.h"

namespace KestwoldGames::Rura {
namespace {

using GameWebRequest = test::UiTest;

TEST_F(GameWebRequest, SendsBareDataAndReadsDataOrError) {
    Start([](test::TestBindings& bindings) { bindings.BindSignal<SigAppResumedFromBackground>(); });
    RuraWebRequest::Init();
    RuraWebRequest::cookie = "session=7";
    support::LoopbackServer server;
    const std::pair<support::LoopbackServer::Reply, const char*> cases[] = {
        {{.body = R"({"meta":{"ts":5000},"data":{"a":1}})"}, R"(COMPLETE {"a":1})"},
        {{.body = R"({"meta":{"ts":5000},"error":{"code":3}})"}, R"(ERROR {"code":3})"},
        {{.body = R"({"meta":{"ts":5000}})"}, "ERROR "},
        {{.body = R"({"data":1})"}, "ERROR Failed to parse server response."},
        {{.status = 403, .body = R"({"error":{"code":4}})"}, R"(ERROR {"code":4})"},
        {{.status = 404, .body = "<html>"}, "ERROR HTTP/1.1 404 Not Found"},
    };
    for (const auto& [reply, expected] : cases) {
        server.Serve("/templates", reply);
        std::string outcome;
        const auto hear = [&](WebServiceEvent event, const auto& text, const auto& /*user*/,
                              const auto& /*headers*/) {
            // Progress leaves the outcome empty, so the wait below ends only on a final event. An
            // error without details still gives "ERROR " and therefore ends it too.
            outcome = event == WebServiceEvent::PROGRESS ? "" : Concat(event, " ", text);
        };
        WSLobbyRura::GetTemplates(server.Url("/templates"), {this, hear});
        ASSERT_TRUE(Await([&] { return !outcome.empty(); }));
        EXPECT_EQ(outcome, expected);
    }
    // The replies carry 5000 as their timestamp, which sets the server clock; the tolerance allows
    // for the time that has passed since.
    EXPECT_NEAR(ServerTime::pCurrentTime(), 5000, 1);
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(request.Header("cookie"), "session=7");
    EXPECT_EQ(request.Header("channelid"), "0");
}

}  // namespace
}  // namespace KestwoldGames::Rura
