#include "engine/platform/DesktopSystem.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace engine {
namespace {

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

/// The value of one line of /etc/os-release, such as PRETTY_NAME="Debian GNU/Linux 12 (bookworm)".
std::string OsRelease(std::string_view key) {
    std::ifstream file("/etc/os-release");
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == '=') {
            std::string value = line.substr(key.size() + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

std::string Model(const utsname& system) {
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    if (product.empty()) {
        return std::string(system.machine) + " computer";
    }
    return vendor.empty() || product.starts_with(vendor) ? product : vendor + ' ' + product;
}

/// The locale that number and date texts follow, as the C library would choose it.
std::string Locale() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

bool ReachesBeyondItsLink(const ifaddrs& entry) {
    const unsigned flags = entry.ifa_flags;
    if (entry.ifa_addr == nullptr || (flags & IFF_LOOPBACK) != 0 || (flags & IFF_UP) == 0 ||
        (flags & IFF_RUNNING) == 0) {
        return false;
    }
    if (entry.ifa_addr->sa_family == AF_INET) {
        return true;
    }
    if (entry.ifa_addr->sa_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&address);
    }
    return false;
}

}  // namespace

void DesktopSystem::Describe(DeviceFacts& facts) {
    utsname system{};
    if (uname(&system) == 0) {
        facts.model = Model(system);
        const std::string distribution = OsRelease("PRETTY_NAME");
        const std::string kernel = std::string(system.sysname) + ' ' + system.release;
        facts.operatingSystem = distribution.empty() ? kernel : distribution + " / " + kernel;
    }
    const std::string culture = CultureOf(Locale());
    facts.culture = culture.empty() ? "en-US" : culture;
}

std::string DesktopSystem::CultureOf(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return {};
    }
    std::string culture(locale);
    if (const std::size_t underscore = culture.find('_'); underscore != std::string::npos) {
        culture[underscore] = '-';
    }
    return culture;
}

Reachability DesktopSystem::NetworkReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // A system that cannot say is not taken for one without a network.
        return Reachability::LocalNetwork;
    }
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, freeifaddrs);
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (ReachesBeyondItsLink(*entry)) {
            return Reachability::LocalNetwork;
        }
    }
    return Reachability::NotReachable;
}

}  // namespace engine
