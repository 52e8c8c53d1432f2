#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::WebServices {

/// What all kinds of web request have in common.
class WebService {
public:
    /// The signing time: the server clock, in seconds.
    static double pTicks();
    static std::string pSecret();
    /// The entries that identify this device.
    static engine::StringMap AddCommon();
    /// The text as it travels, and back: changed only while `WebRequestV2::pUseEncryption` is on.
    static std::string Cipher(std::string text);
};

}  // namespace QuivaneGames::WebServices
