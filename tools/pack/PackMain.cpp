/*
 * Takes the source, output and cache folders from the command line and runs the packing from
 * inside the source folder.
 */
#include "Packer.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    std::string source;
    std::string output;
    std::string cache;
    CLI::App app(
        "Packs a content folder into bundles, the manifest, the version list and the built-in resources.");
    app.add_option("source", source, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", output, "The folder to replace with the result")->required();
    app.add_option("cache", cache, "A folder for what can be reused by the next run")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        // Made absolute before the working directory changes; a relative "out" would otherwise end
        // up inside the source folder.
        const auto outputFolder = std::filesystem::absolute(output);
        const auto cacheFolder = std::filesystem::absolute(cache);
        // Source paths end up in the bundles, which must not depend on where the repository is.
        std::filesystem::current_path(source);
        pack::Pack(outputFolder, cacheFolder);
    } catch (const std::exception& error) {
        // Errors name paths relative to the source folder, so its own path is put in front.
        std::cerr << "error: " << source << '/' << error.what() << '\n';
        return 1;
    }
}
