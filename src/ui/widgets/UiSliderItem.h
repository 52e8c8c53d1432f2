#pragma once

#include "ui/core/UiItem.h"

namespace engine {
class Slider;
}

namespace QuivaneGames::UI {

/// A slider with labels for its ends and its value. Steps change only what the label shows.
class UiSliderItem : public UiItem {
public:
    static void Describe(engine::Type<UiSliderItem>& type);

    float Value() const;
    void SetValue(float value);

    /// Lists the steps from the minimum up, and the maximum. A size that is not usable is logged and gives
    /// none.
    virtual void ComputeStepRange(float stepSize, int decimalPlaces = 2);
    virtual void UpdateValues();
    virtual void OnValueChange(float value);
    /// The greatest step that is not above the value, or else the first.
    float GetStepValue(float value) const;

    engine::Ref<engine::Text> _MinText;
    engine::Ref<engine::Text> _MaxText;
    engine::Ref<engine::Text> _ValueText;
    bool _NeedToUpdateValueTextPosition = true;
    engine::Ref<engine::Slider> _Slider;
    bool _UseSteps = false;
    float _StepSize = 1;
    std::vector<float> _StepRange;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Vec3 mValueTextPos{0};
    float mWidth = 100;
};

}  // namespace QuivaneGames::UI
