/*
 * Builds a modal message box from a template, fills in its texts, shows the buttons that belong to
 * its type and turns a tap into the matching event. The static calls clone a box and hand it to
 * `ShowDB`, which sets texts and buttons before it starts the opening animation. `SetDBType` and
 * `OnItemClicked` both walk the table from `Choices`, so what is visible, what back does and which
 * event fires come from the same rows. The box is returned already showing, and callers add their
 * listeners to it afterwards.
 */
#include "ui/overlays/UiDialogBox.h"

#include "engine/text/Text.h"
#include "ui/localization/Localization.h"
#include "ui/localization/UILocalize.h"
#include "ui/overlays/ResourceTemplate.h"

namespace QuivaneGames::UI {

using engine::Ref;

void UiDialogBox::Describe(engine::Type<UiDialogBox>& type) {
    type.Extends<UiBase>()
        .Field("mBtnClose", &UiDialogBox::mBtnClose)
        .Field("mBtnYes", &UiDialogBox::mBtnYes)
        .Field("mBtnNo", &UiDialogBox::mBtnNo)
        .Field("mBtnOk", &UiDialogBox::mBtnOk)
        .Field("mBtnOkay", &UiDialogBox::mBtnOkay)
        .Field("mBtnCancel", &UiDialogBox::mBtnCancel)
        .Field("mTxtMessage", &UiDialogBox::mTxtMessage)
        .Field("mTxtHeader", &UiDialogBox::mTxtHeader)
        .Field("_SelectedSprite", &UiDialogBox::_SelectedSprite)
        .Field("_UnselectedSprite", &UiDialogBox::_UnselectedSprite)
        .Field("_AutoHide", &UiDialogBox::_AutoHide)
        .Field("_WarningMessage", &UiDialogBox::_WarningMessage)
        .Field("_ErrorMessage", &UiDialogBox::_ErrorMessage)
        .Field("_InfoMessage", &UiDialogBox::_InfoMessage)
        .Method("OnItemClicked", &UiDialogBox::OnItemClicked);
}

Ref<UiDialogBox> UiDialogBox::Create() {
    return CloneFromResources<UiDialogBox>("PfUiDialogBox");
}

// The message is shown as given, while the header is one of the box's own three keys and is
// translated.
Ref<UiDialogBox> UiDialogBox::Show(const std::string& message, DialogBoxHeaderType headerType,
                                   DialogBoxType type) {
    const Ref<UiDialogBox> box = Create();
    if (box) {
        // The header type serves as the index, so this order must stay that of the enum: ERROR 0,
        // WARNING 1, INFO 2. Any other value skips `ShowDB`, and the box comes back without texts
        // or a button set.
        const std::array headers{box->_ErrorMessage, box->_WarningMessage, box->_InfoMessage};
        if (const auto index = static_cast<std::size_t>(headerType); index < headers.size()) {
            box->ShowDB(message, Localization::Get(headers[index]), type);
        }
    }
    return box;
}

Ref<UiDialogBox> UiDialogBox::Show(const std::string& message, const std::string& header,
                                   DialogBoxType type) {
    const Ref<UiDialogBox> box = Create();
    if (box) {
        box->ShowDB(message, header, type);
    }
    return box;
}

// Both keys are looked up here, so the string overload of `Show` takes the results as they are.
Ref<UiDialogBox> UiDialogBox::ShowKey(const std::string& messageKey, const std::string& headerKey,
                                      DialogBoxType type) {
    return Show(Localization::Get(messageKey), Localization::Get(headerKey), type);
}

// The header item is optional in the template; the message item must be there.
void UiDialogBox::ShowDB(const std::string& message, const std::string& header, DialogBoxType type) {
    if (mTxtHeader) {
        mTxtHeader->SetText(header);
    }
    mTxtMessage->SetText(message);
    SetDBType(type);
    SetExclusive(this);
    PlayAnim(_InAnimation);
}

// One row per button: the button, its event, the set it belongs to and whether it is that set's
// way out. Each set but NONE has exactly one such way out. The rows refer to members of the box,
// so the table must not outlive it.
std::array<UiDialogBox::Choice, 6> UiDialogBox::Choices() const {
    return {{{mBtnYes, OnYes, DialogBoxType::YES_NO, false},
             {mBtnNo, OnNo, DialogBoxType::YES_NO, true},
             {mBtnOk, OnOk, DialogBoxType::OK_CANCEL, false},
             {mBtnCancel, OnCancel, DialogBoxType::OK_CANCEL, true},
             {mBtnClose, OnClose, DialogBoxType::CLOSE, true},
             {mBtnOkay, OnOkay, DialogBoxType::OKAY, true}}};
}

void UiDialogBox::SetDBType(DialogBoxType type) {
    Ref<UiItem> dismissButton;
    for (const Choice& choice : Choices()) {
        if (choice.button) {
            choice.button->SetVisibility(choice.set == type);
            // Once true this stays true. NONE leaves the back button empty, and without the memory
            // a later YES_NO would find no match and never move back on to No.
            mBackFollowsSet = mBackFollowsSet || choice.button == _BackBtn;
            if (choice.set == type && choice.dismisses) {
                dismissButton = choice.button;
            }
        }
    }
    if (mBackFollowsSet) {
        _BackBtn = dismissButton;
    }
}

// Until the wait is over the box keeps its present buttons and back action.
engine::Routine UiDialogBox::SetDBType(DialogBoxType type, float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    SetDBType(type);
}

void UiDialogBox::OnItemClicked(const Ref<UiItem>& item) {
    // The buttons can still be tapped while the box fades out, but it has had its answer.
    if (IsHiding()) {
        return;
    }
    mSelectedItem = item;
    SetExclusive(this);
    for (const Choice& choice : Choices()) {
        // The test of `item` keeps an empty one from matching the row of a button that the
        // template lacks.
        if (item && choice.button == item) {
            choice.event.Invoke();
            break;
        }
    }
    // Read after the event, so a listener can still clear `_AutoHide` to keep the box open, or
    // destroy the box itself.
    if (_AutoHide && IsAlive()) {
        Hide();
    }
}

void UiDialogBox::SetButtonText(const std::string& noBtnKey, const std::string& yesBtnKey,
                                const std::string& closeBtnKey, const std::string& okayBtnKey) {
    // A button that is given a key must exist in the template; with an empty key it is not
    // touched.
    const auto relabel = [](const Ref<UiItem>& button, const std::string& key) {
        if (key.empty()) {
            return;
        }
        // A label that localises itself would put its own key back when it is next enabled.
        if (const auto label = button->GetComponentInChildren<UILocalize>(true)) {
            label->key = key;
        }
        button->SetLocaleText(key);
    };
    relabel(mBtnNo, noBtnKey);
    relabel(mBtnYes, yesBtnKey);
    relabel(mBtnClose, closeBtnKey);
    relabel(mBtnOkay, okayBtnKey);
}

void UiDialogBox::SetButtonSprite(const Ref<UiItem>& button, const Ref<engine::Sprite>& sprite) {
    if (button) {
        button->SetSprite(sprite, true);
    }
}

void UiDialogBox::SetButtonTextColor(const Ref<UiItem>& button, engine::Color textColor) {
    if (button && button->_TextItem) {
        button->_TextItem->SetColor(textColor);
    }
}

// Both buttons are written on each call, so an earlier highlight does not linger. A missing button
// is passed over by `SetButtonSprite`.
void UiDialogBox::SetSelected(bool no, bool yes) {
    SetButtonSprite(mBtnNo, no ? _SelectedSprite : _UnselectedSprite);
    SetButtonSprite(mBtnYes, yes ? _SelectedSprite : _UnselectedSprite);
}

}  // namespace QuivaneGames::UI
