#pragma once

#include <string>
#include <string_view>

#include "foundation/Namespaces.h"

namespace QuivaneGames::Cryptography {

/// Hides a text from a casual look by combining it with a repeating key. It is no protection against more.
class Scrambler {
public:
    explicit Scrambler(std::string key) : mKey(std::move(key)) {}

    /// Its own inverse. Raises CryptographicError for a text that is not empty unless the key is ASCII
    /// and not empty.
    std::string EncryptOrDecrypt(std::string_view text) const;
    std::string EncryptAndEncode(std::string_view text) const;
    /// Double quotes in the text are ignored.
    std::string DecryptAndDecode(std::string_view text) const;

    /// Between a text and the Base64 of its UTF-8 bytes.
    static std::string Encode(std::string_view text);
    static std::string Decode(std::string_view base64);

private:
    std::string mKey;
};

}  // namespace QuivaneGames::Cryptography
