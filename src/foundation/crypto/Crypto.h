#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/Files.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::Cryptography {

/// AES in CBC mode with zero padding, which decryption leaves in place. The key has 16, 24 or 32 bytes and
/// the vector 16; anything else, or a cipher text of broken blocks, raises CryptographicError.
class AesCryptography {
public:
    using ByteView = std::span<const std::uint8_t>;

    static engine::Bytes Encrypt(ByteView data, ByteView key, ByteView iv);
    static engine::Bytes Decrypt(ByteView data, ByteView key, ByteView iv);
};

/// The cipher of image files that are stored encrypted, with the key and vector of the product settings.
class Crypto {
public:
    static engine::Bytes Encrypt(std::span<const std::uint8_t> data);
    static engine::Bytes Decrypt(std::span<const std::uint8_t> data);

    /// When set, its text of 16 characters replaces the configured vector.
    static inline std::function<std::string()> IVFunc;

private:
    static engine::Bytes AesKey();
    static engine::Bytes AesIV();
};

}  // namespace QuivaneGames::Cryptography
