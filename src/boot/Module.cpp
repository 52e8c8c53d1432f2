#include "boot/Module.h"

#include <atomic>

#include "boot/BootTypes.h"
#include "boot/Wiring.h"
#include "engine/assets/ContentFolder.h"
#include "engine/assets/Scenes.h"
#include "engine/device/DesktopJava.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Runtime.h"
#include "foundation/config/PlatformUtilities.h"
#include "foundation/config/ProductSettings.h"
#include "net/host/QuelixMessageManager.h"

namespace QuivaneGames {
namespace {

/// Numbers the modules of the process. A host's call belongs to the one running when it was made: a call
/// that its module did not live to hear must not act in the next one, which may be another player's.
std::atomic<std::uint64_t> gModulesMade = 0;
std::atomic<std::uint64_t> gRunning = 0;  ///< None while 0.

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
    : mPlatform(platform), mApplication(platform, options.dataFolder), mNumber(++gModulesMade) {
    gRunning = mNumber;
    PlatformUtilities::ForgetPaths();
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

Module::~Module() {
    std::uint64_t running = mNumber;
    gRunning.compare_exchange_strong(running, 0);
}

void Module::SendMessage(std::string json) {
    SendToObject(QuelixMessageManager::kObjectName, "onMessage", std::move(json));
}

void Module::SendToObject(std::string object, std::string method, std::string text) {
    engine::Runtime::Post([object = std::move(object), method = std::move(method), text = std::move(text),
                           sentTo = gRunning.load()] {
        if (sentTo == 0 || sentTo != gRunning) {
            engine::Log::Warning("A call from the host was dropped: the game it was sent to has stopped");
        } else if (const auto target = engine::Scene::Find(object)) {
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
