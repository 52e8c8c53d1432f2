#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JsonValue.h"

namespace fuzz {

/// The value of every member that the module's JSON reader knows as "cookie", in any letter case, also in
/// texts that hold JSON, at any depth: found here without the module's mask, to check it by.
std::vector<QuivaneGames::JsonValue> CookiesIn(std::string_view text);

/// Those of them that are texts long enough to be concealed in the log.
std::vector<std::string> SecretCookiesIn(std::string_view text);

}  // namespace fuzz
