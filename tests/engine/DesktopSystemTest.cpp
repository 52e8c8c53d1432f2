#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sched.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/device/Device.h"
#include "engine/platform/DesktopSystem.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "support/EngineTest.h"

/// Present only in a build with the leak checker.
extern "C" [[gnu::weak]] void __lsan_disable();

namespace engine {
namespace {

using Interface = DesktopSystem::InterfaceAddress;

/// Exit codes of a child beside the bits of what failed. A child that has no network of its own exits with
/// `kNoNamespace` plus the error number.
constexpr int kNoTools = 100;
constexpr int kNoVeth = 101;
constexpr int kNoNamespace = 128;

bool WriteFile(const char* path, const std::string& text) {
    std::ofstream file(path);
    return static_cast<bool>(file << text << std::flush);
}

/// Root may make a network namespace at once; anyone else makes a user namespace with it, in which they are
/// root and may set up its links. Gives 0, or the error number of the last try.
int EnterNetworkOfItsOwn() {
    if (unshare(CLONE_NEWNET) == 0) {
        return 0;
    }
    const uid_t user = getuid();
    const gid_t group = getgid();
    const bool entered = unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0 &&
                         WriteFile("/proc/self/setgroups", "deny") &&
                         WriteFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") &&
                         WriteFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
    return entered ? 0 : std::max(errno, 1);
}

/// Runs `body` in a child process and gives its exit code.
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Shell(const char* command) {
    return std::system((std::string(command) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(DesktopSystem, CountsOnlyAnInterfaceThatIsUpWithAnAddressBeyondItsLink) {
    const Interface loopback{.name = "lo", .isUp = true, .isLoopback = true, .address = "127.0.0.1"};
    const Interface wired{.name = "eth0", .isUp = true, .address = "198.51.100.7"};
    const auto wiredWith = [&](std::string address) {
        Interface other = wired;
        other.address = std::move(address);
        return other;
    };
    Interface down = wired;
    down.isUp = false;
    const std::vector<std::tuple<std::vector<Interface>, Reachability, std::string>> cases{
        {{}, Reachability::NotReachable, "none"},
        {{loopback}, Reachability::NotReachable, "loopback"},
        {{loopback, wired}, Reachability::LocalNetwork, "IPv4"},
        {{down}, Reachability::NotReachable, "down"},
        {{wiredWith("")}, Reachability::NotReachable, "no address"},
        {{wiredWith("169.254.12.34")}, Reachability::NotReachable, "IPv4 link-local"},
        {{wiredWith("169.253.12.34")}, Reachability::LocalNetwork, "beside IPv4 link-local"},
        {{wiredWith("fe80::1")}, Reachability::NotReachable, "IPv6 link-local"},
        {{wiredWith("2001:db8::7")}, Reachability::LocalNetwork, "IPv6"},
        {{wiredWith("fe80::1"), wiredWith("169.254.1.1"), wiredWith("10.0.0.2")},
         Reachability::LocalNetwork,
         "one of several"},
    };
    for (const auto& [interfaces, reachability, label] : cases) {
        EXPECT_EQ(DesktopSystem::ReachabilityOf(interfaces), reachability) << label;
    }
}

TEST(DesktopSystem, ReadsAnInterfaceAsUpOnlyWhileItRuns) {
    sockaddr_in ipv4{.sin_family = AF_INET};
    inet_pton(AF_INET, "198.51.100.7", &ipv4.sin_addr);
    std::string name = "wlan0";
    ifaddrs entry{.ifa_name = name.data()};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the system's list holds it so.
    entry.ifa_addr = reinterpret_cast<sockaddr*>(&ipv4);
    const std::vector<std::tuple<unsigned, bool, Reachability, std::string>> cases{
        {IFF_UP | IFF_RUNNING, true, Reachability::LocalNetwork, "up and running"},
        {IFF_UP, false, Reachability::NotReachable, "up without a carrier"},
        {IFF_RUNNING, false, Reachability::NotReachable, "running but turned down"},
        {0, false, Reachability::NotReachable, "down"},
    };
    for (const auto& [flags, isUp, reachability, label] : cases) {
        entry.ifa_flags = flags;
        const Interface read = DesktopSystem::InterfaceOf(entry);
        EXPECT_EQ(read.isUp, isUp) << label;
        EXPECT_EQ(read.name, "wlan0");
        EXPECT_EQ(read.address, "198.51.100.7");
        EXPECT_EQ(DesktopSystem::ReachabilityOf(std::vector{read}), reachability) << label;
    }
}

/// The same decision on the system's own list, in a network where only loopback exists at first.
TEST(DesktopSystem, SeesTheLinksOfANetworkOfItsOwn) {
    const int failures = InChild([] {
        if (const int error = EnterNetworkOfItsOwn(); error != 0) {
            return kNoNamespace + std::min(error, 127);
        }
        const auto reaches = [] {
            return DesktopSystem::NetworkReachability() == Reachability::LocalNetwork;
        };
        // The kernel tells a carrier that came or went a moment later, from a queue of its own.
        const auto settlesAt = [&](bool expected) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (reaches() != expected && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return reaches() == expected;
        };
        int failed = reaches() ? 1 : 0;
        if (!Shell("ip link set lo up")) {
            return kNoTools;
        }
        failed |= reaches() ? 2 : 0;
        if (!Shell("ip link add rura0 type veth peer name rura1")) {
            return kNoVeth;
        }
        if (!Shell(
                "ip link set rura1 up && ip link set rura0 up && ip address add 169.254.7.1/16 dev rura0")) {
            return kNoTools;
        }
        failed |= reaches() ? 4 : 0;  // only addresses of its own link
        if (!Shell("ip address add 198.51.100.1/24 dev rura0")) {
            return kNoTools;
        }
        failed |= settlesAt(true) ? 0 : 8;
        // Up, but with its peer down it has no carrier: nothing gets through.
        if (!Shell("ip link set rura1 down")) {
            return kNoTools;
        }
        failed |= settlesAt(false) ? 0 : 16;
        if (!Shell("ip link set rura1 up && ip link set rura0 down")) {
            return kNoTools;
        }
        failed |= reaches() ? 32 : 0;
        return failed;
    });
    if (failures >= kNoNamespace) {
        GTEST_SKIP() << "This machine gives this user no network namespace: "
                     << (geteuid() == 0 ? "root is denied one" : "it needs root")
                     << ", and an unprivileged user namespace failed with \""
                     << std::strerror(failures - kNoNamespace)
                     << "\" (they may be turned off, as by kernel.apparmor_restrict_unprivileged_userns or "
                        "user.max_user_namespaces). The decision itself is tested without one.";
    }
    if (failures == kNoVeth) {
        GTEST_SKIP() << "This machine's kernel makes no veth pair (`ip link add ... type veth` failed).";
    }
    ASSERT_NE(failures, kNoTools) << "`ip` (iproute2) is missing or failed";
    EXPECT_EQ(failures, 0)
        << "1 nothing, 2 loopback, 4 link-local, 8 an address, 16 no carrier, 32 down again";
}

TEST(DesktopSystem, NamesTheCultureOfALocale) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"hi_IN.UTF-8", "hi-IN"},
        {"en_US", "en-US"},
        {"kn_IN.utf8@kannada", "kn-IN"},
        {"de", "de"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (const auto& [locale, culture] : cases) {
        EXPECT_EQ(DesktopSystem::CultureOf(locale), culture) << locale;
    }
}

/// A window on SDL's driver that needs no display, in a Hindi locale.
TEST(DesktopSystem, TheWindowTellsWhatTheSystemKnowsAndTheHostMayOverrideTheNetwork) {
    // The graphics driver is unloaded with memory still in hand, and so cannot be named in a suppression.
    if (__lsan_disable != nullptr) {
        __lsan_disable();
    }
    const int failures = InChild([] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LC_ALL", "hi_IN.UTF-8", 1);
        SdlPlatform platform({.width = 90, .height = 160});
        utsname system{};
        uname(&system);
        const DeviceFacts& facts = Device::Facts();
        int failed = facts.culture == "hi-IN" ? 0 : 1;
        failed |= facts.operatingSystem.find(system.release) != std::string::npos ? 0 : 2;
        failed |= !facts.model.empty() && facts.model != DeviceFacts().model ? 0 : 4;

        const Reachability seen = DesktopSystem::NetworkReachability();
        failed |= Device::GetReachability() == seen ? 0 : 8;
        const Reachability other =
            seen == Reachability::NotReachable ? Reachability::LocalNetwork : Reachability::NotReachable;
        Device::OverrideReachability(other);
        platform.TakeEvents();
        failed |= Device::GetReachability() == other ? 0 : 16;
        Device::OverrideReachability(std::nullopt);
        platform.TakeEvents();
        failed |= Device::GetReachability() == seen ? 0 : 32;
        return failed;
    });
    EXPECT_EQ(failures, 0)
        << "1 culture, 2 system, 4 model, 8 the system's network, 16 overridden, 32 cleared";
}

}  // namespace
}  // namespace engine
