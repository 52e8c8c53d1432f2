/*
 * Keeps the chosen folder in the shared device facts, where an empty entry stands for the default.
 */
#include "engine/assets/ContentFolder.h"

#include "engine/device/Device.h"

#include <SDL_filesystem.h>

#include <memory>

namespace engine::ContentFolder {
namespace {

std::filesystem::path BesideProgram(const std::filesystem::path& folder) {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    // Without a base path the folder stays relative to the working directory; an absolute folder
    // replaces the base.
    return base ? base.get() / folder : folder;
}

}  // namespace

std::filesystem::path Path() {
    const std::string& chosen = Device::Facts().contentFolder;
    return chosen.empty() ? BesideProgram("content") : std::filesystem::path(chosen);
}

void Use(const std::filesystem::path& folder) {
    Device::Facts().contentFolder = BesideProgram(folder).string();
}

}  // namespace engine::ContentFolder
