#include "engine/device/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct Store {
    std::filesystem::path file;
    Json values = Json::object();
    bool changed = false;
};

// Never destroyed: whatever ends last at the exit of the process, an application in static storage among
// them, may still save.
Store& TheStore() {
    static Store& store = *new Store;
    return store;
}

template <class T>
T Read(const std::string& key, const T& fallback, bool (Json::*isRightKind)() const) {
    const Json& values = TheStore().values;
    const auto found = values.find(key);
    return found != values.end() && ((*found).*isRightKind)() ? found->get<T>() : fallback;
}

void Write(const std::string& key, Json value) {
    TheStore().values[key] = std::move(value);
    TheStore().changed = true;
}

Json ReadFile(const std::filesystem::path& file) {
    Json values = Json::parse(Files::ReadText(file));
    if (!values.is_object() || std::ranges::any_of(values, &Json::is_structured)) {
        throw FileError("it holds no JSON object of plain values");
    }
    return values;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    TheStore() = Store{file};
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) {
        return;
    }
    try {
        TheStore().values = ReadFile(file);
    } catch (const std::exception& error) {
        Log::Error(
            fmt::format("Cannot read the preferences {}; starting without: {}", file.string(), error.what()));
        std::filesystem::rename(file, file.string() + ".damaged", ignored);
    }
}

bool Preferences::HasKey(const std::string& key) {
    return TheStore().values.contains(key);
}

int Preferences::GetInt(const std::string& key, int fallback) {
    return Read(key, fallback, &Json::is_number_integer);
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    return Read(key, fallback, &Json::is_number_float);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    return Read(key, fallback, &Json::is_string);
}

void Preferences::SetInt(const std::string& key, int value) {
    Write(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Write(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void Preferences::DeleteKey(const std::string& key) {
    TheStore().changed |= TheStore().values.erase(key) > 0;
}

void Preferences::DeleteAll() {
    TheStore().values.clear();
    TheStore().changed = true;
}

void Preferences::Save() {
    Store& store = TheStore();
    if (!store.changed || store.file.empty()) {
        return;
    }
    try {
        Files::Write(store.file, store.values.dump(1, ' ', false, Json::error_handler_t::replace));
        store.changed = false;
    } catch (const FileError& error) {
        Log::Error(fmt::format("Cannot save the preferences: {}", error.what()));
    }
}

}  // namespace engine
