#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace test {

/// One of the built programs, running as a child with an empty environment, and so without a display. It is
/// killed with this object. The calls block; a program that hangs fails its test by CTest's time-out.
class Program {
public:
    Program(const std::string& name, std::vector<std::string> arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void WriteLine(const std::string& line) const;
    /// The next line of standard output; nothing once that has ended.
    std::optional<std::string> ReadLine();
    void EndInput();
    /// Ends the input and returns the exit status, or -1 after a signal.
    int Finish();
    /// What it has written to standard error so far.
    std::string Errors() const;
    pid_t Id() const { return mProcess; }

private:
    TempFolder mFolder;
    pid_t mProcess = 0;
    int mInput = -1;
    int mOutput = -1;
    std::string mUnread;
};

}  // namespace test
