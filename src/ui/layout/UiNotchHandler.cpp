/*
 * Moves a UI object by the offset that a JSON resource gives for its id on the current device
 * model. OnStart saves the authored position and, on listed models, subscribes to orientation
 * changes and adjusts once; each later change adjusts again from the saved position. The settings
 * are loaded when first needed and shared by all handlers through the static mDeviceData.
 */
#include "ui/layout/UiNotchHandler.h"

#include "app/Orientation.h"
#include "content/ResourceManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/device/Device.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames::UI {

using engine::ScreenOrientation;

void DeviceConfig::DescribeJson(JsonRecord& json) {
    json.Member("id", id).Member("offset", offset);
}

void DeviceData::DescribeJson(JsonRecord& json) {
    json.Member("deviceModel", deviceModel).Member("deviceConfigs", deviceConfigs);
}

void NotchConfigData::DescribeJson(JsonRecord& json) {
    json.Member("devices", devices);
}

void UiNotchHandler::Describe(engine::Type<UiNotchHandler>& type) {
    type.Extends<Component>()
        .Field("_Id", &UiNotchHandler::_Id)
        .Field("_OrientationsToHandle", &UiNotchHandler::_OrientationsToHandle)
        .Method("Reload", &UiNotchHandler::Reload);
}

bool UiNotchHandler::NeedsAdjustment() {
    static constexpr std::array<std::string_view, 11> kModels{
        "MacBookPro16,1",     "OnePlus ONEPLUS A6013", "OnePlus ONEPLUS A6010", "MacBookPro11,3",
        "Xiaomi Redmi 6 Pro", "80XL(LENOVO)",          "asus ASUS_Z01RD",       "motorola moto g(7) power",
        "HUAWEI LYA-L29",     "HUAWEI EML-L29",        "Xiaomi Redmi Note 7"};
    // The whole model name must match. A new device needs an entry here as well as in the
    // settings, or only Reload will move its objects.
    return std::ranges::find(kModels, engine::Device::Facts().model) != kModels.end();
}

void UiNotchHandler::OnOrientationChange(ScreenOrientation orientation) {
    if (NeedsAdjustment()) {
        Adjust(orientation);
    }
}

void UiNotchHandler::Adjust(ScreenOrientation orientation) {
    const std::optional<DeviceConfig> config = GetConfig();
    if (!config) {
        engine::Log::Error("Could not find config for id : " + _Id + " for " + Owner()->Path());
        return;
    }
    // Counted from the authored position each time, so offsets never add up. With (20, 0) authored
    // and an offset of (60, 0), a handled orientation gives (80, 0) and any other gives (20, 0)
    // again.
    GetTransform()->SetAnchoredPosition(ContainsOrientation(orientation) ? mDefaultOffset + config->offset
                                                                         : mDefaultOffset);
}

std::optional<DeviceConfig> UiNotchHandler::GetConfig() const {
    // A failed load leaves the shared data empty, so the next call tries and logs again.
    if (!mDeviceData) {
        try {
            mDeviceData = LoadDeviceData();
        } catch (const std::exception& error) {
            QzDebug::LogException(error);
        }
    }
    if (!mDeviceData) {
        return std::nullopt;
    }
    const auto config = std::ranges::find(mDeviceData->deviceConfigs, _Id, &DeviceConfig::id);
    return config != mDeviceData->deviceConfigs.end() ? std::optional(*config) : std::nullopt;
}

bool UiNotchHandler::ContainsOrientation(ScreenOrientation orientation) const {
    return std::ranges::find(_OrientationsToHandle, orientation) != _OrientationsToHandle.end();
}

void UiNotchHandler::Reload() {
    // Drops the data for every handler but adjusts only this one; the others pick up the new data
    // at their next Adjust.
    mDeviceData.reset();
    Adjust(engine::Screen::Orientation());
}

void UiNotchHandler::OnStart() {
    // Must be read before the first Adjust moves the object.
    mDefaultOffset = GetTransform()->AnchoredPosition();
    if (NeedsAdjustment()) {
        Orientation::OnOrientationChange.Add({this, &UiNotchHandler::OnOrientationChange});
        Adjust(engine::Screen::Orientation());
    }
}

void UiNotchHandler::OnDestroy() {
    Orientation::OnOrientationChange.Remove({this, &UiNotchHandler::OnOrientationChange});
}

std::optional<DeviceData> UiNotchHandler::LoadDeviceData() {
    const std::string name = Concat("notch_device_config_", PlatformUtilities::GetCurrentPlatform());
    const auto settings = ResourceManager::LoadFromResources<engine::TextAsset>(name);
    if (!settings) {
        QzDebug::LogException("Failed to load " + name + " from Resources folder.");
        return std::nullopt;
    }
    const std::string& model = engine::Device::Facts().model;
    for (DeviceData& device : ExtensionMethods::FromJson<NotchConfigData>(settings->Text()).devices) {
        // The entry's text must contain the device's model, not the reverse, so one entry can list
        // several models. The first match wins.
        if (device.deviceModel.find(model) != std::string::npos) {
            return std::move(device);
        }
    }
    QzDebug::LogException("Could not find DeviceData for " + model);
    return std::nullopt;
}

}  // namespace QuivaneGames::UI
