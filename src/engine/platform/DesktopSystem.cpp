/*
 * Gathers facts about a POSIX desktop from uname, small text files under /sys and /etc, the
 * environment and the list of network interfaces. Describe joins the first three into the device's
 * facts, with a fallback for what is missing. NetworkReachability copies the system's list into
 * plain entries and leaves the verdict to ReachabilityOf, which touches no system call that lists
 * interfaces and so can be given entries made by hand. No state is kept, so each call reads the
 * system anew.
 */
#include "engine/platform/DesktopSystem.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace engine {
namespace {

// A file that is missing or cannot be read gives an empty text, since getline then leaves the line
// empty; Model takes that for "not known".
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
        // The '=' must follow the key directly, so that asking for VERSION does not match a line
        // that begins with VERSION_ID.
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == '=') {
            std::string value = line.substr(key.size() + 1);
            // At least two characters, or a lone quote would count as both the opening and the
            // closing one.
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
    // Without a product name the processor's architecture has to do, giving for example "x86_64
    // computer".
    if (product.empty()) {
        return std::string(system.machine) + " computer";
    }
    // The vendor goes in front only when the product does not begin with it already: "Maker" and
    // "Book 5" give "Maker Book 5", and so do "Maker" and "Maker Book 5".
    return vendor.empty() || product.starts_with(vendor) ? product : vendor + ' ' + product;
}

/// The locale that number and date texts follow, as the C library would choose it.
std::string Locale() {
    // The order is the precedence: LC_ALL overrides the single category, and LANG is the default.
    // A variable that is set but empty counts as unset.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

/// The address of an entry of getifaddrs as text; empty when it is neither IPv4 nor IPv6.
std::string AddressText(const sockaddr* address) {
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the family tells the address's type.
    const void* bytes = nullptr;
    // An interface may have no address at all, hence the null tests. inet_ntop wants the address
    // inside the structure, not the structure itself.
    if (address != nullptr && address->sa_family == AF_INET) {
        bytes = &reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    } else if (address != nullptr && address->sa_family == AF_INET6) {
        bytes = &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    }
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (bytes == nullptr || inet_ntop(address->sa_family, bytes, text.data(), text.size()) == nullptr) {
        return {};
    }
    return text.data();
}

bool ReachesBeyondItsLink(const DesktopSystem::InterfaceAddress& entry) {
    if (!entry.isUp || entry.isLoopback) {
        return false;
    }
    in_addr ipv4{};
    // inet_pton returns 1 only for text of the family asked for, so an IPv6 address falls through
    // to the test below, and an empty text fails both and counts as not reaching.
    if (inet_pton(AF_INET, entry.address.c_str(), &ipv4) == 1) {
        constexpr std::uint32_t kLinkLocalMask = 0xFFFF0000;
        constexpr std::uint32_t kLinkLocal = 0xA9FE0000;  // 169.254.0.0/16
        return (ntohl(ipv4.s_addr) & kLinkLocalMask) != kLinkLocal;
    }
    in6_addr ipv6{};
    return inet_pton(AF_INET6, entry.address.c_str(), &ipv6) == 1 && !IN6_IS_ADDR_LINKLOCAL(&ipv6);
}

}  // namespace

void DesktopSystem::Describe(DeviceFacts& facts) {
    utsname system{};
    // If uname fails, the model and the operating system stay as the caller had them; the culture
    // is set in either case.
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
    // Tested after the codeset is cut off, so that "C.UTF-8" counts as C too. A locale such as
    // "sr_RS.UTF-8@latin" is by now "sr_RS" and leaves as "sr-RS".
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
    // Frees the list on every way out, also when growing the vector throws. The entries hold
    // copies of the texts, not pointers into the list.
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, freeifaddrs);
    std::vector<InterfaceAddress> interfaces;
    // The system lists one entry for each address, so an interface with several addresses appears
    // several times.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        interfaces.push_back(InterfaceOf(*entry));
    }
    return ReachabilityOf(interfaces);
}

DesktopSystem::InterfaceAddress DesktopSystem::InterfaceOf(const ifaddrs& entry) {
    const unsigned flags = entry.ifa_flags;
    // A std::string must not be made from a null pointer, so a missing name becomes an empty one.
    return {.name = entry.ifa_name != nullptr ? entry.ifa_name : "",
            .isUp = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0,
            .isLoopback = (flags & IFF_LOOPBACK) != 0,
            .address = AddressText(entry.ifa_addr)};
}

Reachability DesktopSystem::ReachabilityOf(std::span<const InterfaceAddress> interfaces) {
    // One suitable entry is enough; an empty list gives NotReachable.
    return std::ranges::any_of(interfaces, ReachesBeyondItsLink) ? Reachability::LocalNetwork
                                                                 : Reachability::NotReachable;
}

}  // namespace engine
