#pragma once

#include <string>
#include <vector>

#include "match/MatchTest.h"

namespace fuzz {

/// The real module at a table of four in play, with the stand-in server behind it, as the match tests have
/// it: made on first use and kept for the whole run, since a start takes far longer than a message.
class LiveTable : public test::MatchTest {
public:
    static LiveTable& Get();

    /// The secret in the session cookie that the host gave it, which no seed holds. The module keeps
    /// concealing the few cookies given last, so a text that gives it one is followed by the session's again.
    static constexpr const char* kSessionToken = "f3a9c2e871d4b6";

    /// Sends the module a text as the host does, and runs for a while.
    void FromHost(const std::string& text);
    /// Sends the module a text on its connection, as the server does.
    void FromServer(const std::string& text);

    /// Runs until the text has been shown or has ended the table; false when neither comes in time.
    [[nodiscard]] bool Settle();
    /// Whether the table is still in play, as the host started it.
    bool IsLive() const;
    /// Gives the module the session's "Init" again, as a host does when its user signs in once more.
    void SignInAgain();
    /// Brings the table back after a text that rightly ended it, as the host would.
    void Restart();
    /// Has the server send its full state, and says whether the screen then shows it.
    bool ShowsTheServersState();

    /// Whether the log or any message to the host since the last call contains `text`.
    bool Revealed(const std::string& text) const;
    /// The problems that the log shows of a fault in the module, rather than in the text.
    bool HasFaulted() const;
    void Forget();

private:
    LiveTable();
    void TestBody() override {}

    int mPlaced = 0;
};

}  // namespace fuzz
