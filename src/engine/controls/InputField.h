#pragma once

#include "engine/canvas/input/Input.h"
#include "engine/controls/Control.h"

namespace engine {

class CaretGraphic;
class Text;

/// Which characters a field takes, and whether it hides them.
enum class InputContent { Standard, Integer, Decimal, Alphanumeric, Email, Password, Pin };

enum class LineType {
    SingleLine,
    /// Wraps, but Return ends the editing.
    MultiLineSubmit,
    MultiLineNewline
};

/// Scene data: the members' names.
struct InputOptions {
    static void Describe(Type<InputOptions>& type);

    bool readOnly = false;
    /// Whether tags in the text take effect.
    bool richText = false;
    /// Whether they show as text while the field is edited; otherwise it is only typed into at its end.
    bool richTextEditing = true;
    bool useDeviceKeyboard = true;
    bool selectAllOnFocus = false;
    /// When off, caret and selection stay on show after the field has lost the focus, until ReleaseSelection.
    bool resetOnDeactivation = true;
    bool restoreOnEscape = true;
};

/// A text that the user edits. The label should fill a parent with a mask; it is shifted to keep the caret in
/// view. Scene data: text, label, placeholder (a graphic shown while the text is empty), content, lineType,
/// characterLimit (0 for none), options, caretColor, selectionColor, onValueChanged, onEndEdit, onSubmit.
class InputField : public Control, public PointerClickHandler, public DragHandler {
public:
    static void Describe(Type<InputField>& type);

    const std::string& GetText() const { return mText; }
    /// Leaves out what could not have been typed, and raises ValueChanged when the result is a change.
    void SetText(const std::string& text);

    InputContent Content() const { return mContent; }
    void SetContent(InputContent content);
    LineType GetLineType() const { return mLineType; }
    void SetLineType(LineType type);
    void SetCharacterLimit(int limit);
    InputOptions& Options() { return mOptions; }

    // Each passes the text.
    Event<std::string>& ValueChanged() { return mOnValueChanged; }
    /// Return, Escape or the loss of the focus.
    Event<std::string>& EditEnded() { return mOnEndEdit; }
    /// Return only.
    Event<std::string>& Submitted() { return mOnSubmit; }

    bool IsEditing() const { return mEditing; }
    /// Takes the focus and shows the caret.
    void Activate();
    void Deactivate();
    /// Unselects the text and, unless the field is being edited, takes the caret away.
    void ReleaseSelection();

    bool IsCaretShown() const { return mBlink.IsRunning(); }
    /// In characters.
    int CaretPosition() const { return mCaret; }
    void MoveCaretToEnd();
    void SelectAll();

    /// Acts on a key as if it came from a keyboard, also while the field does not have the focus.
    void ProcessKey(const KeyEvent& event);
    /// Brings the label, the placeholder and the caret up to date.
    void RefreshLabel();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnRectChanged() override;

    /// Until the field is next activated.
    void StopCaretBlink();

private:
    Routine Blink();
    void RestartBlink();
    bool Accepts(char32_t character, std::u32string_view before, std::u32string_view after) const;
    void ReplaceSelection(std::u32string_view typed);
    void Erase(int direction);
    bool ProcessMovementKey(const KeyEvent& event);
    void MoveCaret(int position, bool extendSelection);
    int CharacterAt(Vec2 screenPoint);
    int CharacterInLine(int linesDown);
    int Length() const;
    bool ShowsTags() const;
    void PlaceCaretGraphic();

    std::string mText;
    Ref<Text> mLabel;
    Ref<Graphic> mPlaceholder;
    InputContent mContent = InputContent::Standard;
    LineType mLineType = LineType::SingleLine;
    int mCharacterLimit = 0;
    InputOptions mOptions;
    std::optional<Color> mCaretColor;
    Color mSelectionColor{0.35F, 0.6F, 1, 0.45F};
    Event<std::string> mOnValueChanged;
    Event<std::string> mOnEndEdit;
    Event<std::string> mOnSubmit;

    bool mEditing = false;
    std::string mTextBeforeEditing;
    /// The selection lies between these two.
    int mCaret = 0;
    int mAnchor = 0;
    Vec2 mLabelShift{0};
    Ref<CaretGraphic> mCaretGraphic;
    RoutineHandle mBlink;
};

}  // namespace engine
