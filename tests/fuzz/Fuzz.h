#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

/// What a fuzz target may use. Each target is one `LLVMFuzzerTestOneInput`: libFuzzer calls it in
/// `./dev fuzz`, and Replay.cpp calls it on every seed in the tests.
namespace fuzz {

/// Ends the run, as libFuzzer counts a crash, when something that must hold does not.
inline void Require(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "Does not hold: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

/// The most memory that the process has held at once, in bytes. It only grows, so what one input raises
/// it by is at least what that input took beyond what earlier ones had taken.
inline std::int64_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::int64_t{usage.ru_maxrss} * 1024;
}

/// The processor's time that the process has had, all its threads together. Unlike the real clock, it does
/// not run on while a busy machine gives the process no turn.
inline std::chrono::nanoseconds ProcessorTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// Holds what one input may raise the peak memory by, and how much of the processor's time it may take. A
/// target that waits for something waits until Deadline(), on the real clock.
class Bounds {
public:
    Bounds(std::int64_t bytes, std::chrono::milliseconds time)
        : mBytes(bytes),
          mTime(time),
          mPeak(PeakMemory()),
          mStart(std::chrono::steady_clock::now()),
          mProcessorStart(ProcessorTime()) {}

    std::chrono::steady_clock::time_point Deadline() const { return mStart + mTime; }

    void Check(std::string_view what) const {
        Require(ProcessorTime() - mProcessorStart <= mTime, std::string(what) + " took longer than it may");
        Require(PeakMemory() - mPeak <= mBytes, std::string(what) + " took more memory than it may");
    }

private:
    std::int64_t mBytes;
    std::chrono::milliseconds mTime;
    std::int64_t mPeak;
    std::chrono::steady_clock::time_point mStart;
    std::chrono::nanoseconds mProcessorStart;
};

inline constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;

inline std::string_view AsText(std::span<const std::uint8_t> data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

}  // namespace fuzz

#define RURA_FUZZ_TARGET(input)                                                         \
    static void FuzzOne(std::span<const std::uint8_t> input);                           \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        FuzzOne({data, size});                                                          \
        return 0;                                                                       \
    }                                                                                   \
    static void FuzzOne(std::span<const std::uint8_t> input)
