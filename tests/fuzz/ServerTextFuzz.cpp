// The game server's texts to a table in play: whatever the server sends, the table is shown within its
// time or rightly ends, a full state then puts it right, and the session's cookie never reaches the log.

#include "fuzz/Fuzz.h"
#include "fuzz/LiveTable.h"

RURA_FUZZ_TARGET(input) {
    fuzz::LiveTable& table = fuzz::LiveTable::Get();
    const fuzz::Bounds bounds(64 * fuzz::kMegabyte, std::chrono::seconds(60));

    table.FromServer(std::string(fuzz::AsText(input)));
    fuzz::Require(table.Settle(), "the table shows the text, or ends, in time");
    fuzz::Require(!table.Revealed(fuzz::LiveTable::kSessionToken),
                  "the session's cookie is never logged or sent to the host");
    fuzz::Require(!table.HasFaulted(), "the module calls nothing that has gone");
    if (table.IsLive()) {
        fuzz::Require(table.ShowsTheServersState(), "a full state puts the table right");
    } else {
        table.Restart();
    }
    table.Forget();
    bounds.Check("a server's text");
}
