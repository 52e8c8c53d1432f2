#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Files.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::Cryptography {

/// A message digest, to be written out in the form its reader expects.
class Digest {
public:
    enum class Algorithm { Md5, Sha1, Sha256 };

    Digest(Algorithm algorithm, std::span<const std::uint8_t> data);
    Digest(Algorithm algorithm, std::string_view text);

    std::string LowerHex() const;
    std::string UpperHex() const;
    std::string ToBase64() const;

private:
    engine::Bytes mBytes;
};

}  // namespace QuivaneGames::Cryptography
