/*
 * Makes pictures with rsvg-convert and sounds with sox. An order derives the product's path from
 * its recipe and is queued only if that file does not exist yet. Finish empties the queue with
 * several threads, each making a draft in a separate folder and then moving it into place. The
 * queue has no lock, so orders must not be placed while another thread places one or starts
 * Finish.
 */
#include "Workshop.h"

#include "engine/assets/BundleArchive.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <iterator>
#include <sstream>
#include <thread>

namespace pack {
namespace {

using Words = std::vector<std::string>;

void Run(Words command, const Words& more = {}) {
    command.insert(command.end(), more.begin(), more.end());
    std::vector<char*> arguments;
    // The pointers refer to the strings in `command`, so they are taken only after it has stopped
    // growing. No shell is involved: spaces and signs in a word reach the program unchanged.
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    pid_t process = 0;
    if (posix_spawnp(&process, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        Fail("cannot start {}", command[0]);
    }
    int status = 0;
    if (waitpid(process, &status, 0) != process || status != 0) {
        Fail("this failed: {}", fmt::join(command, " "));
    }
}

// Each line is a voice, given as sox effects, and is rendered to a file of its own; a line
// starting with "=" holds effects for the joined result, and the last such line counts. Two voice
// lines and "= norm" give 0.sox and 1.sox, which are mixed and then normalized.
void MakeSound(const std::string& recipe, const Path& product) {
    Words voices;
    Words finish;
    int voiceCount = 0;
    std::istringstream lines(recipe);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        Words effects(std::istream_iterator<std::string>(words), {});
        // Only a word of its own starts a comment: "C#5" is a note.
        effects.erase(std::ranges::find_if(effects, [](const auto& word) { return word.front() == '#'; }),
                      effects.end());
        if (effects.empty()) {
            continue;
        }
        if (effects.front() == "=") {
            finish.assign(effects.begin() + 1, effects.end());
            continue;
        }
        const std::string voice = product.parent_path() / fmt::format("{}.sox", voiceCount++);
        Run({"sox", "-R", "-V1", "-r", "44100", "-c", "1", "-n", voice}, effects);
        // Without a volume of their own, sox would make the voices quieter the more of them are
        // mixed.
        voices.insert(voices.end(), {"-v", "1", voice});
    }
    if (voiceCount == 0) {
        Fail("the recipe has no voice");
    }
    // Sox refuses to mix a single input, so one voice is "concatenated".
    Words mix{"sox", "-R", "-V1", "-D", "--combine", voiceCount > 1 ? "mix" : "concatenate"};
    mix.insert(mix.end(), voices.begin(), voices.end());
    mix.insert(mix.end(), {"-b", "16", "-c", "1", product});
    Run(mix, finish);
}

}  // namespace

Path Workshop::OrderPicture(const Path& source, const std::string& svg, int width, int height) {
    // The size is part of the recipe, since the same SVG at another size is another picture. The
    // function copies what it uses, as it runs after this call has returned.
    return Place(source, fmt::format("{} {} {}", width, height, svg), ".png", [=](const Path& product) {
        // Lies beside the draft and is removed with its folder.
        const Path input = product.parent_path() / source.filename().replace_extension(".svg");
        WriteFile(input, svg);
        Run({"rsvg-convert", "-w", std::to_string(width), "-h", std::to_string(height), "-o", product,
             input});
    });
}

Path Workshop::OrderSound(const Path& source, const std::string& recipe) {
    return Place(source, recipe, ".flac", [=](const Path& product) { MakeSound(recipe, product); });
}

Path Workshop::Place(const Path& source, const std::string& recipe, const char* extension, Make make) {
    const Path product = mFolder / (engine::ContentHash(recipe) + extension);
    // A changed recipe has another hash and so another path, which is why existence is enough.
    // Equal recipes share one order, and the first source is kept for error messages.
    if (!exists(product)) {
        mOrders.emplace(product, Order{source, std::move(make)});
    }
    return product;
}

void Workshop::Finish() {
    const std::vector<std::pair<Path, Order>> orders(mOrders.begin(), mOrders.end());
    mOrders.clear();
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic counter gives each order to exactly one worker.
        for (std::size_t index = next++; index < orders.size(); index = next++) {
            const Path& product = orders[index].first;
            const Order& order = orders[index].second;
            // The product appears whole or not at all, even if the build is interrupted.
            const Path draft = mFolder / product.stem() / product.filename();
            create_directories(draft.parent_path());
            Within(order.source.string(), [&] { order.make(draft); });
            // The draft lies below mFolder, so this is normally a plain rename within one file
            // system.
            rename(draft, product);
            remove_all(draft.parent_path());
        }
    };
    // The number of cores may be reported as 0.
    std::vector<std::future<void>> workers(std::max(1U, std::thread::hardware_concurrency()));
    for (auto& worker : workers) {
        worker = std::async(std::launch::async, work);
    }
    for (auto& worker : workers) {
        // Rethrows a worker's failure. The remaining futures wait for their threads when
        // destroyed, before the orders and the counter go away.
        worker.get();
    }
}

}  // namespace pack
