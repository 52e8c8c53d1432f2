#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/canvas/input/PointerEvent.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace engine {
class Canvas;
class InputField;
class Text;
}  // namespace engine

namespace QuivaneGames {

/// Handles the console commands that begin with one base word.
class IConsole {
public:
    using Arguments = std::vector<std::string>;

    virtual ~IConsole() = default;

    virtual void OnHelp() = 0;
    /// `args` are the words after the base word; there is at least one. False asks for the help.
    virtual bool OnExecute(const Arguments& args, const std::string& baseCommand) = 0;
};

/// The testers' text console. It is hidden until revealed, and takes commands only after the code whose
/// digest the product settings hold has been typed. There is one, kept across scenes.
class UiConsole : public engine::Component, public engine::PointerDownHandler, public engine::DragHandler {
public:
    static void Describe(engine::Type<UiConsole>& type);

    /// Whether the sequence of finger counts reveals the console.
    static inline bool pEnableConsole = false;

    static const engine::Ref<UiConsole>& Instance() { return mInstance; }

    /// The word counts in lower case. An empty or taken one is refused on the console.
    static void Register(const std::string& baseCommand, const engine::Ref<IConsole>& listener);
    /// Does nothing without a console.
    static void WriteLine(const std::string& line);
    /// Writes the first three lines of an entry of the engine's log.
    static void LogHandler(const engine::LogEntry& entry);

    void ShowUI(bool show);
    void Toggle() { ShowUI(!mIsVisible); }
    /// Acts on the input field's text.
    void OnCheatEntered();
    /// Steps back or forward through the history.
    void PreviousCommand(bool showPrev);

    /// The panel follows a pointer that has held it for `_DragHoldTime`.
    void OnSelect(const engine::PointerEvent& event);
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override { OnSelect(event); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ReadUnlockPattern();
    void FollowUnlockPattern();
    void TryUnlock(const std::string& code);
    void Run(const std::string& typed);

    static inline engine::Ref<UiConsole> mInstance;
    static inline std::map<std::string, engine::Ref<IConsole>> mConsoles;

    /// A longer output is cleared before the next line.
    int _MaxLength = 5000;
    engine::Ref<engine::InputField> _InputField;
    engine::Ref<engine::Transform> _Panel;
    engine::Ref<engine::Text> _TextField;
    /// Finger counts, to be shown one after the other within `_Time` seconds.
    std::vector<int> _UnlockPattern{3, 2, 4};
    float _Time = 5;
    float _DragHoldTime = 1;

    std::vector<std::string> mHistory;
    bool mIsUnlocked = false;
    bool mIsVisible = false;
    int mCommandIndex = 0;
    engine::Ref<engine::Canvas> mCanvas;
    double mClickTime = 0;
    std::size_t mIndex = 0;
    float mTimer = 0;
};

}  // namespace QuivaneGames
