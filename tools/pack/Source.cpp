/*
 * Reads and writes whole files, lists the sources of a folder and splits file names. Reading JSON
 * builds on reading the file and adds a check for repeated members during parsing. Problems with
 * opening, writing or repeated members are thrown through Fail.
 */
#include "Source.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace pack {

std::string ReadFile(const Path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Fail("cannot read {}", file.string());
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    return std::move(contents).str();
}

void WriteFile(const Path& file, std::string_view contents) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // The flush brings write errors to light before the stream is tested.
    if (!(stream << contents << std::flush)) {
        Fail("cannot write {}", file.string());
    }
}

Json ReadJson(const Path& file) {
    // One set of names for each object still open, so a nested object may reuse a name of the
    // object around it.
    std::vector<std::set<std::string>> members;
    const auto refuseRepeats = [&](int, Json::parse_event_t event, const Json& value) {
        if (event == Json::parse_event_t::object_start) {
            members.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            members.pop_back();
        } else if (event == Json::parse_event_t::key &&
                   !members.back().insert(value.get<std::string>()).second) {
            Fail("the member {} appears twice", value.dump());
        }
        return true;
    };
    return Json::parse(ReadFile(file), refuseRepeats, true, true);
}

std::vector<Path> SourceFiles(const Path& folder) {
    std::vector<Path> files;
    if (!is_directory(folder)) {
        return files;
    }
    for (std::filesystem::recursive_directory_iterator entry(folder), end; entry != end; ++entry) {
        const char first = entry->path().filename().string().front();
        if (first == '_' || first == '.') {
            // Keeps the iterator out of such a folder, so nothing below it is listed.
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file()) {
            files.push_back(entry->path());
        }
    }
    // Directories are listed in no fixed order; sorting gives the same order on each run.
    std::ranges::sort(files);
    return files;
}

std::string AssetName(const Path& file) {
    const std::string name = file.filename().string();
    // Cuts at the first dot; without a dot the whole name is kept.
    return name.substr(0, name.find('.'));
}

std::string Suffix(const Path& file) {
    return file.filename().string().substr(AssetName(file).size());
}

}  // namespace pack
