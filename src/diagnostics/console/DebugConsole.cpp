/*
 * Carries out the console's debug commands. OnExecute looks up the first word in kSubCommands and
 * passes the handler a view of the remaining words, so each handler that takes words checks their
 * count itself. The handlers are free functions without state of their own: what they change lives
 * in the preferences, QzDebug, LogConsole, the overlay or the engine. Mailing stands outside the
 * table because it needs the component's injected signal.
 */
#include "diagnostics/console/DebugConsole.h"

#include <fstream>

#include "content/ResourceManager.h"
#include "diagnostics/logs/LogConsole.h"
#include "diagnostics/tools/MemDump.h"
#include "diagnostics/tools/UiDebugInfo.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/platform/Application.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/config/ConfigKeys.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/text/Strings.h"
#include "ui/anim/UiAnimBase.h"

namespace QuivaneGames {
namespace {

using engine::Preferences;
/// The words after the sub-command.
using Words = std::span<const std::string>;

void Write(const std::string& line) {
    UiConsole::WriteLine(line);
}

void ShowDeviceInfo(Words /*words*/) {
    const engine::DeviceFacts& device = engine::Device::Facts();
    const std::string info = Concat(
        "Model : ", device.model, "\n Graphics Memory : ", device.graphicsMemoryMb,
        "\n RAM(Quelix API) : ", device.systemMemoryMb, "\n graphicsDeviceName : ", device.graphicsName,
        "\n graphicsDeviceType : ", device.graphicsType, "\n graphicsDeviceVendor : ", device.graphicsVendor);
    Write(info);
    engine::Log::Info(info);
}

void SetFrameRate(Words words) {
    // A missing or unreadable number falls back to the present target, so the command then just
    // reports it: "tfr 30" sets 30, while "tfr fast" changes nothing.
    const int rate = Strings::TryParse<int>(words.empty() ? "" : words[0])
                         .value_or(engine::Application::TargetFrameRate());
    engine::Application::SetTargetFrameRate(rate);
    Write(Concat("Target Frame Rate set to : ", rate));
}

void DumpResources(Words words) {
    const std::string path = PlatformUtilities::GetPersistentDataPath() + "/Dump.txt";
    engine::Log::Info("Dumping to : " + path);
    // Opening truncates the file, so each dump replaces the one before.
    std::ofstream file(path);
    // Set after opening on purpose: exceptions() throws at once if the stream has already failed,
    // so a file that could not be opened ends the command here, before any dumping.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    ResourceManager::Dump(file, !words.empty() && Utilities::Equals(words[0], "v"));
}

void DumpMemory(Words words) {
    // More than one word counts as none.
    MemDump::WriteToFile(words.size() == 1 ? words[0] : "");
}

void RaiseTestException(Words /*words*/) {
    const std::string message = Concat("test exception please ignore ", DateTime::Now());
    Write(message);
    // Neither OnExecute nor UiConsole::Run catches this, so the command does not reach the history
    // and the input field keeps its text.
    throw std::runtime_error(message);
}

void Crash(Words words) {
    Write("Crashing the app");
    // Without exactly one word the kind is Abort.
    const auto kind =
        words.size() == 1 ? StringExtensions::ToEnum<engine::CrashKind>(words[0]) : engine::CrashKind::Abort;
    engine::Log::Info(Format("Causing crash of type: {0}", kind));
    // In the editor the command stops at the log line above.
    if (!PlatformUtilities::IsEditor()) {
        engine::Device::ForceCrash(kind);
    }
}

void DeletePreferences(Words words) {
    // Without a key everything goes. With several words only the first is looked at.
    if (words.empty()) {
        Preferences::DeleteAll();
        Preferences::Save();
        Write("Deleted all PlayerPrefs.");
    } else if (Preferences::HasKey(words[0])) {
        Preferences::DeleteKey(words[0]);
        Preferences::Save();
        Write("Deleted " + words[0] + " from PlayerPrefs.");
    } else {
        Write("Could not find " + words[0] + " in PlayerPrefs.");
    }
}

void ShowOverlay(Words words) {
    const auto overlay = engine::Scene::FindFirst<UiDebugInfo>(true);
    if (overlay && words.size() == 1) {
        // Any single word but "on" hides the overlay.
        overlay->Show(words[0] == "on");
    }
}

void ChangeMask(Words words) {
    // Any count but two only shows the mask, so a bare "dbg mask" is the way to read it.
    if (words.size() != 2) {
        Write(Concat("Current mask : ", QzDebug::pMask()));
        return;
    }
    // The remainder keeps the shift within 0 to 31, and the cast to unsigned makes that hold for
    // negative numbers too: 33 gives 33 % 32 = 1 and so the value 2, and -1 gives bit 31. Text
    // that is no number throws here, before the mask is touched.
    const auto bit =
        static_cast<QzDebug::Mask>(1U << (static_cast<unsigned>(Strings::Parse<int>(words[1])) % 32));
    if (words[0] == "add") {
        QzDebug::AddMask(bit);
    } else if (words[0] == "remove" || words[0] == "rm") {
        QzDebug::RemoveMask(bit);
    }
    Write(Concat("Updated mask : ", QzDebug::pMask()));
}

void SetLogPriority(Words words) {
    using Priority = QzDebug::Priority;
    if (words.size() != 1) {
        Write("Invalid aruments. usage : dbg logpriority all/high/mid/low");
        return;
    }
    constexpr std::pair<std::string_view, Priority> kNames[] = {
        {"all", Priority::Always}, {"high", Priority::High}, {"mid", Priority::Mid}, {"low", Priority::Low}};
    for (const auto& [name, priority] : kNames) {
        // The first letter is enough, so "h" means high. A new name must therefore begin with a
        // letter that no other row uses. An unknown word matches no row and leaves the priority as
        // it was.
        if (words[0] == name || words[0] == name.substr(0, 1)) {
            QzDebug::mLogPriority = priority;
        }
    }
    Write(Concat("Logging Priority : ", QzDebug::mLogPriority.load()));
}

void SetLogFileSwitches(Words words) {
    if (words.size() != 1) {
        Write("Invalid aruments. usage : dbg log lwes");
    } else if (const auto& log = LogConsole::pInstance()) {
        // The one word sets all four switches, so a letter left out turns its switch off: "we"
        // leaves warnings and errors on, and plain logs and stack traces off.
        log->_ShowLog = Strings::Contains(words[0], "l");
        log->_ShowWarning = Strings::Contains(words[0], "w");
        log->_ShowError = Strings::Contains(words[0], "e");
        log->_ShowStackTrace = Strings::Contains(words[0], "s");
    }
}

void SaveLogSettings(Words /*words*/) {
    Preferences::SetInt(GameConfig::LogPriority, static_cast<int>(QzDebug::mLogPriority.load()));
    Preferences::SetString(GameConfig::Mask, ToText(QzDebug::pMask()));
    Write("Saved all debug info.");
}

void ClearLogSettings(Words /*words*/) {
    // Only the stored copies go; the priority and mask in force stay as they are.
    Preferences::DeleteKey(GameConfig::LogPriority);
    Preferences::DeleteKey(GameConfig::Mask);
    Write("Cleared all debug info.");
}

/// Only answers: nothing is captured.
void Capture(Words words) {
    if (!words.empty() && words[0] == "on") {
        if (words.size() > 1) {
            Strings::Parse<int>(words[1]);  // Throws when it is no number.
        }
        Write("Started Screen Capture");
    } else if (!words.empty() && words[0] == "off") {
        Write("Ended Screen Capture");
    }
}

void LoadScene(Words words) {
    if (words.size() == 1) {
        ResourceManager::LoadScene(words[0]);
    } else {
        Write("Error!! Invalid number of args. Enter scene name to load.");
    }
}

void UnloadUnused(Words words) {
    if (words.empty()) {
        ResourceManager::UnloadUnusedAssets();
        Write("UnloadUnusedAssets called");
    } else {
        Write("Error!! Invalid number of args. useage dbg unload");
    }
}

void TraceAnimations(Words words) {
    if (words.size() == 1) {
        // Any single word other than "on" or "1" turns the tracing off.
        UiAnimBase::pDebugAll = words[0] == "on" || words[0] == "1";
        Write(Concat("UiAnim Debug enabled? : ", UiAnimBase::pDebugAll));
    }
}

// One row of the table: the word after the base word, the function it runs, and how the word is
// compared.
struct SubCommand {
    std::string_view name;
    void (*run)(Words words);
    // When false, the word must match exactly: "dbg DUMP" works, but "dbg TFR 30" finds no row.
    bool inAnyCase = false;
};

constexpr SubCommand kSubCommands[] = {
    {"DeviceInfo", ShowDeviceInfo, true},
    {"tfr", SetFrameRate},          // [frames per second]
    {"dump", DumpResources, true},  // [v]
    {"memdump", DumpMemory},        // [identifier]
    {"excpt", RaiseTestException},
    {"exception", RaiseTestException},
    {"crash", Crash},                 // [AccessViolation | FatalError | Abort | PureVirtualFunction]
    {"dpp", DeletePreferences},       // [key]
    {"fr", ShowOverlay},              // on | off
    {"mask", ChangeMask},             // [add | remove | rm, and a bit number]
    {"logpriority", SetLogPriority},  // all | high | mid | low
    {"log", SetLogFileSwitches},      // some of the letters lwes
    {"save", SaveLogSettings},
    {"clear", ClearLogSettings},
    {"capture", Capture},  // on [number] | off
    {"load", LoadScene},   // scene
    {"unload", UnloadUnused},
    {"uianim", TraceAnimations},  // on | off
};

}  // namespace

bool DebugConsole::OnExecute(const Arguments& args, const std::string& /*baseCommand*/) {
    // Relies on at least one argument, or at() throws. UiConsole::Run keeps to that by answering a
    // lone base word with the help.
    const std::string& name = args.at(0);
    if (name == "mail") {
        SendTestMail();
    }
    // The loop does not stop at a match, so two rows with the same name would both run, in table
    // order. It is also reached after "mail", which has no row.
    for (const SubCommand& command : kSubCommands) {
        if (command.inAnyCase ? Utilities::Equals(name, command.name) : name == command.name) {
            // Drops the sub-command: for "dbg mask add 3" the handler sees "add" and "3". The view
            // points into `args`, so a handler must not keep it beyond the call.
            command.run(Words(args).subspan(1));
        }
    }
    // True even for an unknown sub-command, so the console does not show the help.
    return true;
}

void DebugConsole::SendTestMail() {
    UiConsole::Instance()->ShowUI(false);
    // The leading false asks for the mail without a screenshot.
    mSigSendMailLog->Dispatch(false, {ProductSettings::pInstance()->_SupportMailID, "Default Test Mail",
                                      "This mail is being triggerred from Debug Console."});
}

}  // namespace QuivaneGames
