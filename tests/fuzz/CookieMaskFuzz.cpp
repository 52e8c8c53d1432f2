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
        const std::string entry = engine::Log::Prepare("sent " + cookie);
        fuzz::Require(entry.find(cookie) == std::string::npos, "a cookie seen is concealed");
    }
    bounds.Check("masking");
}
