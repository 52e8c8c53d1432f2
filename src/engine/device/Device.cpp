#include "engine/device/Device.h"

#include <malloc.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kInstallationIdFile = "device-id";
constexpr std::size_t kInstallationIdBytes = 16;

std::atomic<Reachability> gReachability{Reachability::LocalNetwork};
std::atomic<std::optional<Reachability>> gReachabilityOverride;

bool IsInstallationId(std::string_view text) {
    return text.size() == 2 * kInstallationIdBytes &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewInstallationId() {
    std::array<std::uint8_t, kInstallationIdBytes> bytes{};
    for (std::size_t filled = 0; filled < bytes.size();) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "No secure random numbers");
        }
        filled += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    std::string id;
    for (const std::uint8_t byte : bytes) {
        id += fmt::format("{:02x}", byte);
    }
    return id;
}

}  // namespace

DeviceFacts& Device::Facts() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static DeviceFacts& facts = *new DeviceFacts;
    return facts;
}

DeviceActions& Device::Actions() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static DeviceActions& actions = *new DeviceActions;
    return actions;
}

Reachability Device::GetReachability() {
    return gReachabilityOverride.load().value_or(gReachability);
}

void Device::SetReachability(Reachability reachability) {
    gReachability = reachability;
}

void Device::OverrideReachability(std::optional<Reachability> reachability) {
    gReachabilityOverride = reachability;
}

void Device::OpenUrl(const std::string& url) {
    if (Actions().openUrl) {
        Actions().openUrl(url);
    }
}

void Device::Vibrate() {
    if (Actions().vibrate) {
        Actions().vibrate();
    }
}

HeapUsage Device::GetHeapUsage() {
    const auto heap = mallinfo2();
    return {static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
            static_cast<std::int64_t>(heap.arena + heap.hblkhd)};
}

std::string Device::InstallationId(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return NewInstallationId();
    }
    const std::filesystem::path file = folder / kInstallationIdFile;
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        try {
            std::string kept = Files::ReadText(file);
            if (kept.ends_with('\n')) {
                kept.pop_back();
            }
            if (IsInstallationId(kept)) {
                return kept;
            }
            Log::Error("The device identifier in " + file.string() + " is damaged; making a new one");
        } catch (const FileError& error) {
            Log::Error(std::string("Making a new device identifier: ") + error.what());
        }
    }
    std::string id = NewInstallationId();
    try {
        Files::Write(file, id + '\n');
    } catch (const FileError& error) {
        Log::Error(std::string("The device identifier lasts for this run only: ") + error.what());
    }
    return id;
}

void Device::ForceCrash(CrashKind kind) {
    switch (kind) {
        case CrashKind::AccessViolation:
            std::raise(SIGSEGV);
            break;
        case CrashKind::FatalError:
            std::raise(SIGTRAP);
            break;
        case CrashKind::PureVirtualFunction:
            std::terminate();  // What the runtime does on such a call.
        case CrashKind::Abort:
            break;
    }
    std::abort();
}

}  // namespace engine
