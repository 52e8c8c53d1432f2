#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Device.h"

struct ifaddrs;

namespace engine {

/// What a desktop system tells of itself, for the platforms that run on one.
class DesktopSystem {
public:
    /// One address of a network interface, as the system lists them.
    struct InterfaceAddress {
        std::string name;
        bool isUp = false;  ///< Up and running.
        bool isLoopback = false;
        std::string address;  ///< IPv4 or IPv6, as text; empty for none or another kind.
    };

    /// Fills in the model, the operating system and the culture from the machine and the environment.
    static void Describe(DeviceFacts& facts);

    /// The culture that a POSIX locale names, such as "hi-IN" for hi_IN.UTF-8; empty for C and POSIX.
    static std::string CultureOf(std::string_view locale);

    /// One entry of the system's list. An interface counts as up only while it also runs: one that is up
    /// without a carrier, with its cable out or its radio not joined to a network, carries nothing.
    static InterfaceAddress InterfaceOf(const ifaddrs& entry);

    /// What the system's interfaces tell, by `ReachabilityOf`.
    static Reachability NetworkReachability();

    /// A local network while an interface other than loopback is up with an address that can reach beyond
    /// its own link; nothing is known of any server. A link-local address (169.254/16, fe80::/10) is one
    /// that a system gives itself when nothing else does, so it counts for nothing.
    static Reachability ReachabilityOf(std::span<const InterfaceAddress> interfaces);
};

}  // namespace engine
