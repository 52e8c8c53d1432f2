#include <malloc.h>

#include <numeric>

#include "bench/Process.h"
#include "bench/WindowedTable.h"
#include "engine/assets/ContentFolder.h"
#include "engine/device/Device.h"

namespace bench {
namespace {

constexpr int kLaunches = 15;
constexpr int kSettledMatch = 10;
constexpr int kLastMatch = 50;
constexpr double kThinkingSeconds = 1;

/// Prints the figures as a table and remembers whether all were within their limits.
class Report {
public:
    Report() { Row("", "measured", "floor", "at most", ""); }

    void Check(std::string_view what, double figure, double limit, std::string_view format,
               std::optional<double> floor = std::nullopt) {
        const auto text = [format](double value) { return fmt::format(fmt::runtime(format), value); };
        Row(what, text(figure), floor ? text(*floor) : "", text(limit), figure <= limit ? "met" : "MISSED");
        mAllMet = mAllMet && figure <= limit;
    }

    static void Note(const std::string& text) { fmt::print("    {}\n", text); }

    bool AllMet() const { return mAllMet; }

private:
    static void Row(std::string_view what, std::string_view figure, std::string_view floor,
                    std::string_view limit, std::string_view verdict) {
        fmt::print("{:<48}{:>11}{:>11}{:>11}  {}\n", what, figure, floor, limit, verdict);
        std::fflush(stdout);
    }

    bool mAllMet = true;
};

/// The value that `share` of the values do not exceed.
double Quantile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(std::lround(share * static_cast<double>(values.size() - 1)));
}

double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

std::filesystem::path Program(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

void MeasureSize(Report& report) {
    std::uintmax_t contentBytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::ContentFolder::Path())) {
        contentBytes += entry.is_regular_file() ? entry.file_size() : 0;
    }
    const double content = static_cast<double>(contentBytes) / kBytesPerMegabyte;
    const double module = static_cast<double>(file_size(Program("rura-bare-host"))) / kBytesPerMegabyte;
    report.Check("Stripped module and packed content", module + content, 12, "{:.1f} MB");
    Report::Note(fmt::format(
        "{:.1f} MB module with its fonts, {:.1f} MB content; shared libraries not counted", module, content));
}

/// Returns the empty window's peak memory.
double MeasureStart(Report& report) {
    std::vector<double> moduleSeconds;
    std::vector<double> emptySeconds;
    std::vector<double> emptyMemory;
    // In turns, so that whatever else the machine does weighs on both alike.
    for (int run = 0; run < kLaunches; ++run) {
        const Launch empty = Launch::Of(Program("rura-empty-window"));
        emptySeconds.push_back(empty.seconds);
        emptyMemory.push_back(empty.peakMemory);
        const test::TempFolder data;
        moduleSeconds.push_back(Launch::Of(Program("rura-bare-host"), {data.Path()}).seconds);
    }
    const double floor = 1000 * Quantile(emptySeconds, 0.5);
    report.Check("Process start to \"MinigameReady\"", 1000 * Quantile(moduleSeconds, 0.5), 2.5 * floor,
                 "{:.0f} ms", floor);
    Report::Note(fmt::format("floor: an empty window's first frame; medians of {} first starts", kLaunches));
    return Quantile(emptyMemory, 0.5);
}

void MeasureFrames(Report& report, WindowedTable& table) {
    const Frames match = table.PlayMatch(kThinkingSeconds);
    const double floor = 1000 * Mean(match.drawSeconds);
    report.Check("Own work per frame", 1000 * Mean(match.ownSeconds), floor / 4, "{:.2f} ms", floor);
    Report::Note(fmt::format("floor: SDL drawing the frame ({}); means of the {} frames drawn, of {} run",
                             engine::Device::Facts().graphicsName, match.drawn, match.run));
    Report::Note(fmt::format("own work: median {:.2f} ms, 99th percentile {:.2f} ms, longest {:.1f} ms",
                             1000 * Quantile(match.ownSeconds, 0.5), 1000 * Quantile(match.ownSeconds, 0.99),
                             1000 * Quantile(match.ownSeconds, 1)));

    const Frames resultsComing = table.Wait(10);
    report.Check("Most draw calls in a frame", std::max(match.mostDrawCalls, resultsComing.mostDrawCalls), 30,
                 "{}");
    report.Check("Frames drawn in 10 s of a still screen", table.Wait(10).drawn, 0, "{}");
    report.Check("Frames run in 10 s in the background", table.WaitInBackground(10).run, 0, "{}");
}

double HeapInUse() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / kBytesPerMegabyte;
}

/// Goes on from the results of the first match.
void MeasureMemory(Report& report, WindowedTable& table, double emptyWindow) {
    table.FastForward();
    double settledResident = 0;
    double settledHeap = 0;
    for (int match = 2; match <= kLastMatch; ++match) {
        table.PlayAgain();
        table.PlayMatch(kThinkingSeconds);
        if (match == kSettledMatch) {
            settledResident = Memory::Of().now;
            settledHeap = HeapInUse();
        }
    }
    const Memory memory = Memory::Of();
    report.Check(fmt::format("Peak memory over {} matches", kLastMatch), memory.peak, emptyWindow + 48,
                 "{:.1f} MB", emptyWindow);
    Report::Note("floor: an empty window's peak; the figure includes the stand-in server and this program");
    report.Check(fmt::format("Growth from match {} to match {}", kSettledMatch, kLastMatch),
                 memory.now - settledResident, 1, "{:.2f} MB");
    Report::Note(fmt::format("resident memory, {:.1f} MB at the end; the heap in use changed by {:+.2f} MB",
                             memory.now, HeapInUse() - settledHeap));
    const MemoryShares shares = MemoryShares::OfSelf();
    Report::Note(
        fmt::format("of it {:.1f} MB heap and other memory of no file, {:.1f} MB the graphics driver's code, "
                    "{:.1f} MB this program, {:.1f} MB other libraries and files",
                    shares.heap, shares.graphicsDriver, shares.program, shares.libraries));
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) try {
    const int matchSeconds = argc == 2 ? std::atoi(argv[1]) : standin::Options().matchTime;
    if (argc > 2 || matchSeconds <= 0) {
        throw std::runtime_error("the only argument is the seconds of a match, 300 by default");
    }
    // Without a sound card the mixer would never start, and its memory would go uncounted.
    setenv("ALSOFT_DRIVERS", "null", 0);
    bench::Report report;
    bench::MeasureSize(report);
    const double emptyWindowMemory = bench::MeasureStart(report);
    bench::WindowedTable table(matchSeconds);
    bench::MeasureFrames(report, table);
    bench::MeasureMemory(report, table, emptyWindowMemory);
    return report.AllMet() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "rura-bench: {}\n", error.what());
    return 2;
}
