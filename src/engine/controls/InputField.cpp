/*
 * Edits text with keys and pointer, and shows it through a label with a caret graphic. Typing,
 * erasing and SetText all end in ReplaceSelection, which filters the characters, stores the text
 * and reports a change. `mCaret` and `mAnchor` count characters, not bytes, and the selection lies
 * between them; MoveCaret keeps the caret in range and refreshes the label. `mEditing` tells
 * whether keys are taken and `mBlink` whether the caret is shown, and the caret may outlast the
 * editing until ReleaseSelection.
 */
#include "engine/controls/InputField.h"

#include "engine/canvas/Screen.h"
#include "engine/controls/CaretGraphic.h"
#include "engine/scene/Transform.h"
#include "engine/text/Text.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

constexpr float kBlinkSeconds = 0.53F;
// In the label's local units; it also counts as part of the text's width when the label is
// shifted.
constexpr float kCaretWidth = 3;
constexpr char32_t kHidden = U'\u2022';

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

// Setting bit 0x20 turns an ASCII capital into its small letter, 0x41 into 0x61. Letters beyond
// ASCII are refused.
bool IsLetterOrDigit(char32_t character) {
    return IsDigit(character) || ((character | 0x20) >= U'a' && (character | 0x20) <= U'z');
}

bool Contains(std::u32string_view text, char32_t character) {
    return text.find(character) != std::u32string_view::npos;
}

Vec2 TopLeft(const Transform& transform) {
    const Rect rect = transform.LocalRect();
    return {rect.x, rect.y + rect.height};
}

/// A stretch of a line, in the local units of a label with that top left corner.
Rect LineRect(const TextLine& line, float from, float to, Vec2 topLeft) {
    // Lines are measured downwards from the top, local units upwards. With the top at 100,
    // baseline 20, ascent 15 and descent 5, the rectangle starts at 75 and is 20 high.
    return {topLeft.x + from, topLeft.y - line.baseline - line.descent, to - from,
            line.ascent + line.descent};
}

// Gives one rectangle per line: the first starts at the selection's begin, the last stops at its
// end, and those between span their line. An empty selection gives none.
std::vector<Rect> SelectionRects(Text& label, int begin, int end) {
    const CaretPlace first = PlaceCaret(label.Shaped(), label.Lines(), begin);
    const CaretPlace last = PlaceCaret(label.Shaped(), label.Lines(), end);
    std::vector<Rect> rects;
    for (int index = first.line; begin < end && index <= last.line; ++index) {
        const TextLine& line = label.Lines().lines[index];
        rects.push_back(LineRect(line, index == first.line ? first.x : line.left,
                                 index == last.line ? last.x : line.left + line.width,
                                 TopLeft(*label.GetTransform())));
    }
    return rects;
}

/// The shift nearest to `shift` that has the caret inside the label's rectangle and wastes no room.
Vec2 ShiftShowing(Text& label, const Rect& caret, Vec2 shift) {
    const Rect box = label.GetTransform()->LocalRect();
    // How far the text, with room for a caret at its end, is larger than the box; zero when it
    // fits, which leaves no range to shift in.
    const Vec2 excess = glm::max(label.Lines().size + Vec2(kCaretWidth, 0) - box.Size(), Vec2(0));
    const Vec2 share = AlignmentShare(label.GetAlignment());
    const Vec2 overhang = excess * Vec2(share.x, 1 - share.y);
    // Moves only as far as the caret needs. In a box from 0 to 100, a caret from 130 to 133 turns
    // a shift of 0 into -33.
    shift = glm::min(glm::max(shift, box.Min() - caret.Min()), box.Max() - caret.Max());
    // Keeps the text's edges from coming inside the box. With an excess of 50 and an overhang of
    // 0, the shift stays between -50 and 0.
    return glm::clamp(shift, overhang - excess, overhang);
}

}  // namespace

void InputOptions::Describe(Type<InputOptions>& type) {
    type.Field("readOnly", &InputOptions::readOnly)
        .Field("richText", &InputOptions::richText)
        .Field("richTextEditing", &InputOptions::richTextEditing)
        .Field("useDeviceKeyboard", &InputOptions::useDeviceKeyboard)
        .Field("selectAllOnFocus", &InputOptions::selectAllOnFocus)
        .Field("resetOnDeactivation", &InputOptions::resetOnDeactivation)
        .Field("restoreOnEscape", &InputOptions::restoreOnEscape);
}

void InputField::Describe(Type<InputField>& type) {
    type.Extends<Control>()
        .Field("text", &InputField::mText)
        .Field("label", &InputField::mLabel)
        .Field("placeholder", &InputField::mPlaceholder)
        .Field("content", &InputField::mContent)
        .Field("lineType", &InputField::mLineType)
        .Field("characterLimit", &InputField::mCharacterLimit)
        .Field("options", &InputField::mOptions)
        .Field("caretColor", &InputField::mCaretColor)
        .Field("selectionColor", &InputField::mSelectionColor)
        .Field("onValueChanged", &InputField::mOnValueChanged)
        .Field("onEndEdit", &InputField::mOnEndEdit)
        .Field("onSubmit", &InputField::mOnSubmit)
        .Method("SetText", &InputField::SetText);
}

// Selects the whole text and replaces it, so new text meets the same filter and limit as typing
// and raises the same event. A caret at the end stays at the end; elsewhere it keeps its position,
// as far as the new text reaches.
void InputField::SetText(const std::string& text) {
    const int caret = mCaret;
    const bool wasAtEnd = caret == Length();
    const std::u32string characters = DecodeUtf8(text);
    mAnchor = 0;
    mCaret = Length();
    ReplaceSelection(characters);
    if (!wasAtEnd) {
        MoveCaret(caret, false);
    }
}

// Sending the present text through SetText drops what the new rule refuses. The line type and the
// character limit do the same.
void InputField::SetContent(InputContent content) {
    mContent = content;
    SetText(mText);
}

void InputField::SetLineType(LineType type) {
    mLineType = type;
    SetText(mText);
}

void InputField::SetCharacterLimit(int limit) {
    mCharacterLimit = limit;
    SetText(mText);
}

void InputField::Activate() {
    if (mEditing || !AcceptsInput()) {
        return;
    }
    // Set before Select, because OnSelect calls Activate again and must find the editing already
    // begun.
    mEditing = true;
    mTextBeforeEditing = mText;
    Select();
    Input::SetTextInputActive(mOptions.useDeviceKeyboard && !mOptions.readOnly);
    if (mOptions.selectAllOnFocus) {
        SelectAll();
    }
    RestartBlink();
    RefreshLabel();
}

void InputField::Deactivate() {
    // Clearing the flag first makes a repeated call return here, so the end of an edit is reported
    // once.
    if (!std::exchange(mEditing, false)) {
        return;
    }
    Input::SetTextInputActive(false);
    if (mOptions.resetOnDeactivation) {
        ReleaseSelection();
    }
    // Hands out a copy, so a listener that changes the text does not alter its own argument.
    mOnEndEdit.Invoke(std::string(mText));
}

void InputField::ReleaseSelection() {
    mAnchor = mCaret;
    if (!mEditing) {
        StopCaretBlink();
    }
    RefreshLabel();
}

void InputField::MoveCaretToEnd() {
    MoveCaret(Length(), false);
}

void InputField::SelectAll() {
    mAnchor = 0;
    MoveCaret(Length(), true);
}

// The order matters: Enter submits unless the field takes new lines from it, and only what no
// earlier branch claims is typed.
void InputField::ProcessKey(const KeyEvent& event) {
    const bool enter = event.key == KeyCode::Return || event.key == KeyCode::KeypadEnter;
    if (enter && mLineType != LineType::MultiLineNewline) {
        mOnSubmit.Invoke(std::string(mText));
        Deactivate();
    } else if (event.key == KeyCode::Escape) {
        if (mEditing && mOptions.restoreOnEscape) {
            // Restored before Deactivate, so that the end of the edit reports the old text.
            SetText(mTextBeforeEditing);
        }
        Deactivate();
    } else if (event.control && event.key == KeyCode::A) {
        SelectAll();
    } else if (ProcessMovementKey(event) || mOptions.readOnly) {
        // Read-only text can still be selected and walked through, but erasing and typing stop
        // here.
        return;
    } else if (event.key == KeyCode::Backspace || event.key == KeyCode::Delete) {
        Erase(event.key == KeyCode::Backspace ? -1 : 1);
    } else if (enter || event.character >= U' ') {
        // Enter is typed as a line feed, whatever character its event carries. Other control
        // characters were sorted out by the comparison with a space.
        ReplaceSelection(std::u32string(1, enter ? U'\n' : event.character));
    }
}

bool InputField::ProcessMovementKey(const KeyEvent& event) {
    // Without Shift, an arrow first drops the selection: from 2 to 5, Left goes to 2 and Right to
    // 5, not one step further.
    const bool collapses = mAnchor != mCaret && !event.shift;
    std::optional<int> target;
    if (event.key == KeyCode::LeftArrow) {
        target = collapses ? std::min(mAnchor, mCaret) : mCaret - 1;
    } else if (event.key == KeyCode::RightArrow) {
        target = collapses ? std::max(mAnchor, mCaret) : mCaret + 1;
    } else if (event.key == KeyCode::UpArrow || event.key == KeyCode::DownArrow) {
        target = CharacterInLine(event.key == KeyCode::UpArrow ? -1 : 1);
    } else if (event.key == KeyCode::Home || event.key == KeyCode::End) {
        target = event.key == KeyCode::Home ? 0 : Length();
    }
    if (target) {
        // The target may be -1 or one past the end; MoveCaret clamps it.
        MoveCaret(*target, event.shift);
    }
    return target.has_value();
}

void InputField::Erase(int direction) {
    if (mAnchor == mCaret) {
        // Selects the one neighbour to be removed. Backspace at position 0 clamps to 0, so the
        // selection stays empty and the text is unchanged.
        mAnchor = std::clamp(mCaret + direction, 0, Length());
    }
    ReplaceSelection({});
}

// Judges one character at the place between `before` and `after`. A limit of zero or less means no
// limit.
bool InputField::Accepts(char32_t character, std::u32string_view before, std::u32string_view after) const {
    if (mCharacterLimit > 0 && std::ssize(before) + std::ssize(after) >= mCharacterLimit) {
        return false;
    }
    const bool isFirstOfKind = !Contains(before, character) && !Contains(after, character);
    switch (mContent) {
        case InputContent::Integer:
        case InputContent::Decimal:
            // Nothing may go in front of a minus sign: with the caret at the start of "-5", a 3
            // would make "3-5". The sign itself is taken only at the very start.
            return !after.starts_with(U'-') &&
                   (IsDigit(character) || (character == U'-' && before.empty()) ||
                    (character == U'.' && isFirstOfKind && mContent == InputContent::Decimal));
        case InputContent::Pin:
            return IsDigit(character);
        case InputContent::Alphanumeric:
            return IsLetterOrDigit(character);
        case InputContent::Email:
            return IsLetterOrDigit(character) || Contains(U".!#$%&'*+-/=?^_`{|}~", character) ||
                   (character == U'@' && isFirstOfKind);
        default:
            // Control characters are dropped, except a line feed where several lines are allowed.
            return character >= U' ' || (character == U'\n' && mLineType != LineType::SingleLine);
    }
}

void InputField::ReplaceSelection(std::u32string_view typed) {
    const std::u32string characters = DecodeUtf8(mText);
    std::u32string before = characters.substr(0, std::min(mAnchor, mCaret));
    const std::u32string after = characters.substr(std::max(mAnchor, mCaret));
    for (const char32_t character : typed) {
        // Accepted characters join `before`, so each one is judged against those already taken.
        // With a limit of 5 and "xyz" typed in the middle of "abcd", only x gets in.
        if (Accepts(character, before, after)) {
            before += character;
        }
    }
    const std::string text = EncodeUtf8(before + after);
    const bool changed = std::exchange(mText, text) != text;
    // Text and caret are both settled before the event, because a listener may call back into the
    // field.
    MoveCaret(static_cast<int>(before.size()), false);
    if (changed) {
        mOnValueChanged.Invoke(text);
    }
}

void InputField::MoveCaret(int position, bool extendSelection) {
    // While tags are hidden, a place in the label says nothing about a place in the text.
    const bool onlyAtEnd = mOptions.richText && !mOptions.richTextEditing;
    mCaret = onlyAtEnd ? Length() : std::clamp(position, 0, Length());
    // The anchor stays put while a selection grows and otherwise follows the caret, which empties
    // the selection.
    mAnchor = extendSelection ? mAnchor : mCaret;
    if (mBlink) {
        // Starts the rhythm over, so the caret is lit right after a move.
        RestartBlink();
    }
    RefreshLabel();
}

int InputField::CharacterAt(Vec2 screenPoint) {
    if (!mLabel) {
        return Length();
    }
    const Transform& place = *mLabel->GetTransform();
    // The layout counts from the top left corner downwards, so y is turned round: with the corner
    // at (-50, 20), the point (-30, 5) becomes (20, 15).
    const Vec2 point = (Screen::ScreenToLocal(place, screenPoint) - TopLeft(place)) * Vec2(1, -1);
    return NearestCharacter(mLabel->Shaped(), mLabel->Lines(), point);
}

// Looks for the character at the caret's x in the other line. Up from the first line leads to the
// start of the text, down from the last to its end.
int InputField::CharacterInLine(int linesDown) {
    if (mLabel) {
        const TextLayout& layout = mLabel->Lines();
        const CaretPlace place = PlaceCaret(mLabel->Shaped(), layout, mCaret);
        if (const int line = place.line + linesDown; line >= 0 && line < std::ssize(layout.lines)) {
            return NearestCharacter(mLabel->Shaped(), layout, {place.x, layout.lines[line].baseline});
        }
    }
    return linesDown < 0 ? 0 : Length();
}

// Decodes the text on each call, since a character may take several bytes in UTF-8.
int InputField::Length() const {
    return static_cast<int>(DecodeUtf8(mText).size());
}

// Plain text shows its tags as they are. Rich text shows them only when they can be edited, and
// then while the caret is shown, so that label and text positions agree.
bool InputField::ShowsTags() const {
    return !mOptions.richText || (mOptions.richTextEditing && mBlink);
}

void InputField::RefreshLabel() {
    if (mPlaceholder) {
        mPlaceholder->SetEnabled(mText.empty());
    }
    if (!mLabel) {
        return;
    }
    const bool hidden = mContent == InputContent::Password || mContent == InputContent::Pin;
    mLabel->SetRichText(!ShowsTags());
    mLabel->SetWrap(mLineType != LineType::SingleLine);
    // One bullet per character, so caret positions in the label still match the text.
    mLabel->SetText(hidden ? EncodeUtf8(std::u32string(Length(), kHidden)) : mText);
    if (mCaretGraphic) {
        // Comes after the label's settings, because the caret is placed from the label's lines.
        PlaceCaretGraphic();
    }
}

void InputField::PlaceCaretGraphic() {
    Transform& label = *mLabel->GetTransform();
    // Once the caret is no longer shown, position 0 stands in for it, which brings the start of
    // the text back into view.
    const CaretPlace place = PlaceCaret(mLabel->Shaped(), mLabel->Lines(), mBlink ? mCaret : 0);
    const Rect caret =
        LineRect(mLabel->Lines().lines[place.line], place.x, place.x + kCaretWidth, TopLeft(label));
    mCaretGraphic->SetColor(mCaretColor.value_or(mLabel->GetColor()));
    mCaretGraphic->GetTransform()->SetLocalPosition(Vec3(0));
    mCaretGraphic->Place(caret, SelectionRects(*mLabel, std::min(mAnchor, mCaret), std::max(mAnchor, mCaret)),
                         mSelectionColor);

    const Vec2 shift = ShiftShowing(*mLabel, caret, mLabelShift);
    // Adds only the difference from the last shift, so a position given to the label by others
    // survives: from -33 to -40 it moves by -7.
    label.SetAnchoredPosition(label.AnchoredPosition() + shift - std::exchange(mLabelShift, shift));
}

void InputField::StopCaretBlink() {
    // `mBlink` must be empty before the label is refreshed, as both the tags and the shift depend
    // on it.
    std::exchange(mBlink, nullptr).Stop();
    if (mCaretGraphic) {
        mCaretGraphic->SetLit(false);
    }
    RefreshLabel();
}

void InputField::RestartBlink() {
    if (!mLabel) {
        return;
    }
    if (!mCaretGraphic) {
        // Made on first need as a child of the label, so it moves with the label's shift.
        mCaretGraphic = SceneObject::Make("Caret", mLabel->GetTransform())->AddComponent<CaretGraphic>();
        mCaretGraphic->SetRaycastTarget(false);
    }
    // Two routines would otherwise switch the same caret against each other.
    mBlink.Stop();
    mBlink = StartRoutine(Blink());
}

Routine InputField::Blink() {
    // Begins lit and ends by itself once the caret graphic is gone.
    for (bool lit = true; mCaretGraphic; lit = !lit) {
        mCaretGraphic->SetLit(lit);
        co_await WaitRealSeconds(kBlinkSeconds);
    }
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // Asked before Activate, which sets `mEditing`. The press that starts the editing then keeps
    // the whole text selected instead of placing the caret.
    const bool selectsAll = !mEditing && mOptions.selectAllOnFocus;
    Activate();
    if (mEditing && !selectsAll) {
        MoveCaret(CharacterAt(event.position), false);
    }
}

void InputField::OnPointerClick(const PointerEvent& event) {
    Activate();
    if (mEditing && event.clickCount > 1) {
        SelectAll();
    }
}

void InputField::OnDrag(const PointerEvent& event) {
    if (mEditing) {
        // The anchor stays where the press put it, so the selection runs from there to the
        // pointer.
        MoveCaret(CharacterAt(event.position), true);
    }
}

void InputField::OnSelect() {
    Control::OnSelect();
    Activate();
}

void InputField::OnDeselect() {
    Control::OnDeselect();
    Deactivate();
}

void InputField::OnEnable() {
    Control::OnEnable();
    MoveCaretToEnd();
}

void InputField::OnDisable() {
    // Editing must end first: ReleaseSelection stops the blinking only when `mEditing` is false.
    Deactivate();
    ReleaseSelection();
    Control::OnDisable();
}

void InputField::OnUpdate() {
    Control::OnUpdate();
    if (mEditing && !AcceptsInput()) {
        Deactivate();
    }
    // A copy, because a listener may reset the input.
    for (const KeyEvent& event : std::vector(Input::KeyEvents())) {
        // Asked for each key, since Enter or Escape may end the editing and the keys after it must
        // not be typed.
        if (mEditing) {
            ProcessKey(event);
        }
    }
}

void InputField::OnRectChanged() {
    // A new size can change the line breaks and how far the text must be shifted.
    RefreshLabel();
}

}  // namespace engine
