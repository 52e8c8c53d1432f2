/*
 * Keeps named stopwatches in one map that the instances and the static functions share. A
 * stopwatch adds up the stretches between Resume and Stop; ending it takes it out of the map and
 * reports the sum. The map and _lastStaticTest have no lock, so calls from several threads would
 * need one around them.
 */
#include "diagnostics/tools/ExecutionTimer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {
namespace {

void Report(const std::string& text) {
    engine::Log::Info("Execution Timer : " + text);
}

}  // namespace

void ExecutionTimer::ExecutionTimerData::Resume() {
    // value_or keeps the start of a stretch that is already running, so resuming twice loses no
    // time.
    runningSince = runningSince.value_or(engine::Time::RealSeconds());
}

void ExecutionTimer::ExecutionTimerData::Stop() {
    // The exchange clears the start, so a second Stop adds nothing: a stretch from 10 to 12.5 adds
    // 2.5 once.
    if (const auto since = std::exchange(runningSince, std::nullopt)) {
        secondsBefore += engine::Time::RealSeconds() - *since;
    }
}

ExecutionTimer::ExecutionTimer(std::string title, bool useMilliseconds) : _disposableTest(std::move(title)) {
    // A stopwatch of the same title is replaced and its time lost, whereas Start would resume it.
    _tests.insert_or_assign(*_disposableTest, ExecutionTimerData{useMilliseconds}).first->second.Resume();
}

void ExecutionTimer::Dispose() {
    // Taking the title away makes a second call do nothing, as when the destructor follows an
    // early Dispose.
    if (const auto title = std::exchange(_disposableTest, std::nullopt)) {
        TryEnd(*title);
    }
}

void ExecutionTimer::Start(const std::string& title, bool useMilliseconds) {
    // For a known title emplace changes nothing: useMilliseconds is then ignored, and
    // _lastStaticTest keeps naming the stopwatch made last.
    const auto [entry, isNew] = _tests.emplace(title, ExecutionTimerData{useMilliseconds});
    entry->second.Resume();
    if (isNew) {
        _lastStaticTest = title;
    }
}

void ExecutionTimer::Pause() {
    if (!TryPause(_lastStaticTest)) {
        Report("Stoped - It was never started");
    }
}

void ExecutionTimer::Pause(const std::string& title) {
    if (!TryPause(title)) {
        Report("Paused - " + title);
    }
}

void ExecutionTimer::End() {
    if (!TryEnd(_lastStaticTest)) {
        Report("Ended - It wasn't Started");
    }
}

void ExecutionTimer::End(const std::string& title) {
    if (TryEnd(title)) {
        _lastStaticTest.clear();
    } else {
        Report("Test not found - " + title);
    }
}

bool ExecutionTimer::TryPause(const std::string& title) {
    const auto entry = _tests.find(title);
    if (entry != _tests.end()) {
        entry->second.Stop();
    }
    return entry != _tests.end();
}

bool ExecutionTimer::TryEnd(const std::string& title) {
    // Pausing first moves a running stretch into secondsBefore, the only time that the report
    // reads.
    if (!TryPause(title)) {
        return false;
    }
    const ExecutionTimerData test = _tests.extract(title).mapped();
    const TimeSpan elapsed = TimeSpan::FromSeconds(test.secondsBefore);
    Report(test._precise ? Format("{0} - ({1}ms)", title, elapsed.TotalMilliseconds())
                         : Format("{0} - ({1}s)", title, elapsed.TotalSeconds()));
    return true;
}

}  // namespace QuivaneGames
