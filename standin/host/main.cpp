/*
 * Parses the command line, opens a headless or SDL platform and hands it to the pipe loop or to
 * normal play. A std::exception from any of these steps prints its message to standard error and
 * ends the program with status 1.
 */
#include <cstdlib>
#include <iostream>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "standin/host/PipeHost.h"
#include "standin/host/PlayHost.h"

namespace {

std::unique_ptr<engine::Platform> OpenPlatform(const standin::HostOptions& options) {
    if (options.headless) {
        return std::make_unique<engine::HeadlessPlatform>(options.speed);
    }
    const std::string advice = "; use --headless to run without a window";
    // Left to itself SDL falls back to a window that nobody can see.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        throw std::runtime_error("there is no display" + advice);
    }
    try {
        return std::make_unique<engine::SdlPlatform>(engine::WindowOptions{
            .width = options.windowWidth, .height = options.windowHeight, .speed = options.speed});
    } catch (const std::runtime_error& error) {
        // SDL's own reason comes first and the hint follows, so a failed window also points to the
        // headless mode.
        throw std::runtime_error(error.what() + advice);
    }
}

}  // namespace

// As a function try block it destroys `platform` before the handler prints.
int main(int argc, char** argv) try {
    const auto options = standin::HostOptions::Parse(argc, argv);
    const auto platform = OpenPlatform(options);
    if (options.pipe) {
        standin::RunPipe(*platform, options);
    } else {
        standin::Play(*platform, options);
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << "rura-host: " << error.what() << '\n';
    return 1;
}
