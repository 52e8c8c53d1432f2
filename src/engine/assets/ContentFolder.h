#pragma once

#include <filesystem>

/// The read-only folder of the content shipped with the application: the built-in resources, and the bundles
/// in its sub-folder "Data".
namespace engine::ContentFolder {

/// The folder that the platform names, or else "content" beside the program.
std::filesystem::path Path();

/// Chooses the folder, before anything is loaded. A relative path starts beside the program.
void Use(const std::filesystem::path& folder);

}  // namespace engine::ContentFolder
