#pragma once

#include <map>
#include <optional>
#include <string>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Stopwatches for timing code, by title. Results and mistakes go to the engine's log. An instance times
/// its own scope; the static functions without a title mean the stopwatch that Start made last.
class ExecutionTimer {
public:
    /// Without `useMilliseconds` the result is given in seconds.
    explicit ExecutionTimer(std::string title, bool useMilliseconds = false);
    ExecutionTimer(const ExecutionTimer&) = delete;
    ExecutionTimer& operator=(const ExecutionTimer&) = delete;
    ~ExecutionTimer() { Dispose(); }

    /// Reports now, instead of at the end of the scope.
    void Dispose();

    /// Resumes a stopwatch that exists.
    static void Start(const std::string& title, bool useMilliseconds = false);
    static void Pause();
    static void Pause(const std::string& title);
    static void End();
    static void End(const std::string& title);

private:
    struct ExecutionTimerData {
        void Resume();
        void Stop();

        bool _precise = false;
        double secondsBefore = 0;
        std::optional<double> runningSince{};
    };

    /// Both give false when there is no such stopwatch.
    static bool TryPause(const std::string& title);
    static bool TryEnd(const std::string& title);

    static inline std::map<std::string, ExecutionTimerData> _tests;
    static inline std::string _lastStaticTest;

    std::optional<std::string> _disposableTest;
};

}  // namespace QuivaneGames
