#pragma once

#include "ui/core/UiBase.h"
#include "ui/core/UiItem.h"

namespace QuivaneGames::UI {

enum class DialogBoxType { NONE, YES_NO, OK_CANCEL, CLOSE, OKAY };
enum class DialogBoxHeaderType { ERROR, WARNING, INFO };

/// The modal message box, made from the template "PfUiDialogBox". Each static operation makes a new box,
/// or none when the template is missing.
///
///     if (auto box = UiDialogBox::ShowKey("leave_message", "leave_title", DialogBoxType::YES_NO)) {
///         box->OnYes.Add({this, &Table::Leave});
///     }
class UiDialogBox : public UiBase {
public:
    static void Describe(engine::Type<UiDialogBox>& type);

    static engine::Ref<UiDialogBox> Create();
    using UiBase::Show;
    static engine::Ref<UiDialogBox> Show(const std::string& message, DialogBoxHeaderType headerType,
                                         DialogBoxType type);
    static engine::Ref<UiDialogBox> Show(const std::string& message, const std::string& header,
                                         DialogBoxType type);
    static engine::Ref<UiDialogBox> ShowKey(const std::string& messageKey, const std::string& headerKey,
                                            DialogBoxType type);

    void ShowDB(const std::string& message, const std::string& header, DialogBoxType type);
    /// When the template's back button is one of the six, the back action moves on to the button that
    /// dismisses the new set.
    void SetDBType(DialogBoxType type);
    engine::Routine SetDBType(DialogBoxType type, float waitTime);
    /// Raises the button's event, then hides the box if `_AutoHide` is set.
    void OnItemClicked(const engine::Ref<UiItem>& item);

    /// An empty key leaves that button as it is.
    void SetButtonText(const std::string& noBtnKey, const std::string& yesBtnKey = {},
                       const std::string& closeBtnKey = {}, const std::string& okayBtnKey = {});
    virtual void SetButtonSprite(const engine::Ref<UiItem>& button,
                                 const engine::Ref<engine::Sprite>& sprite);
    virtual void SetButtonTextColor(const engine::Ref<UiItem>& button, engine::Color textColor);
    /// Highlights No, Yes, both or neither.
    virtual void SetSelected(bool no, bool yes);

    const engine::Ref<UiItem>& pBtnClose() const { return mBtnClose; }
    const engine::Ref<UiItem>& pBtnYes() const { return mBtnYes; }
    const engine::Ref<UiItem>& pBtnNo() const { return mBtnNo; }
    const engine::Ref<UiItem>& pBtnOkay() const { return mBtnOkay; }

    engine::Ref<engine::Sprite> _SelectedSprite;
    engine::Ref<engine::Sprite> _UnselectedSprite;
    bool _AutoHide = true;
    // The standard headers. Each is also a key of the text tables.
    std::string _WarningMessage = "Warning!";
    std::string _ErrorMessage = "Error!";
    std::string _InfoMessage = "Info!";
    engine::Event<> OnYes;
    engine::Event<> OnNo;
    engine::Event<> OnClose;
    engine::Event<> OnOk;
    engine::Event<> OnOkay;
    engine::Event<> OnCancel;

private:
    struct Choice {
        const engine::Ref<UiItem>& button;
        const engine::Event<>& event;
        DialogBoxType set;
        bool dismisses;
    };

    std::array<Choice, 6> Choices() const;

    engine::Ref<UiItem> mBtnClose;
    engine::Ref<UiItem> mBtnYes;
    engine::Ref<UiItem> mBtnNo;
    engine::Ref<UiItem> mBtnOk;
    engine::Ref<UiItem> mBtnOkay;
    engine::Ref<UiItem> mBtnCancel;
    engine::Ref<UiItem> mTxtMessage;
    engine::Ref<UiItem> mTxtHeader;
    engine::Ref<UiItem> mSelectedItem;
    bool mBackFollowsSet = false;
};

}  // namespace QuivaneGames::UI
