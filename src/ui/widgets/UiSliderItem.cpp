/*
 * Shows a slider's limits and its value as texts, with the value optionally snapped to steps.
 * OnCreate subscribes to the slider, records the layout and builds the step list, and then
 * UpdateValues fills the texts; later slider changes go straight to OnValueChange. Snapping
 * affects only the value text and its position: the slider and Value keep the exact number.
 */
#include "ui/widgets/UiSliderItem.h"

#include <cmath>

#include "engine/controls/Slider.h"
#include "engine/text/Text.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::UI {

void UiSliderItem::Describe(engine::Type<UiSliderItem>& type) {
    type.Extends<UiItem>()
        .Field("_MinText", &UiSliderItem::_MinText)
        .Field("_MaxText", &UiSliderItem::_MaxText)
        .Field("_ValueText", &UiSliderItem::_ValueText)
        .Field("_NeedToUpdateValueTextPosition", &UiSliderItem::_NeedToUpdateValueTextPosition)
        .Field("_Slider", &UiSliderItem::_Slider)
        .Field("_UseSteps", &UiSliderItem::_UseSteps)
        .Field("_StepSize", &UiSliderItem::_StepSize)
        .Field("_StepRange", &UiSliderItem::_StepRange);
}

float UiSliderItem::Value() const {
    return _Slider->Value();
}

void UiSliderItem::SetValue(float value) {
    _Slider->SetValue(value);
}

void UiSliderItem::ComputeStepRange(float stepSize, int decimalPlaces) {
    constexpr double kMostSteps = 100'000;
    _StepSize = stepSize;
    _StepRange.clear();
    const double min = _Slider->Min();
    const double count = (_Slider->Max() - min) / stepSize;
    // Written as a negation so that a NaN is refused as well. The list is already empty by then,
    // and GetStepValue returns values unchanged.
    if (!(stepSize > 0 && count <= kMostSteps)) {
        QzDebug::LogError(Format("{0}: a slider cannot have steps of {1}", Owner()->Path(), stepSize));
        return;
    }
    const double precision = std::pow(10.0, decimalPlaces);
    for (int step = 0; step <= count; ++step) {
        _StepRange.push_back(
            static_cast<float>(std::nearbyint((min + step * double{stepSize}) * precision) / precision));
    }
    // The maximum can be missed: from 0 to 1 by 0.3 the loop ends at 0.9. By 0.1 it also ends at
    // 0.9, since the float is slightly above 0.1 and the count falls just short of 10. Adding the
    // maximum last keeps it reachable.
    if (std::ranges::find(_StepRange, _Slider->Max()) == _StepRange.end()) {
        _StepRange.push_back(_Slider->Max());
    }
}

void UiSliderItem::UpdateValues() {
    if (_MinText) {
        _MinText->SetText(ToText(_Slider->Min()));
    }
    if (_MaxText) {
        _MaxText->SetText(ToText(_Slider->Max()));
    }
    OnValueChange(Value());
}

void UiSliderItem::OnValueChange(float value) {
    if (!_ValueText) {
        return;
    }
    const float shown = _UseSteps ? GetStepValue(value) : value;
    // The maximum is the divisor, so zero leaves the text where it is. With a width of 200 and a
    // maximum of 20, a value of 5 puts it at x 50.
    if (_NeedToUpdateValueTextPosition && _Slider->Max() != 0) {
        _ValueText->GetTransform()->SetLocalPosition(
            {mWidth * shown / _Slider->Max(), mValueTextPos.y, mValueTextPos.z});
    }
    _ValueText->SetText(ToText(shown));
}

float UiSliderItem::GetStepValue(float value) const {
    // Finds the first step above the value, so the one before it is the highest that does not
    // exceed it: with 0, 5 and 10, 7 gives 5 and 10 gives 10. The search needs the list in
    // ascending order. A value below the first step gives the first step.
    const auto above = std::ranges::upper_bound(_StepRange, value);
    if (above != _StepRange.begin()) {
        return *std::prev(above);
    }
    return _StepRange.empty() ? value : _StepRange.front();
}

void UiSliderItem::OnCreate() {
    UiItem::OnCreate();
    _Slider->ValueChanged().Add({this, &UiSliderItem::OnValueChange});
    if (_ValueText) {
        mValueTextPos = _ValueText->GetTransform()->LocalPosition();
    }
    mWidth = _Slider->GetTransform()->Size().x;
    if (_UseSteps) {
        ComputeStepRange(_StepSize);
    }
    // Has to come last, as it uses the text position, the width and the steps set above.
    UpdateValues();
}

void UiSliderItem::OnDestroy() {
    UiItem::OnDestroy();
    // The slider may already be gone when this object is destroyed.
    if (_Slider) {
        _Slider->ValueChanged().Remove({this, &UiSliderItem::OnValueChange});
    }
}

}  // namespace QuivaneGames::UI
