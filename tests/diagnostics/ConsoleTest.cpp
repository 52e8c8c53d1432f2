/*
 * Drives the on-screen console as a tester would, by typed lines, clicks, drags and finger holds,
 * and checks its output text and the effects of the commands. Open creates and shows the console,
 * and OpenAndUnlock first stores the digest of a code and then enters that code, which commands
 * need. Enter types one line and returns the whole output so far, so most checks look at its end.
 * State left by one command, such as the mask or the frame rate, is seen by the next.
 */
#include <csignal>

#include "DiagnosticsTest.h"
#include "diagnostics/console/UiConsole.h"
#include "diagnostics/logs/LogConsole.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ContentFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Canvas.h"
#include "engine/controls/InputField.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "engine/text/Text.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/text/Strings.h"
#include "ui/core/UiItem.h"

namespace QuivaneGames {
namespace {

using engine::Preferences;
using testing::EndsWith;

class Console : public test::DiagnosticsTest {
protected:
    void Open() {
        Instantiate("PfUiConsole");
        RunFrames();
        UiConsole::Instance()->Toggle();
    }

    void OpenAndUnlock() {
        ProductSettings::pInstance()->_Keys._ConsoleUnlockDigest = Utilities::MD5Hash("sesame");
        Open();
        ASSERT_THAT(Enter("sesame"), EndsWith("Console Unlocked!"));
    }

    /// Types a line as a tester would, and gives the whole output.
    std::string Enter(const std::string& line) {
        // A refused line stays in the field, so without this the next one would be typed behind
        // it.
        Input()->SetText("");
        TypeText(Strings::ToCodePoints(line));
        PressKey(engine::KeyCode::Return);
        RunFrames();
        return At<engine::Text>("Output")->GetText();
    }

    void HoldFingers(int count) {
        // Every finger goes down before the first is lifted, so the full count is touching at
        // once.
        for (int finger = 0; finger < count; ++finger) {
            Press({100 + finger * 50, 100}, finger);
        }
        for (int finger = 0; finger < count; ++finger) {
            Release({100 + finger * 50, 100}, finger);
        }
        RunFrames();
    }

    static engine::Ref<engine::InputField> Input() { return At<engine::InputField>("Panel/Input"); }
    static std::ptrdiff_t CountClips() {
        return std::ranges::count_if(engine::AllObjects(), [](const engine::Ref<engine::Object>& object) {
            return static_cast<bool>(object.As<engine::AudioClip>());
        });
    }
    static bool IsShown() { return UiConsole::Instance()->GetComponent<engine::Canvas>()->IsEnabled(); }
};

TEST_F(Console, StaysLockedWithoutTheRightCode) {
    Open();
    // The refused "dbg dpp" is a command that deletes preferences, so this key shows that nothing
    // ran while locked.
    Preferences::SetInt("kept", 1);
    EXPECT_EQ(Enter("dbg dpp"), "\nConsole is locked");
    ProductSettings::pInstance()->_Keys._ConsoleUnlockDigest = Utilities::MD5Hash("sesame");
    // The capital letter gives another digest, so the code is refused and left in the field.
    EXPECT_THAT(Enter("Sesame"), EndsWith("locked\nConsole is locked"));
    EXPECT_EQ(Input()->GetText(), "Sesame");
    EXPECT_TRUE(Preferences::HasKey("kept"));
}

TEST_F(Console, AnswersCommands) {
    OpenAndUnlock();
    EXPECT_EQ(Input()->GetText(), "");
    // The order matters. "dbg tfr x" answers with the 24 set one line earlier, and adding 7 to the
    // mask lists Game beside the WebService that 36 had added.
    const std::pair<std::string, std::string> exchanges[] = {
        {"cls", ""},
        {"DBG tfr", "\nInvalid command : DBG tfr"},
        {"dbg", "\nHelp from DebugConsole"},
        {"dbg TFR 20", "\ndbg TFR 20"},
        {"  dbg   tfr 24", "\ndbg tfr 24\nTarget Frame Rate set to : 24"},
        {"dbg tfr x", "\nTarget Frame Rate set to : 24"},
        {"dbg mask add 36", "\nUpdated mask : WebService"},
        {"dbg mask add 7", "\nUpdated mask : WebService, Game"},
        {"dbg logpriority m", "\nLogging Priority : Mid"},
        {"dbg save", "\nSaved all debug info."},
        {"dbg dpp LogPriority", "\nDeleted LogPriority from PlayerPrefs."},
        {"dbg uianim 0", "\nUiAnim Debug enabled? : False"},
        {"dbg capture on 5", "\nStarted Screen Capture"},
        {"dbg capture off", "\nEnded Screen Capture"},
        {"dbg capture", "\ndbg capture"},
        {"dbg log", "\nInvalid aruments. usage : dbg log lwes"},
        {"dbg load", "\nError!! Invalid number of args. Enter scene name to load."},
        {"dbg unload all", "\nError!! Invalid number of args. useage dbg unload"},
        {"dbg deviceinfo", "graphicsDeviceVendor : Unknown"},
    };
    for (const auto& [typed, answer] : exchanges) {
        EXPECT_THAT(Enter(typed), EndsWith(answer));
    }
    EXPECT_EQ(Preferences::GetString("DebugMask"), "WebService, Game");
    // Wrong or incomplete commands are answered in the output and leave no problem in the log.
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());

    // The history starts from the last command and, past it, leaves the field alone.
    Click(At<UiItem>("Previous"));
    EXPECT_EQ(Input()->GetText(), "dbg deviceinfo");
    Click(At<UiItem>("Previous"));
    EXPECT_EQ(Input()->GetText(), "dbg unload all");
    Click(At<UiItem>("Next"));
    EXPECT_EQ(Input()->GetText(), "dbg deviceinfo");
    Click(At<UiItem>("Next"));
    EXPECT_EQ(Input()->GetText(), "dbg deviceinfo");
    SaveScreenshot("console");
    Click(At<UiItem>("Close"));
    EXPECT_FALSE(IsShown());
}

TEST_F(Console, GoesOnAfterAFailingCommandAndBoundsItsOutput) {
    OpenAndUnlock();
    Enter("dbg mask add x");
    EXPECT_THAT(Enter("dbg capture on x"), EndsWith("dbg capture on x"));
    Enter("dbg excpt");
    // The commands with x in place of a number and "dbg excpt" make up the three. The console
    // still takes the next command after each.
    EXPECT_EQ(mLog.Texts(engine::LogKind::Exception).size(), 3U);
    UiConsole::WriteLine(std::string(5000, 'x'));
    // An exact match: neither the 5000 characters nor anything older stands before the answer.
    EXPECT_EQ(Enter("cache"), "\nHelp from CacheConsole");
}

TEST_F(Console, ChoosesWhatTheLogFileKeeps) {
    Add("LogConsole");
    OpenAndUnlock();
    Enter("dbg log le");
    engine::Log::Info("chatter");
    engine::Log::Warning("careful");
    // The warning was logged last, yet the file ends with the rule under "chatter", so "le" keeps
    // plain entries and drops warnings.
    EXPECT_THAT(DataFile("DeviceLog.txt"), EndsWith("\nchatter\n" + std::string(124, '-') + '\n'));
}

TEST_F(Console, FreesUnusedAssetsAndAsksForScenes) {
    OpenAndUnlock();
    const auto bundle = engine::AssetBundle::LoadFromFile(engine::ContentFolder::Path() / "Data/sounds");
    ASSERT_TRUE(bundle->LoadAsset("Click"));
    // With false, the clip that was loaded stays in memory although its bundle is gone. Nothing
    // refers to it, which makes it the one clip that "dbg unload" can free.
    bundle->Unload(false);
    const std::ptrdiff_t clips = CountClips();
    EXPECT_THAT(Enter("dbg unload"), EndsWith("UnloadUnusedAssets called"));
    RunFor(1.1);
    EXPECT_EQ(CountClips(), clips - 1);

    Enter("dbg load nowhere");
    EXPECT_TRUE(Await([this] { return mLog.Contains("Failed to load scene : nowhere"); }));
    // The console outlives a change of scene and keeps its commands and its unlocked state.
    engine::Scene::Open("next", {});
    EXPECT_THAT(Enter("dbg"), EndsWith("Help from DebugConsole"));
}

TEST_F(Console, CrashesTheWayItIsTold) {
    OpenAndUnlock();
    // Each crash happens in a child process, so the console opened above is still there for the
    // next line. Without a name the kind is Abort, and an unknown name such as "gently" falls back
    // to AccessViolation.
    EXPECT_EXIT(Enter("dbg crash"), testing::KilledBySignal(SIGABRT), "of type: Abort");
    EXPECT_EXIT(Enter("dbg crash FatalError"), testing::KilledBySignal(SIGTRAP), "of type: FatalError");
    EXPECT_DEATH(Enter("dbg crash gently"), "of type: AccessViolation");
}

TEST_F(Console, ThePanelFollowsOnlyAPointerThatHasHeldIt) {
    Open();
    const auto panel = engine::Scene::Find("PfUiConsole/Panel");
    const engine::Vec2 home = PointOf(panel);
    const engine::Vec2 title = PointOf(engine::Scene::Find("Panel/Title"));
    // The same drag is made twice. Without the third argument the panel must not move at all; with
    // it, the panel ends within one unit of the pointer.
    Drag(title, {200, 300});
    EXPECT_EQ(PointOf(panel), home);
    Drag(title, {200, 300}, 40);
    EXPECT_LT(glm::distance(PointOf(panel), {200, 300}), 1);
}

TEST_F(Console, TakesEachBaseWordOnceAndShowsHelpWhenAHandlerRefuses) {
    struct Refuser : engine::Component, IConsole {
        // Four lines go in and three come out below, so the console cuts a longer log entry after
        // its third line.
        void OnHelp() override { UiConsole::LogHandler({.text = "one\ntwo\nthree\nfour"}); }
        bool OnExecute(const Arguments& /*args*/, const std::string& /*baseCommand*/) override {
            return false;
        }
    };
    OpenAndUnlock();
    // Empties the output, which is compared as a whole below.
    Enter("cls");
    // The empty word is refused, and "DBG" collides with the built-in "dbg" because case does not
    // count. Only "Mine" is registered, and "mine 1" reaches it.
    for (const char* word : {"", "DBG", "Mine"}) {
        UiConsole::Register(word, Make<Refuser>());
    }
    EXPECT_EQ(Enter("mine 1"),
              "\nError! command cannot be empty.\nError! dbg already exists.\nmine 1\none\ntwo\nthree");
}

TEST_F(Console, DumpsAndMailsStayInTheDataFolder) {
    Add("LogConsole");
    OpenAndUnlock();
    Enter("dbg memdump /../../A");
    EXPECT_THAT(
        DataFile("MemDump__.._.._A.txt"),
        testing::ContainsRegex("Total Textures : [1-9].*[0-9]+x[0-9]+ \\((RGBA32|not decoded)\\) : "));
    Enter("dbg dump v");
    EXPECT_FALSE(DataFile("Dump.txt").empty());

    Enter("dbg mail");
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(mToHost.at(0).type, "MailLogSS");
    EXPECT_EQ(mToHost.at(0).data,
              R"({"emailitosend":"support@rura.invalid","subject":"Default Test Mail",)"
              R"("message":"This mail is being triggerred from Debug Console.","LogFilePath":")" +
                  LogConsole::FilePath() + R"(","SSFilePath":"","CC":"null","BCC":"null"})");
}

TEST_F(Console, ClearingTheCacheDeletesOnlyTheModulesOwnData) {
    const test::TempFolder hostFolder;
    engine::Files::Write(hostFolder.Path() / "wallet", "kept");
    engine::Files::Write(mDataFolder.Path() / "images/avatar", "gone");
    // The link leads to a folder outside the data folder. Clearing must delete the link itself,
    // without following it to "wallet".
    create_directory_symlink(hostFolder.Path(), mDataFolder.Path() / "link");
    Preferences::SetInt("gone", 1);
    Add("LogConsole");
    engine::Log::Error("before the clear");
    OpenAndUnlock();

    EXPECT_THAT(Enter("cache CLS"),
                EndsWith("Successfully cleared cache.\n"
                         "Deleted all preferences and 2 entries of the data folder: images, link\n"
                         "Kept the device log that is being written: DeviceLog.txt"));
    EXPECT_FALSE(exists(mDataFolder.Path() / "images"));
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_TRUE(exists(hostFolder.Path() / "wallet"));

    // The run's log goes on in the file that the log uploads and mails will send.
    engine::Log::Error("after the clear");
    EXPECT_THAT(DataFile("DeviceLog.txt"), testing::AllOf(testing::StartsWith("Quelix Version : "),
                                                          testing::HasSubstr("before the clear"),
                                                          testing::HasSubstr("after the clear")));
}

TEST_F(Console, TheDefaultFingerSequenceSurvivesAMalformedSetting) {
    // The x is no number, so the whole setting is dropped and the sequence 3, 2, 4 stays in force.
    engine::RemoteSettings::Update({{"ConsoleEnablePattern", std::string("1,x")}});
    Instantiate("PfUiConsole");
    engine::Input::SetMultiTouchEnabled(true);
    const auto revealsAfter = [this](double pause) {
        HoldFingers(3);
        RunFor(pause);
        HoldFingers(4);
        return IsShown();
    };
    EXPECT_FALSE(revealsAfter(0)) << "touch unlocking is off";

    // Lifting three fingers one by one shows the two of the sequence 3, 2, 4 on the way.
    UiConsole::pEnableConsole = true;
    // Six seconds between the two holds are too long, so the four fingers no longer complete the
    // sequence.
    EXPECT_FALSE(revealsAfter(6));
    // Lets the counts shown by the last attempt lapse, so that the next one starts from nothing.
    RunFor(6);
    EXPECT_TRUE(revealsAfter(0));
}

}  // namespace
}  // namespace QuivaneGames
