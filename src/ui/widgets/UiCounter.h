#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace engine {
class Text;
}

namespace QuivaneGames::UI {

/// Counts the number in a text from a start to an end value over a time. It is enabled only while it does.
template <class T>
class UiCounterBase : public engine::Component {
public:
    using Handler = engine::Callback<engine::Ref<UiCounterBase>>;

    static void Describe(engine::Type<UiCounterBase>& type);

    /// Without a start, the count begins at the number that the text shows.
    virtual void Init(std::optional<T> start, T end, float duration, Handler progress = {},
                      Handler completion = {});
    /// Ends the count at its end value and reports that; the text stays as it is.
    virtual void Stop();
    /// Empties the text and ends the count without a report.
    virtual void Reset();
    virtual void SetText(const std::string& text);
    virtual void SetText(T value);
    /// For the present progress.
    virtual T GetValue() const { return T{}; }

    /// From 0 to 1.
    float Progress() const { return mProgress; }
    float Duration() const { return mDuration; }

    engine::Ref<engine::Text> _TextItem;
    /// The value last shown.
    T Value{};
    /// On every frame but the last.
    Handler ProgressCallback;
    Handler CompleteCallback;

protected:
    void OnCreate() override;
    void OnUpdate() override;

    std::optional<T> ShownNumber() const;

    T mStart{};
    T mEnd{};
    std::string mPattern;

private:
    float mProgress = 0;
    float mDuration = 0;
    float mElapsedTime = 0;
    bool mCountStarted = false;
};

extern template class UiCounterBase<int>;
extern template class UiCounterBase<float>;
extern template class UiCounterBase<double>;

class UiIntCounter : public UiCounterBase<int> {
public:
    int GetValue() const override;
};

/// Shows at most `_NoOfDecimalPlaces` decimals. Its text is always its value, also after a reset.
class UiFloatCounter : public UiCounterBase<float> {
public:
    static void Describe(engine::Type<UiFloatCounter>& type);

    UiFloatCounter() { mPattern = "0"; }

    void Init(std::optional<float> start, float end, float duration, Handler progress = {},
              Handler completion = {}) override;
    void SetText(const std::string& /*text*/) override { SetText(Value); }
    void SetText(float value) override;
    float GetValue() const override;
    /// From the next Init on.
    void SetNoOfDecimalPlace(int places) { _NoOfDecimalPlaces = places; }

    int _NoOfDecimalPlaces = 2;
};

/// For amounts, exact to 15 digits. It shows decimals only when its start value has some, and does not start
/// from a text that is no number.
class UiDecimalCounter : public UiCounterBase<double> {
public:
    static void Describe(engine::Type<UiDecimalCounter>& type);

    UiDecimalCounter() { mPattern = "0"; }

    void Init(std::optional<double> start, double end, float duration, Handler progress = {},
              Handler completion = {}) override;
    double GetValue() const override;
    /// From the next Init on.
    void SetNoOfDecimalPlace(int places) { _NoOfDecimalPlaces = places; }
    bool pIsNonDecimalValue() const { return mPattern == "0"; }

    int _NoOfDecimalPlaces = 0;
};

}  // namespace QuivaneGames::UI
