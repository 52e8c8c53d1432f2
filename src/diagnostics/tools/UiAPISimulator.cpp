#include "diagnostics/tools/UiAPISimulator.h"

#include "engine/controls/Slider.h"
#include "engine/controls/Toggle.h"
#include "ui/widgets/UiDropDown.h"
#include "ui/widgets/UiSliderItem.h"

namespace KestwoldGames {

void UiAPISimulator::Describe(engine::Type<UiAPISimulator>& type) {
    type.Extends<UiMenu>()
        .Field("_EnableSimulation", &UiAPISimulator::_EnableSimulation)
        .Method("OnClickSave", &UiAPISimulator::OnClickSave)
        .Method("OnClickClear", &UiAPISimulator::OnClickClear)
        .Method("OnClickRandomize", &UiAPISimulator::OnClickRandomize)
        .Method("PopulateMenu", &UiAPISimulator::PopulateMenu);
}

void UiAPISimulator::OnStart() {
    UiMenu::OnStart();
    WebRequestSettings::Load();
    const auto& settings = WebRequestSettings::pInstance();
    _EnableSimulation->SetOn(settings && settings->_SimulationEnabled);
    PopulateMenu();
}

void UiAPISimulator::OnClickSave() {
    if (const auto& settings = WebRequestSettings::pInstance()) {
        settings->_SimulationEnabled = _EnableSimulation->IsOn();
        WebRequestSettings::Save();
    }
}

void UiAPISimulator::OnClickRandomize() {
    WebRequestSettings::Randomize();
    PopulateMenu();
}

void UiAPISimulator::PopulateMenu() {
    ClearWidgets();
    if (const auto& settings = WebRequestSettings::pInstance()) {
        for (APIConfig& config : settings->Configs) {
            AddWidget<UiAPISimulatorItem>(config.endpoint)->Init({&config, settings.Get()});
        }
    }
}

void UiAPISimulatorItem::Describe(engine::Type<UiAPISimulatorItem>& type) {
    type.Extends<UiItem>()
        .Field("_Name", &UiAPISimulatorItem::_Name)
        .Field("_FailPercentage", &UiAPISimulatorItem::_FailPercentage)
        .Field("_Delay", &UiAPISimulatorItem::_Delay)
        .Field("_ErrorType", &UiAPISimulatorItem::_ErrorType);
}

void UiAPISimulatorItem::Init(const engine::Ref<APIConfig>& config) {
    mConfig = config;
    _Name->SetText(config->endpoint);
    _FailPercentage->SetValue(static_cast<float>(config->simulation.failProbability));
    _Delay->SetValue(config->simulation.delay);
    _ErrorType->SetSelected(static_cast<int>(config->simulation.APIErrorType));
}

void UiAPISimulatorItem::OnStart() {
    UiItem::OnStart();
    // The controls are this row's children, so the listeners go when it does.
    _Delay->_Slider->ValueChanged().Add({this, &UiAPISimulatorItem::OnDelayChange});
    _FailPercentage->_Slider->ValueChanged().Add({this, &UiAPISimulatorItem::OnFailPercentageChange});
    _ErrorType->OnSelectionChange.Add({this, &UiAPISimulatorItem::OnValueChange});
}

void UiAPISimulatorItem::OnValueChange(const std::string& /*optionText*/) {
    mConfig->simulation.APIErrorType = static_cast<APIErrorType>(_ErrorType->GetSelectedIndex());
}

}  // namespace KestwoldGames
