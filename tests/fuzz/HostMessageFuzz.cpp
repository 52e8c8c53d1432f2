// The host's messages to a table in play: whatever the host sends, no cookie in it reaches the log or goes
// back to the host, and the module goes on.

#include "fuzz/Cookies.h"
#include "fuzz/Fuzz.h"
#include "fuzz/LiveTable.h"

RURA_FUZZ_TARGET(input) {
    fuzz::LiveTable& table = fuzz::LiveTable::Get();
    const std::string text(fuzz::AsText(input));
    const fuzz::Bounds bounds(64 * fuzz::kMegabyte, std::chrono::seconds(60));

    table.FromHost(text);
    const std::vector<std::string> cookies = fuzz::SecretCookiesIn(text);
    for (const std::string& cookie : cookies) {
        fuzz::Require(!table.Revealed(cookie), "no cookie that the host sent is logged or sent back");
    }
    fuzz::Require(!table.Revealed(fuzz::LiveTable::kSessionToken),
                  "the session's cookie is never logged or sent back");
    fuzz::Require(!table.HasFaulted(), "the module calls nothing that has gone");
    if (!table.IsLive()) {
        table.Restart();
    } else if (!cookies.empty()) {
        table.SignInAgain();
    }
    table.Forget();
    bounds.Check("a host's message");
}
