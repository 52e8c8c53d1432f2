#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "standin/server/Options.h"

namespace standin {

/// What the command line of rura-host says.
struct HostOptions {
    bool pipe = false;
    bool headless = false;
    double speed = 1;
    /// The window's size in pixels, the screen of the phone that it stands for.
    int windowWidth = 540;
    int windowHeight = 960;
    std::filesystem::path dataFolder;
    std::map<std::string, int> preferences;
    std::string logUploadUrl;
    /// In a match, the table server's by default.
    std::string remoteSettingsUrl;

    int players = 4;
    std::string colour = "Blue";
    /// The tables of the host's own server; with another server, what the host believes of them.
    Options table;

    /// Empty for a server inside this process.
    std::string serverUrl;
    std::int64_t user = 1;
    /// A table to return to; 0 asks for a new match.
    std::int64_t tableId = 0;

    /// Prints the help or a complaint and exits where the arguments call for it.
    static HostOptions Parse(int argc, char** argv);
};

}  // namespace standin
