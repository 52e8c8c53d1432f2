/*
 * Converts between bytes and Base64 with OpenSSL's block functions, adding the strict padding
 * check and the exact output length that the decoder leaves to its caller.
 */
#include "foundation/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Files.h"
#include "foundation/Errors.h"

namespace QuivaneGames::Cryptography {

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Every started group of 3 bytes takes 4 symbols, plus one place for the terminating zero that
    // the library writes. Five bytes need 9 places, and the resize then keeps 8.
    engine::Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(
        static_cast<std::size_t>(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size()))));
    return std::string(engine::AsText(text));
}

engine::Bytes Base64::Decode(std::string_view text) {
    engine::Bytes symbols = engine::ToBytes(text);
    std::erase_if(symbols, [](std::uint8_t symbol) { return std::isspace(symbol) != 0; });

    // The library takes '=' anywhere, and decodes it to zero bytes.
    const auto paddingStart = std::find(symbols.begin(), symbols.end(), '=');
    const auto padding = symbols.end() - paddingStart;
    const bool wellPadded =
        symbols.size() % 4 == 0 && padding <= 2 && std::count(paddingStart, symbols.end(), '=') == padding;

    engine::Bytes bytes(symbols.size());
    const auto size = static_cast<int>(symbols.size());
    if (!wellPadded || (size > 0 && EVP_DecodeBlock(bytes.data(), symbols.data(), size) != size / 4 * 3)) {
        throw FormatError("The text is not Base64.");
    }
    // The library counts padding as decoded zero bytes. "QQ==" reports 3, and taking off its 2
    // padding symbols leaves the 1 real byte.
    bytes.resize(static_cast<std::size_t>(size / 4 * 3 - padding));
    return bytes;
}

}  // namespace QuivaneGames::Cryptography
