/*
 * Turns the command line into one HostOptions object with CLI11. Parse sets the defaults, the two
 * Declare functions bind options to the fields of that object by reference, and parsing then
 * writes through those references. Values made of two parts go through ParsePreference or
 * ParseSize, whose validation errors reach the same catch in Parse as any other bad argument.
 */
#include "standin/host/HostOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <random>

namespace standin {
namespace {

// The numbers are stored as the `SelectedLanguage` preference, and Tips in the play host switches
// on the same ones.
const std::map<std::string, int> kLanguages{{"English", 1}, {"Hindi", 2}, {"Kannada", 3}, {"Telugu", 4}};

std::filesystem::path DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME")) {
        return std::filesystem::path(data) / "rura";
    }
    const char* home = std::getenv("HOME");
    return (home ? std::filesystem::path(home) / ".local/share" : std::filesystem::temp_directory_path()) /
           "rura";
}

std::pair<std::string, int> ParsePreference(const std::string& text) {
    const std::size_t equals = text.find('=');
    // The key must not be empty, and the first equals sign ends it. "Sound=1" gives {"Sound", 1},
    // while "=1" fails here.
    if (equals != 0 && equals != std::string::npos) {
        const char* end = text.data() + text.size();
        int value = 0;
        const auto [stop, error] = std::from_chars(text.data() + equals + 1, end, value);
        // The number must fill the rest of the text: "A=1x" stops early, "A=" has no digits, and a
        // value too big for an int reports an error.
        if (error == std::errc() && stop == end) {
            return {text.substr(0, equals), value};
        }
    }
    throw CLI::ValidationError("--pref", "expected KEY=INTEGER, found " + text);
}

std::pair<int, int> ParseSize(const std::string& text) {
    constexpr int kLargestSide = 8192;
    const std::size_t cross = text.find('x');
    int width = 0;
    int height = 0;
    if (cross != std::string::npos) {
        const char* end = text.data() + text.size();
        const auto [widthEnd, widthError] = std::from_chars(text.data(), text.data() + cross, width);
        const auto [heightEnd, heightError] = std::from_chars(text.data() + cross + 1, end, height);
        // Each number must end exactly at its border, the "x" or the end of the text. "540x960"
        // passes, but "540x960px", "540x" and "0x960" do not; a side of 8192 is still allowed.
        if (widthError == std::errc() && heightError == std::errc() && widthEnd == text.data() + cross &&
            heightEnd == end && width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
            return {width, height};
        }
    }
    throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, found " + text);
}

void DeclareDeviceOptions(CLI::App& app, HostOptions& options) {
    app.add_flag("--pipe", options.pipe, "Start no match: exchange JSON lines on standard input and output");
    app.add_flag("--headless", options.headless, "No window and no sound");
    app.add_option("--speed", options.speed, "How many times as fast all clocks run")
        ->check(CLI::Range(0.01, 1000.0));
    app.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) {
               const auto [width, height] = ParseSize(text);
               options.windowWidth = width;
               options.windowHeight = height;
           },
           "The window's size in pixels, as a phone's screen")
        ->type_name("WIDTHxHEIGHT");
    app.add_option("--data-dir", options.dataFolder,
                   "A folder of the game's own for preferences, logs and caches");
    app.add_option("--log-upload", options.logUploadUrl, "Base address of the log-upload service");
    app.add_option("--remote-settings", options.remoteSettingsUrl,
                   "Address of the remote settings, a JSON object of keys and values");
    app.add_option_function<std::vector<std::string>>(
           "--pref",
           [&options](const std::vector<std::string>& texts) {
               for (const std::string& text : texts) {
                   const auto [key, value] = ParsePreference(text);
                   // A key given twice keeps its last value.
                   options.preferences[key] = value;
               }
           },
           "Set a preference")
        ->type_name("KEY=INTEGER");
    app.add_option_function<std::string>(
           "--language",
           [&options](const std::string& name) {
               // The lookup cannot miss: the transform below has already replaced the typed name
               // with the spelling in the map, so "hindi" arrives as "Hindi". The result lands in
               // the same entry that `--pref SelectedLanguage=2` would set.
               options.preferences["SelectedLanguage"] = kLanguages.at(name);
           },
           "The language of the texts")
        ->transform(CLI::IsMember(kLanguages, CLI::ignore_case));
}

void DeclareMatchOptions(CLI::App& app, HostOptions& options) {
    app.add_option("--players", options.players, "Seats at the table")->check(CLI::Range(2, 4));
    app.add_option("--colour", options.colour, "Your colour")
        ->transform(CLI::IsMember({"Yellow", "Green", "Blue", "Red"}, CLI::ignore_case));
    app.add_option("--match-time", options.table.matchTime, "Seconds of a match")
        ->check(CLI::Range(1, 86400));
    // Practice has no field of its own: the play host takes an entry fee of 0 to mean a practice
    // game.
    app.add_flag_callback(
        "--practice", [&options] { options.table.entryFee = 0; }, "No entry fee and no prizes");
    app.add_flag("--out-on-six", options.table.outOnSix, "A token leaves its start cell only on a six");
    // The default text hides the drawn number, which would otherwise show up in the help and
    // differ on each run.
    app.add_option("--seed", options.table.seed, "Seed of the dice and the seating")->default_str("random");

    auto* server =
        app.add_option("--server", options.serverUrl, "Join a rura-server, such as ws://127.0.0.1:8750/");
    auto* user =
        app.add_option("--user", options.user, "Who you are on that server")->check(CLI::PositiveNumber);
    // `--server` demands an explicit `--user`, although the field has a default. `--table` needs
    // `--server` and through it `--user` as well.
    server->needs(user);
    app.add_option("--table", options.tableId, "Return to this table")
        ->check(CLI::PositiveNumber)
        ->needs(server);
}

}  // namespace

HostOptions HostOptions::Parse(int argc, char** argv) {
    HostOptions options{.dataFolder = DefaultDataFolder(), .table = {.seed = std::random_device{}()}};
    CLI::App app("A stand-in for the host application: plays Rura in a window.", "rura-host");
    // Options copy these defaults when they are added, so this must come before the Declare calls
    // for the help to show the values set above.
    app.option_defaults()->always_capture_default();
    DeclareMatchOptions(app, options);
    DeclareDeviceOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives as a ParseError too; `app.exit` prints what fits and returns
        // the exit code, which is 0 for help.
        std::exit(app.exit(error));
    }
    return options;
}

}  // namespace standin
