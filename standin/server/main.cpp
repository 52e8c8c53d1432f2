/*
 * Reads the command line, starts a NetworkServer with the result and sleeps until SIGINT or
 * SIGTERM arrives. Returning from main then destroys the server. A standard exception on the way,
 * from the server's constructor for instance, ends the program with a message and status 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <random>

#include "standin/server/NetworkServer.h"

namespace {

void DeclareOptions(CLI::App& app, standin::Options& options, standin::ListenOptions& listen) {
    // Must come first, as only options added afterwards inherit it. Help then shows the values
    // that main put into the fields as defaults.
    app.option_defaults()->always_capture_default();
    app.add_option("--address", listen.address, "Address to listen on");
    app.add_option("--port", listen.port, "Port to listen on; 0 takes a free one");
    app.add_option("--speed", listen.speed, "How many times as fast the clock runs")
        ->check(CLI::PositiveNumber);
    // The seed drawn at start-up differs from run to run, so help shows a word in its place.
    app.add_option("--seed", options.seed, "Seed of the dice and the seating")->default_str("random");
    app.add_option("--match-time", options.matchTime, "Seconds of a match")->check(CLI::Range(1, 86400));
    app.add_option("--turns", options.turns, "Rounds of a Numbered game; 0 plays against the clock")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--wait", options.fillTime, "Seconds that a new table waits for more people")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--out-on-six", options.outOnSix, "A token leaves its start cell only on a six");
    app.add_flag_callback(
        "--practice", [&options] { options.entryFee = 0; }, "No entry fee and no prizes");
}

}  // namespace

int main(int argc, char** argv) try {
    standin::Options options{.seed = std::random_device{}(), .fillTime = 8};
    standin::ListenOptions listen{.port = 8750};
    CLI::App app("A stand-in for the game server: Rura tables with computer players.", "rura-server");
    DeclareOptions(app, options, listen);
    // Returns from main at once after --help or a bad argument, before any signal is blocked.
    CLI11_PARSE(app, argc, argv);

    // Blocked before the server's thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const standin::NetworkServer server(options, listen);
    // The seed is printed so that a later run can be given the same one; endl flushes the line
    // even into a pipe.
    std::cout << "Listening on " << server.WebSocketUrl() << " (seed " << options.seed << ")" << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
} catch (const std::exception& error) {
    std::cerr << "rura-server: " << error.what() << '\n';
    return 1;
}
