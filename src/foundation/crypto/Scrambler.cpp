/*
 * Combines the UTF-16 units of a text with a repeating key by exclusive or, and optionally wraps
 * the result in Base64. Applying the same key twice restores the text.
 */
#include "foundation/crypto/Scrambler.h"

#include <utf8cpp/utf8.h>

#include "engine/core/Files.h"
#include "foundation/Errors.h"
#include "foundation/crypto/Base64.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames::Cryptography {

std::string Scrambler::EncryptOrDecrypt(std::string_view text) const {
    // An ASCII key leaves surrogates surrogates, so the result is a valid text again.
    if (!text.empty() && (mKey.empty() || Strings::ToAscii(mKey) != mKey)) {
        throw CryptographicError("The scrambler needs a key of ASCII characters.");
    }
    const std::string valid = Strings::FromCodePoints(Strings::ToCodePoints(text));
    std::u16string units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    for (std::size_t index = 0; index < units.size(); ++index) {
        // With key character 'K' (0x4B), 'a' (0x61) becomes '*' (0x2A), and a second pass turns it
        // back.
        units[index] ^= static_cast<char16_t>(mKey[index % mKey.size()]);
    }
    std::string result;
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(result));
    return result;
}

std::string Scrambler::EncryptAndEncode(std::string_view text) const {
    return Encode(EncryptOrDecrypt(text));
}

std::string Scrambler::DecryptAndDecode(std::string_view text) const {
    // Quotes must go before decoding, since Base64::Decode rejects them.
    return EncryptOrDecrypt(Decode(Strings::Replace(text, "\"", "")));
}

std::string Scrambler::Encode(std::string_view text) {
    return Base64::Encode(engine::ToBytes(text));
}

std::string Scrambler::Decode(std::string_view base64) {
    return std::string(engine::AsText(Base64::Decode(base64)));
}

}  // namespace QuivaneGames::Cryptography
