#include <gtest/gtest.h>

#include <optional>

#include "boot/Module.h"
#include "engine/core/Files.h"
#include "engine/device/Preferences.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "foundation/json/JsonValue.h"
#include "support/TempFolder.h"

namespace QuivaneGames {
namespace {

/// What a host may keep in static storage: a platform and the module on it.
struct Player {
    explicit Player(const std::filesystem::path& dataFolder)
        : module(platform, {.dataFolder = dataFolder, .onMessage = [this](const std::string& json) {
                                isReady = isReady || json.starts_with(R"({"type":"MinigameReady")");
                            }}) {}

    engine::HeadlessPlatform platform;
    bool isReady = false;
    Module module;
};

// Constant-initialised, so destroyed after every static object that the module makes on its way.
std::optional<Player> gPlayer;

TEST(StaticModule, SavesItsPreferencesWhenTheProcessExits) {
    const test::TempFolder folder;
    EXPECT_EXIT(
        {
            gPlayer.emplace(folder.Path());
            for (int frame = 0; frame < 300 && !gPlayer->isReady; ++frame) {
                gPlayer->module.RunFrame();
            }
            engine::Preferences::SetInt("KeptAcrossRuns", 7);
            std::exit(gPlayer->isReady ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
    JsonValue saved = JsonValue::Parse(engine::Files::ReadText(folder.Path() / "preferences.json"));
    EXPECT_EQ(saved["KeptAcrossRuns"], 7);
}

}  // namespace
}  // namespace QuivaneGames
