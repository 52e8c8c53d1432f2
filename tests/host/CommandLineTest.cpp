/*
 * Starts the host and server programs with one bad command line after another, and checks that
 * each gives no line of output, exits with a positive status and explains itself in its errors.
 */
#include <gmock/gmock.h>

#include "host/Program.h"

namespace test {
namespace {

using testing::HasSubstr;

TEST(CommandLine, AMistakeIsNamedOnStandardErrorAndFailsTheProgram) {
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        std::string message;
    };
    // The message is a part of the errors that must appear, not always the option given: "pink"
    // must bring up Yellow, a colour that would do, and a server without a user must bring up
    // "--user".
    const Case cases[] = {
        {"rura-host", {"--bogus"}, "--bogus"},
        {"rura-host", {"--players", "5"}, "--players"},
        {"rura-host", {"--colour", "pink"}, "Yellow"},
        {"rura-host", {"--speed", "0"}, "--speed"},
        {"rura-host", {"--pref", "IsAutoDice=yes"}, "KEY=INTEGER"},
        {"rura-host", {"--window", "1080"}, "WIDTHxHEIGHT"},
        {"rura-host", {"--window", "0x960"}, "WIDTHxHEIGHT"},
        {"rura-host", {"--window", "540x960x2"}, "WIDTHxHEIGHT"},
        {"rura-host", {"--server", "ws://127.0.0.1:1/"}, "--user"},
        {"rura-host", {"--headless", "--server", "127.0.0.1", "--user", "1"}, "ws://"},
        {"rura-host", {"--headless", "--server", "ws://127.0.0.1:1/", "--user", "1"}, "cannot reach"},
        {"rura-host", {}, "--headless"},
        {"rura-server", {"--match-time", "0"}, "--match-time"},
        {"rura-server", {"--address", "nowhere"}, "rura-server: "},
    };
    for (const Case& mistake : cases) {
        SCOPED_TRACE(mistake.program + testing::PrintToString(mistake.arguments));
        Program program(mistake.program, mistake.arguments);
        // Comes back empty once the output has ended, so a program that printed anything fails
        // here.
        EXPECT_EQ(program.ReadLine(), std::nullopt);
        EXPECT_GT(program.Finish(), 0);
        EXPECT_THAT(program.Errors(), HasSubstr(mistake.message));
    }
}

}  // namespace
}  // namespace test
