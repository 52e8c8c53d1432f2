// The cookie mask: whatever JSON a text holds, the masked text, read as the module reads it, holds no cookie
// but the mask, and a cookie that it found is concealed in every later log entry.

#include "engine/core/Log.h"
#include "fuzz/Cookies.h"
#include "fuzz/Fuzz.h"
#include "net/host/MaskCookies.h"

RURA_FUZZ_TARGET(input) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text = fuzz::AsText(input);
    const fuzz::Bounds bounds(64 * fuzz::kMegabyte + 64 * static_cast<std::int64_t>(text.size()),
                              std::chrono::seconds(2));

    for (const auto& cookie : fuzz::CookiesIn(QuivaneGames::MaskCookies(text))) {
        fuzz::Require(cookie.IsString() && cookie.AsString() == "***", "no cookie is left unmasked");
    }

    QuivaneGames::ConcealCookies(text);
    for (const std::string& cookie : fuzz::SecretCookiesIn(text)) {
        // Beside other words a mask can spell a cookie that holds one of its stars, as "sent " and "***"
        // spell "sent *"; alone, only a cookie of stars is spelt by one.
        const bool holdsStar = cookie.find('*') != std::string::npos;
        const std::string entry = engine::Log::Prepare(holdsStar ? cookie : "sent " + cookie);
        fuzz::Require(
            entry.find(cookie) == std::string::npos || cookie.find_first_not_of('*') == std::string::npos,
            "a cookie seen is concealed");
    }
    bounds.Check("masking");
}
