#include "engine/device/Device.h"

#include <malloc.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>

namespace engine {
namespace {

std::atomic<Reachability> gReachability{Reachability::LocalNetwork};

}  // namespace

DeviceFacts& Device::Facts() {
    static DeviceFacts facts;
    return facts;
}

DeviceActions& Device::Actions() {
    static DeviceActions actions;
    return actions;
}

Reachability Device::GetReachability() {
    return gReachability;
}

void Device::SetReachability(Reachability reachability) {
    gReachability = reachability;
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
