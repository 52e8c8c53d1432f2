#pragma once

#include "engine/canvas/Screen.h"
#include "engine/scene/Transform.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {
class JsonRecord;
}

namespace QuivaneGames::UI {

/// How far one UI object moves on one device.
struct DeviceConfig {
    void DescribeJson(JsonRecord& json);

    std::string id;
    engine::Vec2 offset{0};
};

struct DeviceData {
    void DescribeJson(JsonRecord& json);

    /// Matches every device whose model name it contains.
    std::string deviceModel;
    std::vector<DeviceConfig> deviceConfigs;
};

/// The text resource "notch_device_config_<platform>".
struct NotchConfigData {
    void DescribeJson(JsonRecord& json);

    std::vector<DeviceData> devices;
};

/// Shifts its object on the few phones whose safe area does not describe their cut-out well.
class UiNotchHandler : public engine::Component {
public:
    static void Describe(engine::Type<UiNotchHandler>& type);

    /// Whether this device is one of those phones.
    static bool NeedsAdjustment();
    void OnOrientationChange(engine::ScreenOrientation orientation);
    void Adjust(engine::ScreenOrientation orientation);
    std::optional<DeviceConfig> GetConfig() const;
    bool ContainsOrientation(engine::ScreenOrientation orientation) const;
    /// Reads the settings again and adjusts, on any device.
    void Reload();

    std::string _Id;
    std::vector<engine::ScreenOrientation> _OrientationsToHandle{engine::ScreenOrientation::LandscapeLeft};

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    static std::optional<DeviceData> LoadDeviceData();

    static inline std::optional<DeviceData> mDeviceData;

    /// The authored position, counted from the anchors so that it stays right when the screen turns.
    engine::Vec2 mDefaultOffset{0};
};

}  // namespace QuivaneGames::UI
