#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Files.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::Cryptography {

/// Standard Base64 with padding.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// Ignores white space; raises FormatError for anything else that is not Base64.
    static engine::Bytes Decode(std::string_view text);
};

}  // namespace QuivaneGames::Cryptography
