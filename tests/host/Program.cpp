/*
 * Starts a built program as a child whose standard input and output are pipes held here and whose
 * standard error goes to a file in a temporary folder. Writes go straight to the input pipe, while
 * output collects in mUnread until a whole line can be handed out. Finish closes the input, drains
 * the output and only then reaps the child; the destructor does the same after killing a child
 * that has not been reaped.
 */
#include "host/Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace test {
namespace {

/// The read end, then the write end.
std::array<int, 2> OpenPipe() {
    std::array<int, 2> ends{};
    // Close-on-exec leaves the child just the copies that dup2 makes. If it also held the write
    // end of its own input, it would never see that input end.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    return ends;
}

}  // namespace

Program::Program(const std::string& name, std::vector<std::string> arguments) {
    // Writing to a program that has died must fail the test, not end it.
    std::signal(SIGPIPE, SIG_IGN);
    arguments.insert(arguments.begin(), RURA_PROGRAMS "/" + name);
    std::vector<char*> argv;
    // argv points into these strings, so the vector must stay unchanged until the spawn.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const auto input = OpenPipe();
    const auto output = OpenPipe();
    const std::string errors = mFolder.Path() / "errors";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT, 0600);
    std::array<char*, 1> environment{nullptr};
    const int failure = posix_spawn(&mProcess, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent keeps a write end of the output open, ReadLine cannot see that output end.
    close(input[0]);
    close(output[1]);
    mInput = input[1];
    mOutput = output[0];
    if (failure != 0) {
        throw std::system_error(failure, std::generic_category(), name);
    }
}

Program::~Program() {
    if (mProcess != 0) {
        kill(mProcess, SIGKILL);
        Finish();
    }
    close(mOutput);
}

void Program::WriteLine(const std::string& line) const {
    const std::string text = line + '\n';
    if (write(mInput, text.data(), text.size()) != std::ssize(text)) {
        throw std::runtime_error("The program takes no more input:\n" + Errors());
    }
}

std::optional<std::string> Program::ReadLine() {
    std::size_t end = 0;
    while ((end = mUnread.find('\n')) == std::string::npos) {
        std::array<char, 65536> block{};
        const ssize_t count = read(mOutput, block.data(), block.size());
        if (count <= 0) {
            return std::nullopt;
        }
        mUnread.append(block.data(), count);
    }
    std::string line = mUnread.substr(0, end);
    mUnread.erase(0, end + 1);
    return line;
}

void Program::EndInput() {
    if (mInput >= 0) {
        close(std::exchange(mInput, -1));
    }
}

int Program::Finish() {
    EndInput();
    // A child blocked on a full pipe would not exit, so its output is emptied before the wait.
    while (ReadLine()) {
    }
    int status = 0;
    // Zero tells the destructor that there is no child left to kill.
    waitpid(std::exchange(mProcess, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Program::Errors() const {
    std::ifstream file(mFolder.Path() / "errors");
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace test
