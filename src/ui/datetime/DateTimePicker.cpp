#include "ui/datetime/DateTimePicker.h"

#include "content/ResourceManager.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/controls/Button.h"
#include "engine/text/Text.h"
#include "foundation/Utilities.h"
#include "foundation/text/Strings.h"
#include "ui/core/UiItem.h"
#include "ui/overlays/UiDialogBox.h"
#include "ui/overlays/UiLoadingCursor.h"

namespace QuivaneGames::UI {
namespace {

constexpr int kCellCount = 6 * 7;
constexpr int kHoursPerHalfDay = 12;
constexpr engine::Color kOtherMonthColor{0.5F, 0.5F, 0.5F, 1};

int NumberIn(const engine::Ref<engine::Text>& field) {
    return Strings::Parse<int>(field->GetText());
}

void Highlight(const engine::Ref<DateTimePickerItem>& cell, bool on, engine::Color color) {
    if (cell) {
        cell->_Button->TargetGraphic()->SetEnabled(on);
        cell->_Button->TargetGraphic()->SetColor(color);
    }
}

}  // namespace

void DateTimePickerItem::Describe(engine::Type<DateTimePickerItem>& type) {
    type.Extends<engine::Component>()
        .Field("_Date", &DateTimePickerItem::_Date)
        .Field("_Button", &DateTimePickerItem::_Button);
}

void DateTimePicker::Describe(engine::Type<DateTimePicker>& type) {
    type.Extends<UiBase>()
        .Field("_Year", &DateTimePicker::_Year)
        .Field("_Month", &DateTimePicker::_Month)
        .Field("_SelectedDate", &DateTimePicker::_SelectedDate)
        .Field("_BtnOkay", &DateTimePicker::_BtnOkay)
        .Field("_Grid", &DateTimePicker::_Grid)
        .Field("_DateTemplate", &DateTimePicker::_DateTemplate)
        .Field("_SelectedDateColor", &DateTimePicker::_SelectedDateColor)
        .Field("_Hours", &DateTimePicker::_Hours)
        .Field("_Minutes", &DateTimePicker::_Minutes)
        .Field("_AmPm", &DateTimePicker::_AmPm)
        .Method("OnClickNextMonth", &DateTimePicker::OnClickNextMonth)
        .Method("OnClickPrevMonth", &DateTimePicker::OnClickPrevMonth)
        .Method("OnDatePicked", &DateTimePicker::OnDatePicked)
        .Method("OnAddHours", &DateTimePicker::OnAddHours)
        .Method("OnAddMinutes", &DateTimePicker::OnAddMinutes)
        .Method("OnChangeMeridiem", &DateTimePicker::OnChangeMeridiem)
        .Method("OnClickOk", &DateTimePicker::OnClickOk)
        .Method("OnClickCancel", &DateTimePicker::OnClickCancel);
}

void DateTimePicker::ShowUI(DateTime startDate, SelectedCallback selectedCallback,
                            CancelCallback cancelCallback, std::any userData) {
    UiLoadingCursor::Show(true);
    OnDateTimeSelectedEvent = std::move(selectedCallback);
    OnDateTimeCancelEvent = std::move(cancelCallback);
    mUserData = std::move(userData);
    const auto onEvent = [](ResourceEvent event, const std::string& path, const ResourceObject& loaded,
                            const std::any& start) {
        if (event == ResourceEvent::PROGRESS) {
            return;
        }
        if (event == ResourceEvent::COMPLETE) {
            engine::Guarded([&] { Open(loaded.object, std::any_cast<DateTime>(start)); });
        } else {
            UiDialogBox::Show("Failed to load : " + path, DialogBoxHeaderType::ERROR, DialogBoxType::CLOSE);
        }
        UiLoadingCursor::Show(false);
    };
    ResourceManager::Load("datetimepicker/PfUiDateTimePicker", {engine::kNoReceiver, onEvent},
                          ResourceType::Object, startDate);
}

void DateTimePicker::Open(const engine::Ref<engine::Object>& original, DateTime startDate) {
    const auto picker = Utilities::Instantiate<DateTimePicker>(original, "PfUiDateTimePicker", nullptr);
    picker->mDateTime = picker->mSelectedDateTime = picker->mStartDateTime = startDate;
    picker->Show();
}

void DateTimePicker::Show() {
    SetVisibility(true);
    const int hour = mDateTime.Hour();
    _Hours->SetText(ToText(hour > kHoursPerHalfDay ? hour - kHoursPerHalfDay : hour));
    ShowMinute(mDateTime.Minute());
    _AmPm->SetText(hour < kHoursPerHalfDay ? "AM" : "PM");
    _Month->SetText(mDateTime.ToString("MMMM"));
    _Year->SetText(ToText(mDateTime.Year()));
    ShowLongDate(mDateTime);
    DrawDays();
    _BtnOkay->SetInteractive(false);
}

void DateTimePicker::Hide() {
    OnDateTimeSelectedEvent = nullptr;
    OnDateTimeCancelEvent = nullptr;
    SetVisibility(false);
}

void DateTimePicker::SetSelected(const engine::Ref<DateTimePickerItem>& item) {
    Highlight(std::exchange(mSelectedItem, item), false, engine::Color::kWhite);
    Highlight(mSelectedItem, true, _SelectedDateColor);
    UpdateTime();
}

void DateTimePicker::OnAddHours(bool add) {
    const int hour = NumberIn(_Hours) % kHoursPerHalfDay + (add ? 1 : -1);
    _Hours->SetText(ToText(std::clamp(hour, 0, kHoursPerHalfDay - 1)));
    UpdateTime();
}

void DateTimePicker::OnAddMinutes(bool add) {
    ShowMinute(std::clamp(NumberIn(_Minutes) + (add ? 1 : -1), 0, 59));
    UpdateTime();
}

void DateTimePicker::OnChangeMeridiem() {
    _AmPm->SetText(_AmPm->GetText() == "AM" ? "PM" : "AM");
    UpdateTime();
}

// In these two the dialog hides first, so that the callback can open the next one.

void DateTimePicker::OnClickOk() {
    const SelectedCallback callback = OnDateTimeSelectedEvent;
    Hide();
    callback(mSelectedDateTime, std::any(mUserData));
}

void DateTimePicker::OnClickCancel() {
    const CancelCallback callback = OnDateTimeCancelEvent;
    Hide();
    callback(std::any(mUserData));
}

void DateTimePicker::TurnMonth(int months) {
    mDateTime = ShownTimeOn(mDateTime.Day()).AddMonths(months);
    Show();
}

void DateTimePicker::DrawDays() {
    mSelectedItem = nullptr;
    for (const auto& cell : _Grid->GetTransform()->ChildList()) {
        engine::DestroyNow(cell->Owner());
    }
    _DateTemplate->Owner()->SetActive(true);
    const DateTime first(mDateTime.Year(), mDateTime.Month(), 1);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const DateTime date = first.AddDays(cell - first.DayOfWeek());
        const bool isInMonth = date.Month() == first.Month();
        const auto item = AddCell(date.Day(), isInMonth);
        if (isInMonth && date == mStartDateTime.Date()) {
            SetSelected(item);
        }
    }
    _DateTemplate->Owner()->SetActive(false);
}

engine::Ref<DateTimePickerItem> DateTimePicker::AddCell(int day, bool isInMonth) {
    auto cell = Utilities::Instantiate<DateTimePickerItem>(_DateTemplate->Owner(), Concat("Date-", day),
                                                           _Grid->GetTransform());
    cell->_Date->SetText(ToText(day));
    if (!isInMonth) {
        cell->_Date->SetColor(kOtherMonthColor);
        cell->_Button->SetInteractable(false);
    }
    return cell;
}

void DateTimePicker::ShowMinute(int minute) {
    _Minutes->SetText(ToText(minute, "D2"));
}

void DateTimePicker::ShowLongDate(DateTime date) {
    _SelectedDate->SetText(date.ToString("dddd, MMM d"));
}

DateTime DateTimePicker::ShownTimeOn(int day) const {
    const int hour = NumberIn(_Hours) % kHoursPerHalfDay + (_AmPm->GetText() == "PM" ? kHoursPerHalfDay : 0);
    return {mDateTime.Year(), mDateTime.Month(), day, hour, NumberIn(_Minutes)};
}

void DateTimePicker::UpdateTime() {
    if (mSelectedItem) {
        _BtnOkay->SetInteractive(true);
        mSelectedDateTime = ShownTimeOn(NumberIn(mSelectedItem->_Date));
        ShowLongDate(mSelectedDateTime);
        engine::Log::Info(mSelectedDateTime.ToString());
    }
}

}  // namespace QuivaneGames::UI
