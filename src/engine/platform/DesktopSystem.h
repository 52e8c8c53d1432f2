#pragma once

#include <string>
#include <string_view>

#include "engine/device/Device.h"

namespace engine {

/// What a desktop system tells of itself, for the platforms that run on one.
class DesktopSystem {
public:
    /// Fills in the model, the operating system and the culture from the machine and the environment.
    static void Describe(DeviceFacts& facts);

    /// The culture that a POSIX locale names, such as "hi-IN" for hi_IN.UTF-8; empty for C and POSIX.
    static std::string CultureOf(std::string_view locale);

    /// A local network while an interface other than loopback is up with an address that can reach beyond
    /// its own link; nothing is known of any server.
    static Reachability NetworkReachability();
};

}  // namespace engine
