/*
 * Computes a message digest once, in the constructor, and keeps its raw bytes, from which each
 * output method writes its own form.
 */
#include "foundation/crypto/Digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include "engine/core/Files.h"
#include "foundation/Errors.h"
#include "foundation/crypto/Base64.h"

namespace QuivaneGames::Cryptography {
namespace {

const EVP_MD* MethodOf(Digest::Algorithm algorithm) {
    switch (algorithm) {
        case Digest::Algorithm::Md5:
            return EVP_md5();
        case Digest::Algorithm::Sha1:
            return EVP_sha1();
        default:
            return EVP_sha256();
    }
}

}  // namespace

// The buffer starts at the library's largest digest size and is then cut to the real one, such as
// 16 bytes for MD5 or 32 for SHA-256.
Digest::Digest(Algorithm algorithm, std::span<const std::uint8_t> data) : mBytes(EVP_MAX_MD_SIZE) {
    unsigned size = 0;
    if (EVP_Digest(data.data(), data.size(), mBytes.data(), &size, MethodOf(algorithm), nullptr) != 1) {
        throw CryptographicError("The digest could not be computed.");
    }
    mBytes.resize(size);
}

Digest::Digest(Algorithm algorithm, std::string_view text) : Digest(algorithm, engine::ToBytes(text)) {}

std::string Digest::LowerHex() const {
    // Two digits with a leading zero keep the length fixed: byte 10 becomes "0a".
    return fmt::format("{:02x}", fmt::join(mBytes, ""));
}

std::string Digest::UpperHex() const {
    return fmt::format("{:02X}", fmt::join(mBytes, ""));
}

std::string Digest::ToBase64() const {
    return Base64::Encode(mBytes);
}

}  // namespace QuivaneGames::Cryptography
