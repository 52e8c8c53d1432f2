#include "DiagnosticsTest.h"
#include "diagnostics/console/UiConsole.h"
#include "diagnostics/logs/LogConsole.h"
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
        Input()->SetText("");
        TypeText(Strings::ToCodePoints(line));
        PressKey(engine::KeyCode::Return);
        RunFrames();
        return At<engine::Text>("Output")->GetText();
    }

    void HoldFingers(int count) {
        for (int finger = 0; finger < count; ++finger) {
            Press({100 + finger * 50, 100}, finger);
        }
        for (int finger = 0; finger < count; ++finger) {
            Release({100 + finger * 50, 100}, finger);
        }
        RunFrames();
    }

    static engine::Ref<engine::InputField> Input() { return At<engine::InputField>("Panel/Input"); }
    static bool IsShown() { return UiConsole::Instance()->GetComponent<engine::Canvas>()->IsEnabled(); }
};

TEST_F(Console, StaysLockedWithoutTheRightCode) {
    Open();
    Preferences::SetInt("kept", 1);
    EXPECT_EQ(Enter("dbg dpp"), "\nConsole is locked");
    ProductSettings::pInstance()->_Keys._ConsoleUnlockDigest = Utilities::MD5Hash("sesame");
    EXPECT_THAT(Enter("Sesame"), EndsWith("locked\nConsole is locked"));
    EXPECT_EQ(Input()->GetText(), "Sesame");
    EXPECT_TRUE(Preferences::HasKey("kept"));
}

TEST_F(Console, AnswersCommands) {
    OpenAndUnlock();
    EXPECT_EQ(Input()->GetText(), "");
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
        {"dbg deviceinfo", "graphicsDeviceVendor : Unknown"},
    };
    for (const auto& [typed, answer] : exchanges) {
        EXPECT_THAT(Enter(typed), EndsWith(answer));
    }
    EXPECT_EQ(Preferences::GetString("DebugMask"), "WebService, Game");
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());

    Click(At<UiItem>("Previous"));
    EXPECT_EQ(Input()->GetText(), "dbg uianim 0");
    SaveScreenshot("console");
    Click(At<UiItem>("Close"));
    EXPECT_FALSE(IsShown());
}

TEST_F(Console, GoesOnAfterAFailingCommandAndBoundsItsOutput) {
    OpenAndUnlock();
    Enter("dbg mask add x");
    Enter("dbg excpt");
    EXPECT_EQ(mLog.Texts(engine::LogKind::Exception).size(), 2U);
    UiConsole::WriteLine(std::string(5000, 'x'));
    EXPECT_EQ(Enter("cache"), "\nHelp from CacheConsole");
}

TEST_F(Console, DumpsAndMailsStayInTheDataFolder) {
    Add("LogConsole");
    OpenAndUnlock();
    Enter("dbg memdump /../../A");
    EXPECT_THAT(DataFile("MemDump__.._.._A.txt"),
                testing::ContainsRegex("Total Textures : [1-9].*[0-9]+x[0-9]+ \\(RGBA32\\) : "));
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
    create_directory_symlink(hostFolder.Path(), mDataFolder.Path() / "link");
    Preferences::SetInt("gone", 1);
    OpenAndUnlock();

    EXPECT_THAT(Enter("cache CLS"), EndsWith("Successfully cleared cache."));
    EXPECT_FALSE(exists(mDataFolder.Path() / "images"));
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_TRUE(exists(hostFolder.Path() / "wallet"));
}

TEST_F(Console, TheDefaultFingerSequenceSurvivesAMalformedSetting) {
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
    EXPECT_FALSE(revealsAfter(6));
    RunFor(6);
    EXPECT_TRUE(revealsAfter(0));
}

}  // namespace
}  // namespace QuivaneGames
