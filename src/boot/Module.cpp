#include "boot/Module.h"

#include "boot/BootTypes.h"
#include "boot/Wiring.h"
#include "engine/assets/ContentFolder.h"
#include "engine/assets/Scenes.h"
#include "engine/device/DesktopJava.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Runtime.h"
#include "foundation/config/ProductSettings.h"
#include "net/host/QuelixMessageManager.h"

namespace QuivaneGames {
namespace {

/// Plays the host's plug-in class for a host that is not Java.
void StandInForPlugin(std::function<void(const std::string&)> onMessage) {
    engine::DesktopJava::Class(QuelixMessageManager::kPluginClass)
        .Returns("onQuelixSceneLoaded", {})
        .Method("onQuelixMessage",
                [onMessage = std::move(onMessage)](const engine::JavaArguments& arguments) {
                    onMessage(std::get<std::string>(arguments.at(0)));
                });
}

}  // namespace

Module::Module(engine::Platform& platform, ModuleOptions options)
    : mPlatform(platform), mApplication(platform, options.dataFolder) {
    if (!options.contentFolder.empty()) {
        engine::ContentFolder::Use(options.contentFolder);
    }
    for (const auto& [key, value] : options.preferences) {
        engine::Preferences::SetInt(key, value);
    }
    if (options.onMessage) {
        StandInForPlugin(std::move(options.onMessage));
    }
    RegisterBootTypes();
    WireLayers();
    const auto settings = ProductSettings::pInstance();
    if (settings && !options.logUploadUrl.empty()) {
        settings->_LogUploadURL = options.logUploadUrl;
    }
    if (settings && !options.remoteSettingsUrl.empty()) {
        settings->_RemoteSettingsURL = options.remoteSettingsUrl;
    }
    // Before the first scene, so that it wakes with the last answer kept.
    mRemoteSettings = std::make_unique<engine::RemoteSettingsSource>(
        settings ? settings->_RemoteSettingsURL : options.remoteSettingsUrl,
        options.dataFolder.empty() ? std::filesystem::path() : options.dataFolder / "remote-settings.json");
    if (!engine::Scenes::Open("Startup")) {
        throw std::runtime_error("The content in " + engine::ContentFolder::Path().string() +
                                 " cannot be used");
    }
}

Module::~Module() = default;

void Module::SendMessage(std::string json) {
    SendToObject(QuelixMessageManager::kObjectName, "onMessage", std::move(json));
}

void Module::SendToObject(std::string object, std::string method, std::string text) {
    engine::Runtime::Post([object = std::move(object), method = std::move(method), text = std::move(text)] {
        if (const auto target = engine::Scene::Find(object)) {
            target->Send(method, text);
        } else {
            engine::Log::Error("A call from the host was dropped: " + object + " is not in the scene");
        }
    });
}

void Module::Pause() {
    mPlatform.Post(engine::SystemEvent::EnterBackground);
}

void Module::Resume() {
    mPlatform.Post(engine::SystemEvent::EnterForeground);
}

void Module::Stop() {
    engine::Application::Quit();
}

}  // namespace QuivaneGames
