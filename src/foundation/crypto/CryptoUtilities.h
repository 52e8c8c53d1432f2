#pragma once

#include <string>
#include <string_view>

#include "foundation/Namespaces.h"

namespace QuivaneGames::Cryptography {

/// Signing and scrambling with the keys that the product settings hold for each server environment.
class QVCrypto {
public:
    enum class Environment { Dev, QA, Staging, Live };

    /// The MD5 of uuid + key + ticks + text, as 32 lower-case hexadecimal digits.
    static std::string GetMd5Hash(Environment environment, std::string_view text, std::string_view uuid,
                                  std::string_view ticks);
    /// Its own inverse.
    static std::string EncryptOrDecrypt(Environment environment, std::string_view text);

private:
    static std::string GetSecretKey(Environment environment);
    static std::string GetSalt(Environment environment);
    static std::string GetMD5OfText(std::string_view text);
};

/// What web requests need of cryptography, for the environment of this build.
class CryptoUtilities {
public:
    /// The build's environment as a QVCrypto::Environment value; those without keys of their own are live.
    static int GetCryptoEnv();
    /// Request and reply bodies pass through here when encryption is switched on. They travel unchanged.
    static std::string EncryptOrDecrypt(std::string data) { return data; }
    /// The digest by which the server recognises a request as ours.
    static std::string GetMd5Hash(std::string_view uuid, std::string_view ticks, std::string_view text);
};

}  // namespace QuivaneGames::Cryptography
