/*
 * Starts other programs with posix_spawn and reads their memory from /proc. Child keeps a program
 * running for a conversation by lines: a thread of its own splits the output into a queue, which
 * ReadLine empties under the shared mutex. Launch measures a single start, from before the spawn
 * to the first byte of output. Both rely on the program taking the end of its input as the sign to
 * exit. The memory readings need a live process, so they come before that input is closed.
 */
#include "bench/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/core/Time.h"

namespace bench {
namespace {

// Both ends are close-on-exec, so a spawned program keeps just the copies that dup2 puts at its
// standard input and output. If it inherited the writing end of its own input, closing that end
// here would never show it an end of file.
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
    // The -1 left behind lets the destructor close again without hitting a descriptor that has
    // since been given the same number.
    void Close(int end) { close(std::exchange(mEnds.at(end), -1)); }

private:
    std::array<int, 2> mEnds{};
};

// The command is taken by value because posix_spawn wants mutable character pointers. The words
// point into its strings, so it must stay untouched until the spawn has returned.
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

// The status file has lines such as "VmRSS: 250000 kB", read here word by word; 250000 kibibytes
// become 256 megabytes. For a process that is gone the file does not open, and both figures stay
// 0.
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

namespace {

MemoryShares ReadShares(const std::string& process) {
    const std::string program = std::filesystem::read_symlink("/proc/" + process + "/exe").string();
    MemoryShares shares;
    // Points to the share that the coming "Rss:" lines add to. Each mapping's heading moves it on;
    // the heap is merely where it stands before the first one.
    double* share = &shares.heap;
    std::ifstream maps("/proc/" + process + "/smaps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        // The fields below a heading have names that end with a colon, while a heading starts with
        // an address range, which does not. That alone tells the two apart.
        if (double kibibytes = 0; first == "Rss:" && words >> kibibytes) {
            *share += kibibytes * 1024 / kBytesPerMegabyte;
        } else if (!first.ends_with(':')) {
            // A mapping begins: its range, permissions, offset, device, inode and the file, if any.
            std::string permissions;
            std::string offset;
            std::string device;
            std::string inode;
            std::string file;
            // A mapping without a file has no sixth word; the last extraction then fails and
            // leaves the file empty, which counts as anonymous below.
            words >> permissions >> offset >> device >> inode >> file;
            const bool isDriver =
                file.find("/dri/") != std::string::npos || file.find("libLLVM") != std::string::npos;
            // The order matters: "[heap]" must be met before the test for a bracket, which takes
            // the rest of the kernel's names, such as "[stack]", as anonymous.
            share = file == "[heap]"                        ? &shares.heap
                    : file.empty() || file.starts_with('[') ? &shares.anonymous
                    : file == program                       ? &shares.program
                    : isDriver                              ? &shares.graphicsDriver
                                                            : &shares.libraries;
        }
    }
    return shares;
}

}  // namespace

double MemoryShares::Total() const {
    return heap + anonymous + graphicsDriver + program + libraries;
}

MemoryShares MemoryShares::Of(const std::string& process) {
    // The list of mappings is read a page at a time, and a mapping that moves between two pages, as the heap
    // does when it grows or shrinks, may be listed twice or not at all. Such a reading does not add up to the
    // resident memory around it, which the kernel counts only roughly.
    constexpr int kReadings = 10;
    constexpr double kMostAmiss = 4;
    MemoryShares shares;
    for (int reading = 0; reading < kReadings; ++reading) {
        const double before = Memory::Of(process).now;
        shares = ReadShares(process);
        const double after = Memory::Of(process).now;
        // With 200 MB read before and 203 MB after, a total from 196 to 207 is accepted; anything
        // else is read again, ten times at most.
        if (shares.Total() >= std::min(before, after) - kMostAmiss &&
            shares.Total() <= std::max(before, after) + kMostAmiss) {
            return shares;
        }
    }
    throw std::runtime_error("The mappings of process " + process + " never added up to its resident memory");
}

// Ignoring SIGPIPE holds for this whole process from the first Child on, and a spawned program
// inherits it. WriteLine depends on it to see a failed write as an error.
Child::Child(const std::filesystem::path& program, std::vector<std::string> arguments,
             std::filesystem::path errors) {
    // Writing to a program that has died must end the measurement with a message, not this program.
    std::signal(SIGPIPE, SIG_IGN);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> words;
    for (std::string& word : arguments) {
        words.push_back(word.data());
    }
    words.push_back(nullptr);
    Pipe input;
    Pipe output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.End(Pipe::kReading), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.End(Pipe::kWriting), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const int error = posix_spawn(&mProcess, words.front(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("Cannot start " + program.string());
    }
    // Kept past the pipes' ends, and out of any program started later, which would hold the input open.
    mInput = fcntl(input.End(Pipe::kWriting), F_DUPFD_CLOEXEC, 0);
    // The Pipe objects close their own ends when the constructor returns, among them this
    // process's copy of the output's writing end. While that stayed open, Read would never see the
    // output end.
    mOutput = fcntl(output.End(Pipe::kReading), F_DUPFD_CLOEXEC, 0);
    mReader = std::thread([this] { Read(); });
}

// The process number is 0 once Finish has run, so a finished program is not killed. Killing comes
// before joining because it is what ends a running program's output and so the reader's loop; the
// descriptor is closed last, as the reader uses it until then.
Child::~Child() {
    if (mProcess != 0) {
        kill(mProcess, SIGKILL);
        Finish();
    }
    if (mReader.joinable()) {
        mReader.join();
    }
    close(mOutput);
}

void Child::WriteLine(const std::string& line) const {
    const std::string text = line + '\n';
    if (write(mInput, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("The program takes no more input");
    }
}

// Lines already queued are still handed out after the output has ended; the exception comes when
// the queue is empty too. Running out of time gives an empty optional instead.
std::optional<std::string> Child::ReadLine(double seconds) {
    std::unique_lock lock(mMutex);
    mHasLine.wait_for(lock, std::chrono::duration<double>(seconds),
                      [this] { return !mLines.empty() || mHasEnded; });
    if (mLines.empty() && mHasEnded) {
        throw std::runtime_error("The program has ended");
    }
    if (mLines.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(mLines.front());
    mLines.pop_front();
    return line;
}

// Waits without a limit, so a program that ignores the end of its input blocks the caller. The
// process number becomes 0, which tells the destructor that there is nothing left to kill.
int Child::Finish() {
    if (mInput >= 0) {
        close(std::exchange(mInput, -1));
    }
    int status = 0;
    waitpid(std::exchange(mProcess, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Text after the last newline is kept for the next block: "ab\ncd" and then "e\n" give the lines
// "ab" and "cde". The lock is taken after each read, so that ReadLine is not held up while the
// program is silent.
void Child::Read() {
    std::string unread;
    std::array<char, 65536> block{};
    for (ssize_t count = 0; (count = read(mOutput, block.data(), block.size())) > 0;) {
        unread.append(block.data(), count);
        const std::scoped_lock lock(mMutex);
        for (std::size_t end = 0; (end = unread.find('\n')) != std::string::npos; unread.erase(0, end + 1)) {
            mLines.push_back(unread.substr(0, end));
        }
        mHasLine.notify_all();
    }
    const std::scoped_lock lock(mMutex);
    // Set under the lock, so that a ReadLine about to wait cannot miss the end and sleep out its
    // full time.
    mHasEnded = true;
    mHasLine.notify_all();
}

Launch Launch::Of(const std::filesystem::path& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), program);
    Pipe input;
    Pipe output;
    const engine::SystemClock clock;
    const double start = clock.Monotonic();
    const pid_t child = Spawn(std::move(arguments), input, output);
    // With this copy open, a program that exits without a word would leave the read below waiting
    // for ever.
    output.Close(Pipe::kWriting);

    char letter = 0;
    const bool hasSpoken = read(output.End(Pipe::kReading), &letter, 1) == 1;
    // The time is taken first, so that reading /proc does not count. The peak must be read before
    // the input is closed, since the figures vanish when the program exits.
    const Launch launch{clock.Monotonic() - start, Memory::Of(std::to_string(child)).peak};

    input.Close(Pipe::kWriting);
    // The wait stands first in the condition so that the child is reaped even if it said nothing.
    // A status other than 0 covers both a failing exit and a signal.
    if (int status = 0; waitpid(child, &status, 0) != child || status != 0 || !hasSpoken) {
        throw std::runtime_error(program.string() + " failed");
    }
    return launch;
}

}  // namespace bench
