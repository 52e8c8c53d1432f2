#include "bench/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Time.h"

namespace bench {
namespace {

class Pipe {
public:
    static constexpr int kReading = 0;
    static constexpr int kWriting = 1;

    Pipe() {
        if (pipe2(mEnds.data(), O_CLOEXEC) != 0) {
            throw std::runtime_error("Cannot make a pipe");
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        Close(kReading);
        Close(kWriting);
    }

    int End(int end) const { return mEnds.at(end); }
    void Close(int end) { close(std::exchange(mEnds.at(end), -1)); }

private:
    std::array<int, 2> mEnds{};
};

pid_t Spawn(std::vector<std::string> command, const Pipe& input, const Pipe& output) {
    std::vector<char*> words;
    for (std::string& word : command) {
        words.push_back(word.data());
    }
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.End(Pipe::kReading), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.End(Pipe::kWriting), STDOUT_FILENO);
    pid_t child = 0;
    const int error = posix_spawn(&child, words.front(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("Cannot start " + command.front());
    }
    return child;
}

}  // namespace

Memory Memory::Of(const std::string& process) {
    Memory memory;
    std::ifstream status("/proc/" + process + "/status");
    for (std::string word; status >> word;) {
        if (double kibibytes = 0; (word == "VmRSS:" || word == "VmHWM:") && status >> kibibytes) {
            (word == "VmRSS:" ? memory.now : memory.peak) = kibibytes * 1024 / kBytesPerMegabyte;
        }
    }
    return memory;
}

MemoryShares MemoryShares::OfSelf() {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    MemoryShares shares;
    double* share = &shares.heap;
    std::ifstream maps("/proc/self/smaps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (double kibibytes = 0; first == "Rss:" && words >> kibibytes) {
            *share += kibibytes * 1024 / kBytesPerMegabyte;
        } else if (!first.ends_with(':')) {
            // A mapping begins: its range, permissions, offset, device, inode and the file, if any.
            std::string permissions;
            std::string offset;
            std::string device;
            std::string inode;
            std::string file;
            words >> permissions >> offset >> device >> inode >> file;
            const bool isDriver =
                file.find("/dri/") != std::string::npos || file.find("libLLVM") != std::string::npos;
            share = file.empty() || file.starts_with('[') ? &shares.heap
                    : file == program                     ? &shares.program
                    : isDriver                            ? &shares.graphicsDriver
                                                          : &shares.libraries;
        }
    }
    return shares;
}

Launch Launch::Of(const std::filesystem::path& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), program);
    Pipe input;
    Pipe output;
    const engine::SystemClock clock;
    const double start = clock.Monotonic();
    const pid_t child = Spawn(std::move(arguments), input, output);
    output.Close(Pipe::kWriting);

    char letter = 0;
    const bool hasSpoken = read(output.End(Pipe::kReading), &letter, 1) == 1;
    const Launch launch{clock.Monotonic() - start, Memory::Of(std::to_string(child)).peak};

    input.Close(Pipe::kWriting);
    if (int status = 0; waitpid(child, &status, 0) != child || status != 0 || !hasSpoken) {
        throw std::runtime_error(program.string() + " failed");
    }
    return launch;
}

}  // namespace bench
