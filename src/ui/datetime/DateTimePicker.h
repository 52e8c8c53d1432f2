#pragma once

#include <any>

#include "foundation/time/DateTime.h"
#include "ui/core/UiBase.h"

namespace engine {
class Button;
class GridLayout;
class Text;
}  // namespace engine

namespace QuivaneGames::UI {

/// One day of the calendar. The button's target graphic is its highlight.
class DateTimePickerItem : public engine::Component {
public:
    static void Describe(engine::Type<DateTimePickerItem>& type);

    engine::Ref<engine::Text> _Date;
    engine::Ref<engine::Button> _Button;
};

/// A calendar dialog for picking a day and a time. OK is switched on once the user has picked or changed
/// something in the month on display.
class DateTimePicker : public UiBase {
public:
    // Both also take the user data.
    using SelectedCallback = engine::Callback<DateTime, std::any>;
    using CancelCallback = engine::Callback<std::any>;

    static void Describe(engine::Type<DateTimePicker>& type);

    /// Loads the dialog from its bundle, behind the busy cursor, and shows it; a failure is shown instead.
    static void ShowUI(DateTime startDate, SelectedCallback selectedCallback,
                       CancelCallback cancelCallback = {}, std::any userData = {});

    /// Draws the month.
    void Show() override;
    /// Also forgets the callbacks.
    void Hide() override;

    void OnClickNextMonth() { TurnMonth(1); }
    void OnClickPrevMonth() { TurnMonth(-1); }
    void OnDatePicked(const engine::Ref<DateTimePickerItem>& item) { SetSelected(item); }
    void SetSelected(const engine::Ref<DateTimePickerItem>& item);
    /// Within 0 to 11.
    void OnAddHours(bool add);
    void OnAddMinutes(bool add);
    void OnChangeMeridiem();
    void OnClickOk();
    void OnClickCancel();

    engine::Ref<UiItem> _Year;
    engine::Ref<UiItem> _Month;
    engine::Ref<UiItem> _SelectedDate;
    engine::Ref<UiItem> _BtnOkay;
    engine::Ref<engine::GridLayout> _Grid;
    /// Kept outside the grid.
    engine::Ref<DateTimePickerItem> _DateTemplate;
    engine::Color _SelectedDateColor{1, 0, 0, 1};
    engine::Ref<engine::Text> _Hours;
    engine::Ref<engine::Text> _Minutes;
    engine::Ref<UiItem> _AmPm;

private:
    static void Open(const engine::Ref<engine::Object>& original, DateTime startDate);

    void TurnMonth(int months);
    void DrawDays();
    engine::Ref<DateTimePickerItem> AddCell(int day, bool isInMonth);
    void ShowMinute(int minute);
    void ShowLongDate(DateTime date);
    /// That day of the month on display, at the time that the fields show.
    DateTime ShownTimeOn(int day) const;
    void UpdateTime();

    static inline SelectedCallback OnDateTimeSelectedEvent;
    static inline CancelCallback OnDateTimeCancelEvent;
    static inline std::any mUserData;

    /// In the month on display.
    DateTime mDateTime;
    DateTime mSelectedDateTime;
    DateTime mStartDateTime;
    engine::Ref<DateTimePickerItem> mSelectedItem;
};

}  // namespace QuivaneGames::UI
