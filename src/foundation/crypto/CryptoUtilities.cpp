/*
 * Signs and scrambles text with a key chosen by server environment. CryptoUtilities maps the
 * build's environment to a QVCrypto one, QVCrypto takes the matching text from the product
 * settings, and Digest or Scrambler does the work.
 */
#include "foundation/crypto/CryptoUtilities.h"

#include <cstdio>

#include "foundation/config/ProductSettings.h"
#include "foundation/crypto/Digest.h"
#include "foundation/crypto/Scrambler.h"
#include "foundation/text/Format.h"

namespace QuivaneGames::Cryptography {
namespace {

// The switch covers every named value. Only a number cast to the enum from outside that range gets
// past it, which prints a message and yields an empty text.
std::string ValueFor(QVCrypto::Environment environment, const EnvironmentKeys& keys) {
    switch (environment) {
        case QVCrypto::Environment::Dev:
            return keys._Dev;
        case QVCrypto::Environment::QA:
            return keys._QA;
        case QVCrypto::Environment::Staging:
            return keys._Staging;
        case QVCrypto::Environment::Live:
            return keys._Live;
    }
    std::fputs(Format("Invalid environment passed : {0}\n", static_cast<int>(environment)).c_str(), stderr);
    return {};
}

}  // namespace

std::string QVCrypto::GetMd5Hash(Environment environment, std::string_view text, std::string_view uuid,
                                 std::string_view ticks) {
    // The order is part of the signature: the server must join the same four pieces in the same
    // way to get an equal digest.
    return GetMD5OfText(Concat(uuid, GetSecretKey(environment), ticks, text));
}

std::string QVCrypto::EncryptOrDecrypt(Environment environment, std::string_view text) {
    return Scrambler(GetSalt(environment)).EncryptOrDecrypt(text);
}

std::string QVCrypto::GetSecretKey(Environment environment) {
    return ValueFor(environment, ProductSettings::Keys()._SigningKeys);
}

std::string QVCrypto::GetSalt(Environment environment) {
    return ValueFor(environment, ProductSettings::Keys()._ScramblerSalts);
}

std::string QVCrypto::GetMD5OfText(std::string_view text) {
    return Digest(Digest::Algorithm::Md5, text).LowerHex();
}

int CryptoUtilities::GetCryptoEnv() {
    const auto environment = static_cast<int>(PlatformUtilities::GetEnvironment());
    const auto live = static_cast<int>(QVCrypto::Environment::Live);
    // Dev, qa and stage have the numbers 0 to 2 in both enums and pass unchanged, so the two
    // orders must stay aligned. Demo (5) and None (-1) both become live (3).
    return environment >= 0 && environment < live ? environment : live;
}

std::string CryptoUtilities::GetMd5Hash(std::string_view uuid, std::string_view ticks,
                                        std::string_view text) {
    return QVCrypto::GetMd5Hash(static_cast<QVCrypto::Environment>(GetCryptoEnv()), text, uuid, ticks);
}

}  // namespace QuivaneGames::Cryptography
