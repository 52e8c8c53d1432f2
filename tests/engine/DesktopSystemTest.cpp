#include <sched.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "engine/device/Device.h"
#include "engine/platform/DesktopSystem.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "support/EngineTest.h"

/// Present only in a build with the leak checker.
extern "C" [[gnu::weak]] void __lsan_disable();

namespace engine {
namespace {

constexpr int kNoNamespace = 100;
constexpr int kNoTools = 101;

bool WriteFile(const char* path, const std::string& text) {
    std::ofstream file(path);
    return static_cast<bool>(file << text << std::flush);
}

/// Root may make a network namespace at once; anyone else makes a user namespace with it, in which they are
/// root and may set up its links.
bool EnterNetworkOfItsOwn() {
    if (unshare(CLONE_NEWNET) == 0) {
        return true;
    }
    const uid_t user = getuid();
    const gid_t group = getgid();
    return unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0 && WriteFile("/proc/self/setgroups", "deny") &&
           WriteFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") &&
           WriteFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
}

/// Runs `body` in a child process with a network of its own, where only loopback exists and it is down, and
/// gives its exit code.
int InNetworkOfItsOwn(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(EnterNetworkOfItsOwn() ? body() : kNoNamespace);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Shell(const char* command) {
    return std::system((std::string(command) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(DesktopSystem, SeesANetworkOnlyWhileAnInterfaceBesidesLoopbackIsUpWithAnAddress) {
    const int failures = InNetworkOfItsOwn([] {
        const auto reaches = [] {
            return DesktopSystem::NetworkReachability() == Reachability::LocalNetwork;
        };
        int failed = reaches() ? 1 : 0;
        if (!Shell("ip link set lo up")) {
            return kNoTools;
        }
        failed |= reaches() ? 2 : 0;
        if (!Shell("ip link add rura0 type veth peer name rura1 && ip link set rura1 up && ip link set rura0 "
                   "up")) {
            return kNoTools;
        }
        failed |= reaches() ? 4 : 0;  // only an address of its own link
        if (!Shell("ip address add 198.51.100.1/24 dev rura0")) {
            return kNoTools;
        }
        failed |= reaches() ? 0 : 8;
        if (!Shell("ip link set rura0 down")) {
            return kNoTools;
        }
        failed |= reaches() ? 16 : 0;
        return failed;
    });
    ASSERT_NE(failures, kNoNamespace) << "Neither a network namespace nor a user namespace could be made";
    ASSERT_NE(failures, kNoTools) << "`ip` (iproute2) is missing or failed";
    EXPECT_EQ(failures, 0) << "1 nothing, 2 loopback, 4 no address, 8 an address, 16 down again";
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

/// A window on SDL's driver that needs no display, in a network of its own and a Hindi locale.
TEST(DesktopSystem, TheWindowTellsWhatTheSystemKnowsAndTheHostMayOverrideTheNetwork) {
    // The graphics driver is unloaded with memory still in hand, and so cannot be named in a suppression.
    if (__lsan_disable != nullptr) {
        __lsan_disable();
    }
    const int failures = InNetworkOfItsOwn([] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LC_ALL", "hi_IN.UTF-8", 1);
        SdlPlatform platform({.width = 90, .height = 160});
        utsname system{};
        uname(&system);
        const DeviceFacts& facts = Device::Facts();
        int failed = facts.culture == "hi-IN" ? 0 : 1;
        failed |= facts.operatingSystem.find(system.release) != std::string::npos ? 0 : 2;
        failed |= !facts.model.empty() && facts.model != DeviceFacts().model ? 0 : 4;

        failed |= Device::GetReachability() == Reachability::NotReachable ? 0 : 8;
        Device::OverrideReachability(Reachability::LocalNetwork);
        platform.TakeEvents();
        failed |= Device::GetReachability() == Reachability::LocalNetwork ? 0 : 16;
        Device::OverrideReachability(std::nullopt);
        platform.TakeEvents();
        failed |= Device::GetReachability() == Reachability::NotReachable ? 0 : 32;
        return failed;
    });
    ASSERT_NE(failures, kNoNamespace) << "Neither a network namespace nor a user namespace could be made";
    EXPECT_EQ(failures, 0) << "1 culture, 2 system, 4 model, 8 no network, 16 overridden, 32 cleared";
}

}  // namespace
}  // namespace engine
