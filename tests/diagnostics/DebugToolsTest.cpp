#include "DiagnosticsTest.h"
#include "content/ResourceManager.h"
#include "diagnostics/console/DebugConsole.h"
#include "diagnostics/logs/LogConsole.h"
#include "diagnostics/tools/DebugEmail.h"
#include "diagnostics/tools/ExecutionTimer.h"
#include "diagnostics/tools/MemDump.h"
#include "diagnostics/tools/ShowTouches.h"
#include "diagnostics/tools/UiAPISimulator.h"
#include "diagnostics/tools/UiDebugInfo.h"
#include "engine/assets/Bitmap.h"
#include "engine/controls/Slider.h"
#include "engine/core/Files.h"
#include "engine/device/DesktopJava.h"
#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "ui/widgets/UiToggleItem.h"

namespace QuivaneGames {
namespace {

using engine::DesktopJava;
using engine::JavaArguments;
using engine::Log;
using engine::Scene;
using KestwoldGames::Rura::UiRuraDebugInfo;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A tool as a testers' build has it: one that does not remove itself.
template <class Tool>
class Staying : public Tool {
    // Takes the place of the tool's own start, which is where it would remove itself.
    void OnStart() override {}
};

class DebugTools : public test::DiagnosticsTest {
protected:
    /// Swaps the tool on a sleeping object for one that stays, with the same fields and buttons, and wakes
    /// the object.
    template <class Tool>
    static void WakeStaying(const engine::Ref<engine::SceneObject>& object) {
        const auto original = object->GetComponent<Tool>();
        const engine::Ref<Tool> staying = object->AddComponent<Staying<Tool>>();
        // The empty map copies references as they are, so the new tool points at the same children
        // as the old one.
        engine::TypeOf<Tool>().Copy(original.Get(), staying.Get(), {});
        for (const auto& button : object->GetComponentsInChildren<UiItem>(true)) {
            // The click events still name the original tool. Copying each from a temporary copy of
            // itself, with the original mapped to its replacement, makes the buttons call the tool
            // that stays.
            engine::CopyData(WQClickEvent(button->_OnClick), button->_OnClick,
                             {{original.Get(), staying.Get()}});
        }
        // Must come before the object wakes, or the original would start too and remove what is
        // being tested.
        engine::DestroyNow(original);
        Scene::Add(object);
    }

    void OpenFromOverlay(const std::string& button, const std::string& screen) {
        const auto overlay = Instantiate("PfUiDebugInfo");
        // The clone has to be taken while the shipped overlay still exists; the wait after it lets
        // that one go.
        WakeStaying<UiRuraDebugInfo>(engine::CloneAsleep(overlay));
        RunFor(1.1);
        EXPECT_FALSE(overlay) << "the shipped overlay removes itself";
        Click(At<UiItem>("More"));
        SaveScreenshot("debug-overlay");
        Click(At<UiItem>(button));
        // An empty name stands for a button that opens no screen, and then there is nothing to
        // wait for.
        ASSERT_TRUE(Await([&] { return screen.empty() || Scene::Find(screen); }));
        RunFor(1);
    }
};

TEST_F(DebugTools, TheOverlayShowsFiguresAndMailsAScreenshot) {
    Add("LogConsole");
    // This one exception is the "Excpt : 1" in the figures below.
    QzDebug::LogException("counted");
    OpenFromOverlay("SendMailWithSS", "");
    EXPECT_THAT(At<UiItem>("Figures")->GetText(), testing::MatchesRegex("FPS : (29|30)\nExcpt : 1"));
    EXPECT_THAT(At<UiItem>("Clock")->GetText(), testing::MatchesRegex("12:00:0. PM"));

    JsonValue mail = LastDataToHost();
    EXPECT_EQ(mail["subject"].AsString(), "Debug Logs: v 1.0-1");
    // Decoding the attached file proves that it is a real image, as wide as the screen.
    EXPECT_EQ(engine::Bitmap::Decode(engine::Files::Read(mail["SSFilePath"].AsString())).width,
              engine::Screen::Width());
}

TEST_F(DebugTools, TheConsoleHidesAndShowsTheOverlaysFigures) {
    WakeStaying<UiRuraDebugInfo>(engine::CloneAsleep(Instantiate("PfUiDebugInfo")));
    RunFrames();
    const auto commands = Make<DebugConsole>();
    commands->OnExecute({"fr", "off"}, "dbg");
    // The extra word makes the command invalid, so the figures stay hidden until the plain "fr
    // on".
    commands->OnExecute({"fr", "on", "now"}, "dbg");
    EXPECT_FALSE(Scene::Find("Figures"));
    commands->OnExecute({"fr", "on"}, "dbg");
    EXPECT_TRUE(Scene::Find("Figures"));
}

TEST_F(DebugTools, TheMaskEditorChangesAndStoresTheAreas) {
    QzDebug::AddMask(QzDebug::Mask::Game | QzDebug::Mask::IOC);
    OpenFromOverlay("OnClickDebugMask", "Card/View/List");
    // From Game and IOC, one click switches Sound on and the other switches IOC off, which leaves
    // "Sound, Game".
    Click(At<UiToggleItem>("List/Sound"));
    Click(At<UiToggleItem>("List/IOC"));
    SaveScreenshot("debug-mask");
    Click(At<UiItem>("Save"));
    EXPECT_EQ(engine::Preferences::GetString("DebugMask"), "Sound, Game");

    Click(At<UiItem>("Clear"));
    EXPECT_EQ(QzDebug::pMask(), QzDebug::Mask::None);
    EXPECT_FALSE(At<UiToggleItem>("List/Game")->isOn());
    // An empty mask is not stored as an empty text: its key is removed.
    EXPECT_FALSE(engine::Preferences::HasKey("DebugMask"));
}

TEST_F(DebugTools, TheSimulatorEditsTheRequestSettings) {
    // Init finds the settings through this lookup, so it has to be set first.
    WebRequestSettings::SetLookup(&ResourceManager::LoadFromResources<WebRequestSettings>);
    ASSERT_TRUE(WebRequestSettings::Init());
    // A reference into the live settings, so the checks below see each edit at once, even before
    // Save is clicked.
    const APISimulatorData& first = WebRequestSettings::pConfigs()->at(0).simulation;
    OpenFromOverlay("OnClickApiSimulator", "Card/View/List");

    Click(At<UiItem>("Randomize"));
    EXPECT_EQ(Scene::FindAll<KestwoldGames::UiAPISimulatorItem>().size(),
              WebRequestSettings::pConfigs()->size());
    EXPECT_EQ(At<engine::Slider>("Delay/Track")->Value(), first.delay);
    At<engine::Slider>("Failures/Track")->SetValue(57.9F);
    // The fraction is cut off, not rounded: 57.9 becomes 57.
    EXPECT_EQ(first.failProbability, 57);

    Click(Scene::Find("Enable"));
    Click(Scene::Find("ErrorType"));
    RunFor(0.5);
    SaveScreenshot("api-simulator");
    // The list opened by the click lies below the field. A tap 55 units lower hits its entry for
    // None, once the list has had half a second to open.
    Tap(PointOf(Scene::Find("ErrorType")) - engine::Vec2(0, 55));
    EXPECT_EQ(first.APIErrorType, APIErrorType::None);
    RunFor(0.5);
    Click(At<UiItem>("Save"));
    EXPECT_TRUE(WebRequestSettings::pInstance()->_SimulationEnabled);
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(DebugTools, TouchesAreMarkedAfterAThreeFingerHold) {
    // The marker is inactive because it serves as a template and must not be found before a touch
    // is marked.
    const auto shipped = Build(R"({"name": "Touches", "components": {"ShowTouches": {"_Template": "Marker"}},
        "children": [{"name": "Marker", "active": false, "components": {"TouchItem": {}}}]})");
    WakeStaying<ShowTouches>(engine::CloneAsleep(shipped));
    engine::Input::SetMultiTouchEnabled(true);
    for (int finger = 0; finger < 3; ++finger) {
        Press({100, 100}, finger);
    }
    RunFor(5.1);
    // The three held fingers switch marking on but get no marker themselves. The fourth, which
    // comes later, does.
    EXPECT_FALSE(Scene::Find("Marker"));
    Press({200, 300}, 3);
    EXPECT_EQ(PointOf(Scene::Find("Marker")), engine::Vec2(200, 300));
    RunFor(1.1);
    // The fourth finger is still down, so the marker goes by time and not by the release.
    EXPECT_FALSE(Scene::Find("Marker"));
}

TEST_F(DebugTools, TheDeviceMailerStartsAChooserWithTheLogAttached) {
    DebugEmail::Send("a@b.invalid", "Subject", "Text", false);
    // No Java class has been set up yet at this point.
    EXPECT_EQ(mLog.Problems().size(), 1U) << "no mail classes: logged, not raised";

    std::map<std::string, engine::JavaValue> extras;
    bool started = false;
    // Returns its first argument. The chooser is thus the intent itself and the Uri is the file
    // itself, which lets the checks look inside them.
    const auto first = [](const JavaArguments& given) { return given.at(0); };
    const auto intent = engine::JavaStandIn::Make("Intent");
    // Keeps each extra under its name, to be read after the send.
    intent->Returns("setData", {}).Method("putExtra", [&](const JavaArguments& given) {
        extras[std::get<std::string>(given.at(0))] = given.at(1);
    });
    DesktopJava::Class("android.content.Intent")
        .Method("createChooser", first)
        .Constructor([&](const JavaArguments&) { return intent->Handle(); });
    DesktopJava::Class("android.net.Uri").Returns("parse", {}).Method("fromFile", first);
    DesktopJava::Class("java.io.File").Constructor([](const JavaArguments& given) {
        return engine::JavaStandIn::Make("File")->Field("path", given.at(0)).Handle();
    });
    DesktopJava::Activity().Method("startActivity", [&](const JavaArguments&) { started = true; });

    Add("LogConsole");
    DebugEmail::Send("a@b.invalid", "Subject", "Text", false, {{"Table", "9"}});
    EXPECT_TRUE(started);
    EXPECT_THAT(std::get<std::string>(extras["android.intent.extra.TEXT"]),
                testing::MatchesRegex("Text\n\n-+Meta Data-+\nTable:9\n"));
    EXPECT_EQ(std::get<engine::JavaObject>(extras["android.intent.extra.STREAM"]).Get<std::string>("path"),
              LogConsole::FilePath());
    // No copy address was given, so the extra is left out and not sent empty.
    EXPECT_FALSE(extras.contains("android.intent.extra.CC"));
}

TEST_F(DebugTools, AMailedLogHasTheSecretsLearntAfterItWasWrittenConcealed) {
    Add("LogConsole");
    Log::Error("echo of session=LATER");
    Log::Conceal("cookie", {"session=LATER"});
    // The entry was in the file before the text became a secret, so the file has to be rewritten
    // before its path is sent.
    Bound<SigSendMailLog>().Dispatch(false, {"a@b.invalid", "Subject", "Text"});
    const std::string path = LastDataToHost()["LogFilePath"].AsString();
    EXPECT_EQ(path, LogConsole::FilePath());
    EXPECT_THAT(engine::Files::ReadText(path), AllOf(HasSubstr("echo of ***"), Not(HasSubstr("LATER"))));

    Log::Error("after the mail");
    EXPECT_THAT(engine::Files::ReadText(path), AllOf(HasSubstr("echo of ***"), HasSubstr("after the mail")))
        << "the log goes on in the same file";
}

TEST_F(DebugTools, AStopwatchLeavesOutItsPauses) {
    // The entries are compared as a complete list, so those of the setup must go.
    mLog.Clear();
    {
        const ExecutionTimer scope("scope");
        // Two stopwatches run at once. "load" counts 0.25 + 0.25 s and leaves out the paused
        // second, giving 500 ms. "scope" is not paused and counts 0.25 + 1 + 0.25 = 1.5 s.
        ExecutionTimer::Start("load", true);
        mClock.Advance(0.25);
        ExecutionTimer::Pause();
        mClock.Advance(1);
        ExecutionTimer::Start("load");
        mClock.Advance(0.25);
        ExecutionTimer::End("load");
        // Nothing is left for an End without a name, since "load" has ended; "scope" is untouched
        // and reports last, from its destructor.
        ExecutionTimer::End();
    }
    EXPECT_THAT(mLog.Texts(engine::LogKind::Info),
                ElementsAre("Execution Timer : load - (500ms)", "Execution Timer : Ended - It wasn't Started",
                            "Execution Timer : scope - (1.5s)"));
}

TEST_F(DebugTools, TheMemoryDumpReportsWhatTheEngineHolds) {
    const auto decoded = engine::Create<engine::Texture>("Decoded", 64, 32);
    // The pixels come from a function that has not been called, so the dump must list the texture
    // with 0 bytes and must not decode it.
    const auto waiting =
        engine::Create<engine::Texture>("Waiting", 16, 16, [] { return engine::Bitmap(16, 16); });
    Build(
        R"({"name": "Badge", "transform": {"size": [100, 50]}, "components": {"Image": {"color": "#FF0000"}}})",
        MakeCanvas());
    Build(R"({"name": "Dice", "components": {"Animator": {"states": [{"name": "Rest"}, {"name": "Roll",
        "tracks": [{"property": "Y", "curve": [[0, 0], [0.5, -40], [1, 0]]},
                   {"property": "Rotation", "curve": [[0, 0], [1, 360]]}]}]}}})");
    engine::Screen::Capture();  // draws, and so builds the meshes
    const std::string dump = engine::Files::ReadText(MemDump::WriteToFile("A"));

    // The name and info go into a regular expression, so callers escape parentheses. The columns
    // are padded with a varying number of spaces.
    const auto row = [](const std::string& name, const std::string& info, const std::string& size) {
        return testing::ContainsRegex("\n" + name + " +" + info + " : +" + size + "\n");
    };
    // 64 x 32 pixels of 4 bytes are 8192 bytes. The rows count in thousands, hence 8.2 KB, unlike
    // GetFormattedSize in the test below.
    EXPECT_THAT(dump, row("Decoded", "64x32 \\(RGBA32\\)", "8.2 KB"));
    EXPECT_THAT(dump, row("Waiting", "16x16 \\(not decoded\\)", "0 bytes"));
    // A quad: four corners of 20 bytes and six indices of 4.
    EXPECT_THAT(dump, row("Badge", "4 vertices, 6 indices", "104 bytes"));
    // Five keys of four floats.
    EXPECT_THAT(dump, row("Roll \\(Dice\\)", "2 tracks, 5 keys", "80 bytes"));
    EXPECT_THAT(dump, row("Rest \\(Dice\\)", "0 tracks, 0 keys", "0 bytes"));
    EXPECT_THAT(dump, testing::AllOf(testing::HasSubstr("Total AnimationClips : 2\n"),
                                     testing::HasSubstr("\nUsed Heap Size : "),
                                     testing::Not(testing::HasSubstr("Run-time")),
                                     testing::Not(testing::HasSubstr("Materials Memory")),
                                     testing::Not(testing::HasSubstr("all Materials"))));
}

TEST(MemoryDump, SizesAreInUnitsOf1024) {
    // One below the step stays in bytes. 1536 / 1024 gives 1.50 KB, and 1024 x 1024 is the first
    // value shown in MB.
    EXPECT_EQ(MemDump::GetFormattedSize(1023), "1023.00 Bytes");
    EXPECT_EQ(MemDump::GetFormattedSize(1536), "1.50 KB");
    EXPECT_EQ(MemDump::GetFormattedSize(1'048'576), "1.00 MB");
}

}  // namespace
}  // namespace QuivaneGames
