#include "engine/device/RemoteSettings.h"

namespace engine {
namespace {

std::map<std::string, RemoteSettings::Value>& Values() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static auto& values = *new std::map<std::string, RemoteSettings::Value>;
    return values;
}

template <class T>
T Read(const std::string& key, const T& fallback) {
    const auto found = Values().find(key);
    const T* value = found == Values().end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

}  // namespace

bool RemoteSettings::HasKey(const std::string& key) {
    return Values().contains(key);
}

bool RemoteSettings::GetBool(const std::string& key, bool fallback) {
    return Read(key, fallback);
}

int RemoteSettings::GetInt(const std::string& key, int fallback) {
    return Read(key, fallback);
}

float RemoteSettings::GetFloat(const std::string& key, float fallback) {
    const auto found = Values().find(key);
    if (found != Values().end() && std::holds_alternative<int>(found->second)) {
        return static_cast<float>(std::get<int>(found->second));
    }
    return static_cast<float>(Read<double>(key, fallback));
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& fallback) {
    return Read(key, fallback);
}

void RemoteSettings::Update(std::map<std::string, Value> values) {
    Values() = std::move(values);
    Updated().Invoke();
}

Event<>& RemoteSettings::Updated() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static Event<>& updated = *new Event<>;
    return updated;
}

}  // namespace engine
