// The module in a window with nothing around it. It says when "MinigameReady" has been sent, and stays until
// its input ends.

#include <cstdio>

#include "boot/Module.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) try {
    if (argc != 2 && argc != 3) {
        throw std::runtime_error("usage: rura-bare-host DATA-FOLDER [CONTENT-FOLDER]");
    }
    bool isReady = false;
    const auto hear = [&isReady](const std::string& json) {
        isReady = isReady || json.starts_with(R"({"type":"MinigameReady")");
    };
    engine::Log::SetEcho(false);
    engine::SdlPlatform window;
    QuivaneGames::Module module(
        window, {.dataFolder = argv[1], .contentFolder = argc == 3 ? argv[2] : "", .onMessage = hear});
    while (!isReady) {
        if (!module.RunFrame()) {
            return 1;
        }
    }
    std::puts("ready");
    std::fflush(stdout);
    std::getchar();
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
