#pragma once

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace pack {

using Json = nlohmann::ordered_json;
using Path = std::filesystem::path;

template <typename... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

/// Runs `work`; whatever goes wrong in it is reported as having happened in `place`.
template <typename Work>
auto Within(const std::string& place, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        Fail("{}: {}", place, error.what());
    }
}

std::string ReadFile(const Path& file);
void WriteFile(const Path& file, std::string_view contents);
/// Allows comments, and refuses an object that names a member twice.
Json ReadJson(const Path& file);

/// The files below a folder, sorted, without those whose name or folder starts with '_' or '.'.
std::vector<Path> SourceFiles(const Path& folder);

/// "Board" for "ui/Board.template.json".
std::string AssetName(const Path& file);
/// ".template.json" for "ui/Board.template.json".
std::string Suffix(const Path& file);

}  // namespace pack
