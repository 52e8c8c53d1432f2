/*
 * Supplies values and a text transform for web requests, reading them from the server clock, the
 * settings and the device.
 */
#include "net/web/WebService.h"

#include "app/ServerTime.h"
#include "foundation/Utilities.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/crypto/CryptoUtilities.h"
#include "net/web/WebRequest.h"
#include "net/web/WebRequestV2.h"

namespace QuivaneGames::WebServices {

double WebService::pTicks() {
    return ServerTime::pCurrentTime();
}

std::string WebService::pSecret() {
    return ProductSettings::pInstance()->_SecretKey;
}

engine::StringMap WebService::AddCommon() {
    return {{WebRequest::mUUIDKey, Utilities::GetUniqueID()}};
}

std::string WebService::Cipher(std::string text) {
    // Text changed while the flag is on must come back through here with it still on; otherwise it
    // is returned unrestored.
    return WebRequestV2::pUseEncryption ? CryptoUtilities::EncryptOrDecrypt(std::move(text)) : text;
}

}  // namespace QuivaneGames::WebServices
