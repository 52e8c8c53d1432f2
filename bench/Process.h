#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

/// Sizes are in megabytes of a million bytes.
constexpr double kBytesPerMegabyte = 1e6;

/// The resident memory of a process.
struct Memory {
    /// `process` is its name in /proc.
    static Memory Of(const std::string& process = "self");

    double now = 0;
    double peak = 0;
};

/// What a program's memory is made of, by what is mapped. Sizes are resident.
struct MemoryShares {
    /// Read again until the shares add up to the resident memory read around them.
    static MemoryShares Of(const std::string& process = "self");

    double Total() const;

    double heap = 0;       ///< the allocator's
    double anonymous = 0;  ///< other memory of no file: threads' stacks, large blocks, the driver's buffers
    double graphicsDriver = 0;
    double program = 0;
    double libraries = 0;  ///< and other files
};

/// One of the built programs, running beside this one with its environment and so on its display. Its
/// standard output is read on a thread of its own, line by line; its standard error goes to `errors`. It is
/// killed with this object.
class Child {
public:
    Child(const std::filesystem::path& program, std::vector<std::string> arguments,
          std::filesystem::path errors);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// Throws std::runtime_error when the program takes no more input.
    void WriteLine(const std::string& line) const;
    /// The next line of its output, if one comes within `seconds`; throws std::runtime_error once the
    /// output has ended.
    std::optional<std::string> ReadLine(double seconds);
    /// Ends its input and waits for it to exit; returns its exit status, or -1 after a signal.
    int Finish();
    pid_t Id() const { return mProcess; }

private:
    void Read();

    pid_t mProcess = 0;
    int mInput = -1;
    int mOutput = -1;
    std::mutex mMutex;
    std::condition_variable mHasLine;
    std::deque<std::string> mLines;
    bool mHasEnded = false;
    std::thread mReader;
};

/// What a program has used by the time it prints its first line.
struct Launch {
    /// Starts the program, waits for that line, ends its input and waits for it to exit. Throws
    /// std::runtime_error when it fails.
    static Launch Of(const std::filesystem::path& program, std::vector<std::string> arguments = {});

    double seconds = 0;
    double peakMemory = 0;
};

}  // namespace bench
