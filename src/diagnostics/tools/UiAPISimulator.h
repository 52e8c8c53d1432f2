#pragma once

#include "net/web/WebRequestSettings.h"
#include "ui/core/UiMenu.h"

namespace engine {
class Toggle;
}

namespace QuivaneGames::UI {
class UiDropDown;
class UiSliderItem;
}  // namespace QuivaneGames::UI

namespace KestwoldGames {

/// A screen that edits the simulated failures of each endpoint in the web-request settings. The values last
/// for the run, and no request acts on them.
class UiAPISimulator : public UiMenu {
public:
    static void Describe(engine::Type<UiAPISimulator>& type);

    void OnClickSave();
    /// The rows go on showing the earlier values.
    void OnClickClear() { WebRequestSettings::Clear(); }
    void OnClickRandomize();
    void PopulateMenu();

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Toggle> _EnableSimulation;
};

/// The row of one endpoint. Each change goes straight into the settings.
class UiAPISimulatorItem : public UiItem {
public:
    static void Describe(engine::Type<UiAPISimulatorItem>& type);

    void Init(const engine::Ref<APIConfig>& config);

protected:
    void OnStart() override;

private:
    void OnFailPercentageChange(float value) {
        mConfig->simulation.failProbability = static_cast<int>(value);
    }
    void OnDelayChange(float value) { mConfig->simulation.delay = value; }
    void OnValueChange(const std::string& optionText);

    engine::Ref<UiItem> _Name;
    engine::Ref<UiSliderItem> _FailPercentage;
    engine::Ref<UiSliderItem> _Delay;
    /// Its options are the members of APIErrorType, in their order.
    engine::Ref<UiDropDown> _ErrorType;
    engine::Ref<APIConfig> mConfig;
};

}  // namespace KestwoldGames
