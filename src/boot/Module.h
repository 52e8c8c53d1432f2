#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/device/RemoteSettingsSource.h"
#include "engine/platform/Application.h"

namespace QuivaneGames {

struct ModuleOptions {
    /// Where preferences, logs and cached content are kept.
    std::filesystem::path dataFolder;
    /// The packed content; by default "content" beside the program.
    std::filesystem::path contentFolder;
    /// Preferences to set before anything reads them.
    std::map<std::string, int> preferences;
    /// The base address of the log-upload service, in place of the one in the product settings.
    std::string logUploadUrl;
    /// The address of the remote settings, in place of the one in the product settings.
    std::string remoteSettingsUrl;
    /// Hears each message to the host, as JSON text. Where the host is Java, leave it empty: the
    /// messages then go to the host's plug-in class.
    std::function<void(const std::string& json)> onMessage;
};

/// All that a host needs of the game. One runs at a time, and a host may drop it and make another. Everything
/// but sending belongs to the thread that made it.
///
///     engine::SdlPlatform window;
///     Module module(window, {.dataFolder = folder, .onMessage = hear});
///     while (module.RunFrame()) {}
///
/// Once it says "MinigameReady", send it "Init" and then "GameStart".
class Module {
public:
    /// Opens the start-up scene; loading goes on in the frames that follow. Throws
    /// std::runtime_error when the content cannot be read.
    Module(engine::Platform& platform, ModuleOptions options);
    /// Stops the game: closes its connections and saves the preferences.
    ~Module();

    /// Waits until the next frame is due and runs it. False once the module has been stopped, which
    /// closing its window does too.
    bool RunFrame() { return mApplication.RunFrame(); }
    /// The same without the wait, for a host that keeps the pace itself.
    bool RunFrameNow() { return mApplication.RunFrameNow(); }

    /// Hands the module one host message, `{"type": ..., "data": ...}`, at the start of the next frame.
    void SendMessage(std::string json);
    /// Calls a method of a scene object by name, at the start of the next frame. The host's checkout
    /// answers this way. A call made while no module runs, or one that its module did not live to hear, is
    /// dropped.
    static void SendToObject(std::string object, std::string method, std::string text);

    /// In the background no frames run and the sound device is released.
    void Pause();
    void Resume();
    void Stop();

    const engine::FrameStatistics& Statistics() const { return mApplication.Statistics(); }

private:
    engine::Platform& mPlatform;
    engine::Application mApplication;
    std::unique_ptr<engine::RemoteSettingsSource> mRemoteSettings;
    std::uint64_t mNumber;
};

}  // namespace QuivaneGames
