/*
 * Keeps the single text console, reveals it by a sequence of finger counts and runs what is typed.
 * Submitted text enters at OnCheatEntered, which hands it to TryUnlock until the code has been
 * accepted and to Run from then on; Run finds the listener for the first word in mConsoles. That
 * map is static, so listeners can register before the console exists, whereas WriteLine drops its
 * lines until OnCreate has set mInstance.
 */
#include "diagnostics/console/UiConsole.h"

#include <iterator>
#include <sstream>

#include "engine/canvas/Canvas.h"
#include "engine/controls/InputField.h"
#include "engine/core/Time.h"
#include "engine/device/RemoteSettings.h"
#include "engine/text/Text.h"
#include "foundation/Errors.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/config/ConfigKeys.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

constexpr const char* kClearCommand = "cls";
constexpr std::size_t kLogLinesShown = 3;

// Splits at white space of any length, so text made up of blanks gives no words.
std::vector<std::string> WordsOf(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

}  // namespace

void UiConsole::Describe(engine::Type<UiConsole>& type) {
    type.Extends<Component>()
        .Field("_MaxLength", &UiConsole::_MaxLength)
        .Field("_InputField", &UiConsole::_InputField)
        .Field("_Panel", &UiConsole::_Panel)
        .Field("_TextField", &UiConsole::_TextField)
        .Field("_UnlockPattern", &UiConsole::_UnlockPattern)
        .Field("_Time", &UiConsole::_Time)
        .Field("_DragHoldTime", &UiConsole::_DragHoldTime)
        .Method("ShowUI", &UiConsole::ShowUI)
        .Method("Toggle", &UiConsole::Toggle)
        .Method("OnCheatEntered", &UiConsole::OnCheatEntered)
        .Method("PreviousCommand", &UiConsole::PreviousCommand);
}

void UiConsole::Register(const std::string& baseCommand, const engine::Ref<IConsole>& listener) {
    const std::string word = Strings::ToLower(baseCommand);
    if (word.empty()) {
        WriteLine("Error! command cannot be empty.");
    } else if (!mConsoles.emplace(word, listener).second) {
        // emplace has left the earlier listener in place, so the first to register keeps the word.
        WriteLine("Error! " + word + " already exists.");
    }
}

void UiConsole::WriteLine(const std::string& line) {
    if (mInstance) {
        // The length is checked before the new line is added, so the output may exceed the limit
        // by one line: at 5000 characters it is still extended, at 5001 it is dropped and only the
        // new line remains.
        const std::string& output = mInstance->_TextField->GetText();
        mInstance->_TextField->SetText((Strings::Length(output) > mInstance->_MaxLength ? "" : output) +
                                       '\n' + line);
    }
}

void UiConsole::LogHandler(const engine::LogEntry& entry) {
    if (!entry.text.empty()) {
        std::vector<std::string> lines = Strings::Split(entry.text, '\n');
        // The minimum matters because resize would otherwise pad a shorter entry with empty lines.
        lines.resize(std::min(lines.size(), kLogLinesShown));
        WriteLine(Strings::Join(lines, "\n"));
    }
}

void UiConsole::OnCreate() {
    // A further console removes its own object and leaves the first one untouched.
    if (mInstance) {
        engine::Destroy(Owner());
        return;
    }
    mCanvas = GetComponent<engine::Canvas>();
    mInstance = this;
    // The null listener reserves the word. Run clears the output for it when it stands alone, and
    // does nothing when more words follow.
    mConsoles.emplace(kClearCommand, nullptr);
    // Needs mCanvas, so it comes after the lookup above.
    ShowUI(false);
    engine::Scene::KeepAcrossScenes(Owner());
    ReadUnlockPattern();
}

void UiConsole::ReadUnlockPattern() {
    if (!engine::RemoteSettings::HasKey(RemoteKeys::ConsoleEnablePattern)) {
        return;
    }
    try {
        // If parsing throws, nothing has been assigned and the earlier pattern stays in force.
        _UnlockPattern =
            Strings::ParseList<int>(engine::RemoteSettings::GetString(RemoteKeys::ConsoleEnablePattern), ',');
    } catch (const FormatError&) {
        QzDebug::LogWarning(Concat("Ignoring the malformed setting ", RemoteKeys::ConsoleEnablePattern));
    }
}

void UiConsole::ShowUI(bool show) {
    mIsVisible = show;
    // Only the canvas is switched, so OnUpdate goes on running and can watch for the pattern while
    // the console is hidden.
    mCanvas->SetEnabled(show);
    engine::Input::CancelAll();
    if (show) {
        _InputField->Activate();
    } else {
        _InputField->Deactivate();
    }
}

void UiConsole::OnUpdate() {
    // The check for an empty pattern also protects the indexing in FollowUnlockPattern.
    if (pEnableConsole && !mIsVisible && !_UnlockPattern.empty()) {
        FollowUnlockPattern();
    }
}

// Takes one step per frame. With the pattern 3, 2, 4 and `_Time` at 5, three fingers move mIndex
// to 1 and start the timer at 5 seconds; two and then four fingers bring it to 3, the pattern's
// size, and the console appears.
void UiConsole::FollowUnlockPattern() {
    const int fingers = engine::Input::TouchCount();
    if (fingers != _UnlockPattern[mIndex]) {
        // Only frames with a different count use up time, which leaves room for changing fingers.
        // Once the time is gone the sequence starts over.
        mTimer -= engine::Time::Delta();
        mIndex = mTimer > 0 ? mIndex : 0;
        return;
    }
    if (mIndex++ == 0) {
        mTimer = _Time;
    }
    QzDebug::Log(Concat(mIndex, " TC : ", fingers));
    if (mIndex < _UnlockPattern.size()) {
        QzDebug::Log(Concat("Waiting for : ", _UnlockPattern[mIndex]));
        return;
    }
    QzDebug::Log("Showing console...");
    mIndex = 0;
    ShowUI(true);
}

void UiConsole::OnCheatEntered() {
    const std::string typed = _InputField->GetText();
    if (typed.empty()) {
        return;
    }
    // Submitting ends the editing once this returns, but the tester will want to go on typing.
    CallAfter({this, [this] { ShowUI(mIsVisible); }}, 0);
    // The delayed ShowUI reads mIsVisible when it runs, so a command that hides the console, such
    // as "dbg mail", leaves it hidden.
    if (mIsUnlocked || PlatformUtilities::IsEditor()) {
        Run(typed);
    } else {
        TryUnlock(typed);
    }
}

void UiConsole::TryUnlock(const std::string& code) {
    // Not called again once the digests match, so unlocking lasts as long as this object.
    mIsUnlocked = Utilities::Equals(Utilities::MD5Hash(code), ProductSettings::Keys()._ConsoleUnlockDigest);
    WriteLine(mIsUnlocked ? "Console Unlocked!" : "Console is locked");
    if (mIsUnlocked) {
        _InputField->SetText("");  // or it would show in the next mailed screenshot
    }
}

void UiConsole::Run(const std::string& typed) {
    const std::vector<std::string> words = WordsOf(typed);
    if (words.empty() || !mConsoles.contains(words.front())) {
        WriteLine("Invalid command : " + typed);
        return;
    }
    const engine::Ref<IConsole> handler = mConsoles.at(words.front());
    if (words.size() == 1 && words.front() == kClearCommand) {
        _TextField->SetText("");
    } else if (handler && words.size() == 1) {
        // Because a lone base word ends here, OnExecute gets at least one argument.
        handler->OnHelp();
    } else if (handler) {
        const std::string command = Strings::Join(words, " ");
        // Written before the command runs, so that its output follows it.
        WriteLine(command);
        if (!handler->OnExecute({words.begin() + 1, words.end()}, words.front())) {
            handler->OnHelp();
        }
        mHistory.push_back(command);
        // Just past the end, so that the first step back shows this command.
        mCommandIndex = static_cast<int>(mHistory.size());
        _InputField->SetText("");
    }
}

void UiConsole::PreviousCommand(bool showPrev) {
    const int count = static_cast<int>(mHistory.size());
    // The position runs from 0 to count. After two commands it is 2; steps back give 1, then 0,
    // and stay there. Stepping forward to 2 leaves the field's text as it is.
    mCommandIndex = std::clamp(mCommandIndex + (showPrev ? -1 : 1), 0, count);
    if (mCommandIndex < count) {
        _InputField->SetText(mHistory[static_cast<std::size_t>(mCommandIndex)]);
    }
}

void UiConsole::OnSelect(const engine::PointerEvent& /*event*/) {
    mClickTime = engine::Time::RealSeconds();
}

void UiConsole::OnDrag(const engine::PointerEvent& event) {
    // A drag sooner than this after the press leaves the panel where it is.
    if (engine::Time::RealSeconds() - mClickTime > _DragHoldTime) {
        _Panel->SetWorldPosition(engine::Screen::ScreenToWorld(event.position));
    }
}

}  // namespace QuivaneGames
