/*
 * Moves a number from a start to an end value frame by frame and writes it into a text. Init
 * stores the range and enables the component. OnUpdate then advances the progress, asks the
 * subclass's GetValue for the number that belongs to it and shows that, until Stop reports the
 * end.
 */
#include "ui/widgets/UiCounter.h"

#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "foundation/QzDebug.h"
#include "foundation/text/NumberExtensions.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames::UI {
namespace {

std::string PatternFor(int decimalPlaces) {
    // Two places give "0.##", so trailing zeros are not shown; zero or fewer give "0".
    return decimalPlaces > 0 ? "0." + std::string(decimalPlaces, '#') : "0";
}

}  // namespace

template <class T>
void UiCounterBase<T>::Describe(engine::Type<UiCounterBase>& type) {
    type.template Extends<engine::Component>().Field("_TextItem", &UiCounterBase::_TextItem);
}

template <class T>
void UiCounterBase<T>::Init(std::optional<T> start, T end, float duration, Handler progress,
                            Handler completion) {
    mStart = start ? *start : ShownNumber().value_or(T{});
    mEnd = end;
    mDuration = duration;
    ProgressCallback = std::move(progress);
    CompleteCallback = std::move(completion);
    mElapsedTime = 0;
    mProgress = 0;
    // Tells OnCreate that a count is already running, so an Init before the wake is not switched
    // off by it.
    mCountStarted = true;
    SetEnabled(true);
}

template <class T>
void UiCounterBase<T>::Stop() {
    Value = mEnd;
    // First, so that the callback can start the next count.
    SetEnabled(false);
    CompleteCallback(this);
}

template <class T>
void UiCounterBase<T>::Reset() {
    SetText(std::string());
    SetEnabled(false);
}

template <class T>
void UiCounterBase<T>::SetText(const std::string& text) {
    _TextItem->SetText(text);
}

template <class T>
void UiCounterBase<T>::SetText(T value) {
    _TextItem->SetText(ToText(value, mPattern));
}

template <class T>
void UiCounterBase<T>::OnCreate() {
    if (!mCountStarted) {
        SetEnabled(false);
    }
}

template <class T>
void UiCounterBase<T>::OnUpdate() {
    mElapsedTime += engine::Time::Delta();
    // Set before GetValue, which reads it. A duration of zero or less gives 1, so the count ends
    // on its first update.
    mProgress = mDuration > 0 ? engine::Clamp01(mElapsedTime / mDuration) : 1;
    // The last frame takes the end value itself, so no rounding from the interpolation is left in
    // it.
    Value = mProgress < 1 ? GetValue() : mEnd;
    SetText(Value);
    if (mProgress < 1) {
        ProgressCallback(this);
    } else {
        Stop();
    }
}

template <class T>
std::optional<T> UiCounterBase<T>::ShownNumber() const {
    return Strings::TryParse<T>(_TextItem->GetText());
}

template class UiCounterBase<int>;
template class UiCounterBase<float>;
template class UiCounterBase<double>;

int UiIntCounter::GetValue() const {
    // The subtraction is done in 64 bits: from -2,000,000,000 to 2,000,000,000 the distance is
    // 4,000,000,000, which an int cannot hold.
    const auto distance = static_cast<double>(std::int64_t{mEnd} - mStart);
    // The cast drops the fraction toward zero: from 10 to 0 at progress 0.25 the step is -2.5, cut
    // to -2, and the result is 8.
    return static_cast<int>(mStart + static_cast<std::int64_t>(Progress() * distance));
}

void UiFloatCounter::Describe(engine::Type<UiFloatCounter>& type) {
    type.Extends<UiCounterBase<float>>().Field("_NoOfDecimalPlaces", &UiFloatCounter::_NoOfDecimalPlaces);
}

void UiFloatCounter::Init(std::optional<float> start, float end, float duration, Handler progress,
                          Handler completion) {
    mPattern = PatternFor(_NoOfDecimalPlaces);
    UiCounterBase::Init(start, end, duration, std::move(progress), std::move(completion));
}

void UiFloatCounter::SetText(float value) {
    _TextItem->SetText(FloatExtensions::FormatRegardingPattern(value, mPattern));
}

float UiFloatCounter::GetValue() const {
    return std::lerp(mStart, mEnd, Progress());
}

void UiDecimalCounter::Describe(engine::Type<UiDecimalCounter>& type) {
    type.Extends<UiCounterBase<double>>().Field("_NoOfDecimalPlaces", &UiDecimalCounter::_NoOfDecimalPlaces);
}

void UiDecimalCounter::Init(std::optional<double> start, double end, float duration, Handler progress,
                            Handler completion) {
    // Nothing to count from: the end value is shown at once, and neither handler is stored or
    // called.
    if (!start && !ShownNumber()) {
        SetText(ToText(end));
        QzDebug::LogError("No start value present for DecimalCounter");
        return;
    }
    // The start alone decides: with two places set, 12.5 counts with "0.##", but 12 counts with
    // "0" even toward 20.75.
    const bool hasDecimals = Strings::Contains(start ? ToText(*start) : _TextItem->GetText(), ".");
    mPattern = PatternFor(hasDecimals ? _NoOfDecimalPlaces : 0);
    UiCounterBase::Init(start, end, duration, std::move(progress), std::move(completion));
}

double UiDecimalCounter::GetValue() const {
    return std::lerp(mStart, mEnd, double{Progress()});
}

}  // namespace QuivaneGames::UI
