/*
 * Checks the device log on disk and its upload. The first group adds a LogConsole, writes entries
 * and reads DeviceLog.txt with its companions: _Prev for the run before and _Earlier for a part of
 * this run set aside when the file was full. Removing the LogConsole object and adding another
 * stands for a new run, and GetLogs hands the log over and starts the file afresh. The LogUpload
 * group sends requests to a loopback server, waits until the uploading object is gone and compares
 * the requests received with the outcomes reported.
 */
#include "DiagnosticsTest.h"
#include "diagnostics/logs/CmdUploadDeviceLogs.h"
#include "diagnostics/logs/LogConsole.h"
#include "diagnostics/logs/WSUploadDeviceLogs.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "net/web/WebRequestV2.h"
#include "support/LoopbackServer.h"

#include <sys/resource.h>
#include <csignal>

namespace QuivaneGames {
namespace {

using engine::Log;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using DeviceLog = test::DiagnosticsTest;

TEST_F(DeviceLog, KeepsProblemsUnderAHeaderAndCountsExceptions) {
    Add("LogConsole");
    Log::Info("chatter");
    Log::Warning("a SocketException");
    Log::Exception(std::out_of_range("index"));
    // Raising the priority lets plain entries into the file from here on, so "wanted" is kept
    // while the earlier "chatter" was not.
    QzDebug::mLogPriority = QzDebug::Priority::Always;
    Log::Info("wanted");

    EXPECT_THAT(DataFile("DeviceLog.txt"),
                AllOf(testing::StartsWith("Quelix Version : "),
                      HasSubstr("Server Type : live\nBuild Type : Local\n" + std::string(51, '-') +
                                "\n\na SocketException\n\n"),
                      HasSubstr(std::string(124, '-') + "\nout_of_range: index\n"), HasSubstr("wanted"),
                      Not(HasSubstr("chatter"))));
    // The warning that mentions a SocketException is kept as text but does not count as an
    // exception.
    EXPECT_EQ(LogConsole::pNumExceptions(), 1);
}

TEST_F(DeviceLog, RotatesAcrossRunsAndStartsAfreshWhenHandedOver) {
    for (const char* run : {"first run", "second run", "third run"}) {
        engine::DestroyNow(engine::Scene::Find("LogConsole"));
        Add("LogConsole");
        Log::Error(run);
    }
    // One run back is kept: the start of the third run replaces the first run's file with the
    // second's.
    EXPECT_THAT(DataFile("DeviceLog_Prev.txt"), AllOf(HasSubstr("second run"), Not(HasSubstr("first run"))));

    EXPECT_THAT(std::string(engine::AsText(LogConsole::GetLogs().value())), HasSubstr("third run"));
    EXPECT_THAT(DataFile("DeviceLog_Prev.txt"), HasSubstr("second run")) << "it was not handed over";
    Log::Error("later");
    const std::string file = DataFile("DeviceLog.txt");
    EXPECT_THAT(file, AllOf(HasSubstr("later"), Not(HasSubstr("third run"))));
    // The first and last match are the same, so the entry was written exactly once after the
    // hand-over.
    EXPECT_EQ(file.find("later"), file.rfind("later"));
}

TEST_F(DeviceLog, HandsOverASecretLearntAfterItWasWrittenConcealed) {
    Add("LogConsole");
    Log::Error("echo of session=LATER");
    Log::Conceal("cookie", {"session=LATER"});
    EXPECT_THAT(std::string(engine::AsText(LogConsole::GetLogs().value())),
                AllOf(HasSubstr("echo of ***"), Not(HasSubstr("LATER"))));
}

TEST_F(DeviceLog, AFileThatGrowsTooLongIsSetAsideBesideThePreviousRunsFile) {
    Add("LogConsole");
    Log::Error("how the last run ended");
    engine::DestroyNow(engine::Scene::Find("LogConsole"));
    Add("LogConsole");
    // Far longer than one entry may be. With the 8 characters of "flood 0 " before it, an entry
    // has the 40000008 bytes that the cut mark reports.
    const std::string flood(40'000'000, 'x');
    for (int entry = 0; entry < 3; ++entry) {
        Log::Error(Concat("flood ", entry, " ", flood));
    }
    // The length is allowed to pass the bound by the entry that crosses it. The 4096 bytes leave
    // room for the header and rules.
    const std::uintmax_t longest = LogConsole::kLongestFile + Log::kLongestEntry + 4096;
    EXPECT_LT(file_size(mDataFolder.Path() / "DeviceLog.txt"), longest);
    EXPECT_THAT(DataFile("DeviceLog.txt"), HasSubstr("flood 2 xxx"));
    EXPECT_THAT(DataFile("DeviceLog.txt"), HasSubstr("[cut: 40000008 bytes in all]"));

    // Twice past the bound: each part set aside replaces the one before it.
    for (std::size_t entry = 0; entry < 4 * LogConsole::kLongestFile / Log::kLongestEntry; ++entry) {
        Log::Error(Concat("line ", entry, " ", std::string(Log::kLongestEntry, 'y')));
    }
    EXPECT_THAT(DataFile("DeviceLog.txt"), testing::StartsWith("Quelix Version : "));
    EXPECT_THAT(DataFile("DeviceLog_Earlier.txt"), AllOf(testing::StartsWith("Quelix Version : "),
                                                         HasSubstr("line "), Not(HasSubstr("flood 2"))));
    EXPECT_LT(file_size(mDataFolder.Path() / "DeviceLog_Earlier.txt"), longest);
    // Setting parts of this run aside must not touch the file of the previous run, which has its
    // own name.
    EXPECT_THAT(DataFile("DeviceLog_Prev.txt"),
                AllOf(HasSubstr("how the last run ended"), Not(HasSubstr("flood")), Not(HasSubstr("line "))));

    engine::DestroyNow(engine::Scene::Find("LogConsole"));
    Add("LogConsole");
    // At the next start the newest part of the ended run becomes _Prev, and its part set aside
    // earlier is deleted.
    EXPECT_THAT(DataFile("DeviceLog_Prev.txt"), HasSubstr("line "));
    EXPECT_FALSE(exists(mDataFolder.Path() / "DeviceLog_Earlier.txt"));
}

TEST_F(DeviceLog, HandsOverBothPartsOfThisRunAndKeepsWhatItDidNotHandOver) {
    Add("LogConsole");
    Log::Error("how the last run ended");
    engine::DestroyNow(engine::Scene::Find("LogConsole"));
    Add("LogConsole");
    Log::Error("how this run began");
    // Past the bound once: the first part is set aside.
    for (std::size_t entry = 0; entry < LogConsole::kLongestFile / Log::kLongestEntry; ++entry) {
        Log::Error(Concat("line ", entry, " ", std::string(Log::kLongestEntry, 'y')));
    }
    Log::Error("how this run goes on");
    ASSERT_TRUE(exists(mDataFolder.Path() / "DeviceLog_Earlier.txt"));

    const std::string handed(engine::AsText(LogConsole::GetLogs().value()));
    EXPECT_THAT(handed, AllOf(testing::StartsWith("Quelix Version : "), HasSubstr("how this run began"),
                              HasSubstr("how this run goes on"), Not(HasSubstr("how the last run ended"))));
    // Both parts are handed over as one text, oldest first, and the part set aside is then
    // deleted.
    EXPECT_LT(handed.find("how this run began"), handed.find("how this run goes on"));
    EXPECT_FALSE(exists(mDataFolder.Path() / "DeviceLog_Earlier.txt"));
    // The previous run was not in what was handed over, so its file has to survive.
    EXPECT_THAT(DataFile("DeviceLog_Prev.txt"), HasSubstr("how the last run ended"));
    EXPECT_THAT(DataFile("DeviceLog.txt"),
                AllOf(testing::StartsWith("Quelix Version : "), Not(HasSubstr("line "))));
}

TEST_F(DeviceLog, AFileThatCannotBeSetAsideKeepsWhatItHoldsAndGoesOnWithinItsBound) {
    // As the run begins, and when the file is full.
    for (const char* blocked : {"DeviceLog_Prev.txt", "DeviceLog_Earlier.txt"}) {
        SCOPED_TRACE(blocked);
        if (const auto console = engine::Scene::Find("LogConsole")) {
            engine::DestroyNow(console);
        }
        // Clears what the round before left, including its blocking folder, so that just one name
        // is blocked at a time.
        for (const auto& entry : std::filesystem::directory_iterator(mDataFolder.Path())) {
            if (entry.path().filename().string().starts_with("DeviceLog")) {
                remove_all(entry.path());
            }
        }
        // A folder that is not empty can be neither removed nor replaced, as in a folder that cannot change.
        create_directories(mDataFolder.Path() / blocked / "in the way");
        mLog.Clear();
        Add("LogConsole");
        Log::Error("how the last run ended");
        engine::DestroyNow(engine::Scene::Find("LogConsole"));
        Add("LogConsole");
        Log::Error("how this run began");
        // Enough to pass the usual bound several times, so the larger bound for a single file
        // comes into play.
        for (std::size_t entry = 0; entry < 3 * LogConsole::kLongestFile / Log::kLongestEntry; ++entry) {
            Log::Error(Concat("line ", entry, " ", std::string(Log::kLongestEntry, 'y')));
        }

        const std::string file = DataFile("DeviceLog.txt");
        EXPECT_THAT(
            file, AllOf(testing::StartsWith("Quelix Version : "), HasSubstr("how this run began"),
                        HasSubstr("line 1500 "), HasSubstr("it goes on in one file, up to 8000000 bytes.")));
        EXPECT_LT(file.size(), LogConsole::kLongestKeptFile + Log::kLongestEntry + 4096);
        // Exactly one warning: the failure is reported once and not again for each entry that
        // follows.
        EXPECT_THAT(mLog.Texts(engine::LogKind::Warning),
                    ElementsAre(HasSubstr("The device log cannot be set aside as ")));
        if (blocked == std::string_view("DeviceLog_Prev.txt")) {
            // The old run could not be moved away, so its text stands in the same file, ahead of
            // the header of the new run.
            EXPECT_LT(file.find("how the last run ended"), file.rfind("Quelix Version : "));
        }

        // The hand-over gives the whole file, with any text of the old run in it, and can still
        // empty it.
        EXPECT_EQ(std::string(engine::AsText(LogConsole::GetLogs().value())), file);
        EXPECT_THAT(DataFile("DeviceLog.txt"),
                    AllOf(testing::StartsWith("Quelix Version : "), Not(HasSubstr("how this run began"))));
    }
}

// As on a disk that fills up and is then given room again.
TEST_F(DeviceLog, GoesOnWritingOnceTheDiskHasRoomAgain) {
    Add("LogConsole");
    Log::Error("before the disk was full");
    rlimit unbounded{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unbounded), 0);
    // A write past the limit raises this signal, which would end the process. Ignored, it lets the
    // write fail with an error, as on a full disk.
    const auto ignoreTooLong = std::signal(SIGXFSZ, SIG_IGN);
    // The file may grow by 100 bytes, too few for the entry of 1000 characters. The hard limit is
    // kept, because a process without privileges could not raise it again.
    const rlimit full{static_cast<rlim_t>(file_size(mDataFolder.Path() / "DeviceLog.txt") + 100),
                      unbounded.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Log::Error(Concat("while the disk was full ", std::string(1000, 'x')));
    Log::Error("still full");
    setrlimit(RLIMIT_FSIZE, &unbounded);
    std::signal(SIGXFSZ, ignoreTooLong);

    // The failed writes must not leave the log closed or broken: the next entry has to reach the
    // file.
    Log::Error("the problem the mail is for");
    EXPECT_THAT(DataFile("DeviceLog.txt"),
                AllOf(testing::StartsWith("Quelix Version : "), HasSubstr("before the disk was full"),
                      HasSubstr("the problem the mail is for")));
    EXPECT_THAT(std::string(engine::AsText(LogConsole::GetLogs().value())),
                HasSubstr("the problem the mail is for"));
}

TEST_F(DeviceLog, RecordsAnUnhandledExceptionOfAnyClass) {
    Add("LogConsole");
    const auto dieOfAnException = [] {
        try {
            throw std::out_of_range("the last straw");
        } catch (...) {
            // Called inside the handler, where the exception is still current, so that whoever
            // handles the termination can read its class and text.
            std::terminate();
        }
    };
    EXPECT_DEATH(dieOfAnException(), "");
    // The child died, but it wrote to the same data folder, so the parent can read its last entry.
    EXPECT_THAT(DataFile("DeviceLog.txt"),
                HasSubstr("UnhandledException\nstd.out_of_range\nthe last straw\n"));
}

class LogUpload : public test::DiagnosticsTest {
protected:
    void SetUp() override {
        DiagnosticsTest::SetUp();
        ProductSettings::pInstance()->_LogUploadURL = mServer.Url("/secret-token/");
        // The token is part of the path. A later test checks that it does not turn up in the debug
        // log.
        Answer({.body = R"({"success":true})"});
        // Gives the debug log an entry to upload.
        QzDebug::Log("what happened");
    }

    void Answer(support::LoopbackServer::Reply reply) {
        mServer.Serve("/secret-token/UploadDeviceLogsMP", std::move(reply));
    }

    // An empty text means an upload that was not caused by an exception. It is neither compared
    // with earlier ones nor counted against the budget.
    void Request(const std::string& exception = {}) {
        Bound<SigUploadDeviceLogs>().Dispatch(
            mFields, exception, {this, [this](bool uploaded) { mOutcomes.push_back(uploaded); }});
    }

    void Finish() {
        // The uploading object goes away once its work is done, including requests that were
        // skipped.
        ASSERT_TRUE(Await([] { return !engine::Scene::Find("UploadDeviceLogs"); }));
    }

    support::LoopbackServer mServer;
    engine::StringMap mFields{{"UserId", "7"}, {"Game", "Rura"}, {"FileName", "a.txt"}, {"Version", "1.0"}};
    std::vector<bool> mOutcomes;
};

TEST_F(LogUpload, SendsTheDebugLogAndThenTheFields) {
    Request();
    // An upload that is on its way has to survive the change of scene.
    engine::Scene::Open("next", {});
    Finish();
    EXPECT_THAT(mOutcomes, ElementsAre(true));
    ASSERT_EQ(mServer.Requests().size(), 1U);
    EXPECT_THAT(
        mServer.Requests()[0].body,
        testing::ContainsRegex("name=\"file\"; filename=\"DeviceLogs.json\".*text/plain.*Log:what happened.*"
                               "name=\"UserId\"\r\n\r\n7\r\n.*name=\"Version\""));
}

TEST_F(LogUpload, ExceptionsAreUploadedOnceEachFromABudgetThatRefillsAndThatOnlyWhatGoesOutSpends) {
    enum class Service { Accepts, Refuses, IsDown };
    struct Case {
        double secondsLater;
        const char* exception;
        Service service;
        // Whether the request reaches the server. One that is refused with 500 has reached it too.
        bool sent;
    };
    const Case cases[] = {
        {0, "A", Service::Accepts, true},    {0, "A", Service::Accepts, false},
        {0, "", Service::Accepts, true},     {0, "B", Service::IsDown, false},
        {0, "C", Service::Refuses, true},    {0, "D", Service::Accepts, true},
        {0, "E", Service::Accepts, false},   {0, "", Service::Refuses, true},
        {250, "E", Service::Accepts, false}, {60, "E", Service::Accepts, true},
        {0, "F", Service::Accepts, false},   {3600, "F", Service::Refuses, true},
        {0, "G", Service::IsDown, false},    {0, "H", Service::Accepts, true},
        {0, "I", Service::Refuses, true},    {0, "J", Service::Accepts, false},
    };
    const std::string dead = support::LoopbackServer::DeadUrl() + "/";
    std::size_t expected = 0;
    std::size_t asked = 0;
    for (const auto& [secondsLater, exception, service, sent] : cases) {
        mClock.Advance(secondsLater);
        ProductSettings::pInstance()->_LogUploadURL =
            service == Service::IsDown ? dead : mServer.Url("/secret-token/");
        Answer(service == Service::Accepts ? support::LoopbackServer::Reply{.body = R"({"success":true})"}
                                           : support::LoopbackServer::Reply{.status = 500});
        Request(exception);
        Finish();
        expected += sent ? 1 : 0;
        EXPECT_EQ(mServer.Requests().size(), expected) << exception << " after " << secondsLater << " s";
        // A skipped request is answered as well, with false.
        ASSERT_EQ(mOutcomes.size(), ++asked) << "every caller hears";
        EXPECT_EQ(mOutcomes.back(), sent && service == Service::Accepts)
            << exception << " after " << secondsLater << " s";
    }
}

TEST_F(LogUpload, AFaultWhoseUploadNeverReachedTheServiceIsUploadedWhenItComesBack) {
    const auto uploadWith = [&](const std::string& address, const char* exception, int times = 1) {
        ProductSettings::pInstance()->_LogUploadURL = address;
        for (int time = 0; time < times; ++time) {
            Request(exception);
        }
        Finish();
    };
    const std::string down = support::LoopbackServer::DeadUrl() + "/";
    const std::string up = mServer.Url("/secret-token/");
    // The outcomes in order: A fails, its twin is skipped, and the third try fails too. None of
    // them reached the service, so the fourth is sent and succeeds. The fifth is skipped, since A
    // has now been taken.
    uploadWith(down, "A", 2);  // the second while the first is on its way
    uploadWith(down, "A");
    uploadWith(up, "A");
    uploadWith(up, "A");
    EXPECT_THAT(mOutcomes, ElementsAre(false, false, false, true, false));
    EXPECT_EQ(mServer.Requests().size(), 1U);

    // What the service saw and refused counts as sent, as does the last one that it took.
    Answer({.status = 500});
    uploadWith(up, "B");
    uploadWith(down, "C");
    // B was refused but seen, so it is still skipped, even though C failed in between. That is the
    // third skip, after the twin of A and the last A.
    uploadWith(up, "B");
    EXPECT_EQ(mServer.Requests().size(), 2U);
    EXPECT_THAT(mLog.Texts(engine::LogKind::Info),
                testing::Contains("Similar exception log, skipping upload").Times(3));
}

TEST_F(LogUpload, AServiceThatRefusesEveryUploadIsSentNoMoreThanOneThatTakesThem) {
    Answer({.status = 500});
    for (int fault = 0; fault < 20; ++fault) {
        // Every text differs, so none is skipped as similar and the budget alone stops the
        // uploads.
        Request(Concat("fault ", fault));
        Finish();
    }
    EXPECT_EQ(mServer.Requests().size(),
              static_cast<std::size_t>(CmdUploadDeviceLogs::kExceptionUploadBurst));
    EXPECT_THAT(mOutcomes, testing::Each(false));
}

TEST_F(LogUpload, OneUploadCarriesAboutAMegabyteAtMostWithTheNewestEntries) {
    for (int entry = 0; entry < 5000; ++entry) {
        QzDebug::Log(Concat("entry ", entry, std::string(150, '.')));
    }
    Request();
    Finish();
    ASSERT_EQ(mServer.Requests().size(), 1U);
    const std::string sent = mServer.Requests()[0].body;
    // The 4096 bytes allow for the fields and separators around the log.
    EXPECT_LT(sent.size(), QzDebug::mMaxLogStringBytes + 4096);
    // The dot ends the number. The newest entry has to be there, so shortening must drop the
    // oldest.
    EXPECT_THAT(sent, HasSubstr("Log:entry 4999."));
}

TEST_F(LogUpload, OverlappingRequestsEachHearTheirOwnOutcome) {
    int reports = 0;
    // Has a listener of its own and is still on its way when the next request arrives. One report
    // here and one in mOutcomes show that the two are not mixed up or repeated.
    Bound<SigUploadDeviceLogs>().Dispatch(mFields, "", {this, [&reports](bool) { ++reports; }});
    Request("A");
    Finish();
    EXPECT_EQ(reports, 1);
    EXPECT_THAT(mOutcomes, ElementsAre(true));
}

TEST_F(LogUpload, EveryFailureCallsBackAndRaisesNoException) {
    // Its answer is a flag and a line of text: a longer one is not even read.
    const std::string huge(UploadDeviceLogs::kLongestReply, ' ');
    const support::LoopbackServer::Reply replies[] = {{.body = R"({"success":false,"error":"full"})"},
                                                      {.body = "<html>"},
                                                      {.status = 500},
                                                      {.body = R"({"success":true})" + huge}};
    for (const auto& reply : replies) {
        Answer(reply);
        Request();
        Finish();
    }
    // The reasons are logged, but without the address, which holds the token.
    EXPECT_THAT(QzDebug::GetLogString(), AllOf(HasSubstr("Error: full"), HasSubstr("The reply is too large"),
                                               Not(HasSubstr("secret-token"))));

    // Two requests that fail before anything is sent: one without an address, one without a
    // required field. They raise the outcomes to six while the server still counts four requests.
    ProductSettings::pInstance()->_LogUploadURL.clear();
    Request();
    mFields.erase("Game");
    Request();
    Finish();
    EXPECT_THAT(mOutcomes, ElementsAre(false, false, false, false, false, false));
    EXPECT_EQ(mServer.Requests().size(), 4U);
    EXPECT_THAT(mLog.Texts(engine::LogKind::Exception), testing::IsEmpty());
}

TEST_F(LogUpload, TheSignedUploadCarriesTheLogFile) {
    Add("LogConsole");
    WebRequestV2::Init();
    // The signed upload has a path of its own, without the MP at the end, so the reply from SetUp
    // does not serve it.
    mServer.Serve("/secret-token/UploadDeviceLogs", {.body = R"({"success":true})"});
    WSDeviceLogsParams parameters;
    parameters.game = KestwoldGames::Game::Rura;
    bool completed = false;
    WSUploadDeviceLogs::Upload(
        {this,
         [&](WebServiceEvent event, const auto&...) { completed = event == WebServiceEvent::COMPLETE; }},
        parameters);
    ASSERT_TRUE(Await([&] { return completed; }));

    // The body is JSON whose "data" is a text that holds JSON again, and the "data" in there is
    // the encoded log file. Hence two parses and one Decode.
    JsonValue sent = JsonValue::Parse(JsonValue::Parse(mServer.Requests().at(0).body)["data"].AsString());
    EXPECT_EQ(sent["game"].AsString(), "Rura");
    EXPECT_THAT(Utilities::Decode(sent["data"].AsString()), testing::StartsWith("Quelix Version : "));
}

}  // namespace
}  // namespace QuivaneGames
