/*
 * Encrypts and decrypts whole AES blocks in CBC mode through OpenSSL. Both directions of
 * AesCryptography end in Transform, which checks sizes and runs the cipher; encryption first fills
 * the data up with zeros. Crypto adds the configured key and vector, fetching them anew for each
 * call.
 */
#include "foundation/crypto/Crypto.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Files.h"
#include "foundation/Errors.h"
#include "foundation/config/ProductSettings.h"

namespace QuivaneGames::Cryptography {
namespace {

using ByteView = AesCryptography::ByteView;

constexpr std::size_t kBlockSize = 16;

// The numbers are those that EVP_CipherInit_ex expects for its direction argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

// The key length alone selects the AES variant. The exception may leave Transform in the middle of
// its condition, where the smart pointer still frees the context.
const EVP_CIPHER* CipherFor(ByteView key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw CryptographicError("The key does not have a valid size for AES.");
    }
}

engine::Bytes Transform(ByteView blocks, ByteView key, ByteView iv, Direction direction) {
    if (iv.size() != kBlockSize) {
        throw CryptographicError("The initialisation vector does not match the block size.");
    }
    if (blocks.size() % kBlockSize != 0) {
        throw CryptographicError("The input is not a whole number of blocks.");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // One spare block is allowed for the output, and the resize below cuts the result to what was
    // written.
    engine::Bytes result(blocks.size() + kBlockSize);
    int written = 0;
    const bool done = context != nullptr &&
                      EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, key.data(), iv.data(),
                                        static_cast<int>(direction)) == 1 &&
                      EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
                      EVP_CipherUpdate(context.get(), result.data(), &written, blocks.data(),
                                       static_cast<int>(blocks.size())) == 1;
    if (!done) {
        throw CryptographicError("The cipher failed.");
    }
    result.resize(static_cast<std::size_t>(written));
    return result;
}

}  // namespace

engine::Bytes AesCryptography::Encrypt(ByteView data, ByteView key, ByteView iv) {
    engine::Bytes padded(data.begin(), data.end());
    // Rounds up to a whole block: 20 bytes become 32, while 16 stay 16 and 0 stay 0. The original
    // length is not recorded, so a caller that needs it must keep it.
    padded.resize((data.size() + kBlockSize - 1) / kBlockSize * kBlockSize);
    return Transform(padded, key, iv, Direction::Encrypt);
}

engine::Bytes AesCryptography::Decrypt(ByteView data, ByteView key, ByteView iv) {
    return Transform(data, key, iv, Direction::Decrypt);
}

engine::Bytes Crypto::Encrypt(ByteView data) {
    return AesCryptography::Encrypt(data, AesKey(), AesIV());
}

engine::Bytes Crypto::Decrypt(ByteView data) {
    return AesCryptography::Decrypt(data, AesKey(), AesIV());
}

engine::Bytes Crypto::AesKey() {
    return engine::ToBytes(ProductSettings::Keys()._AesKey);
}

engine::Bytes Crypto::AesIV() {
    // The function is asked on each encryption and each decryption, so it must give the same text
    // for both sides of one piece of data.
    return engine::ToBytes(IVFunc ? IVFunc() : ProductSettings::Keys()._AesIV);
}

}  // namespace QuivaneGames::Cryptography
