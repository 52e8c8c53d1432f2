#pragma once

#include <filesystem>

namespace pack {

/// Packs the sources in the current folder. `output` is replaced only when everything went well; `cache`
/// keeps drawn pictures and made sounds between runs. Throws with the file and the place of the first
/// mistake.
void Pack(const std::filesystem::path& output, const std::filesystem::path& cache);

}  // namespace pack
