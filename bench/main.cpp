/*
 * Measures the module's size, start-up time, frame cost and memory, and holds each figure to a
 * limit, often one worked out from a floor that a plainer program sets on the same machine. One
 * Report passes through the measurements in turn; it prints a row as soon as a figure is known and
 * gathers the verdicts into the exit code. Start-up and window floors come from launching separate
 * programs, frame figures from a table played in this process. MeasureRealHost must come before
 * MeasureHugePictures, which is judged against the peak it returns.
 */
#include <numeric>

#include "bench/HostileServer.h"
#include "bench/Process.h"
#include "bench/RealHost.h"
#include "bench/WindowedTable.h"
#include "engine/assets/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/device/Device.h"

namespace bench {
namespace {

constexpr int kLaunches = 15;
// Must be at least kGrowthWindow, because the median taken at this match reaches back over that
// many matches.
constexpr int kSettledMatch = 10;
constexpr int kLastMatch = 50;
constexpr double kThinkingSeconds = 1;
constexpr int kFloorLaunches = 5;
constexpr int kGrowthWindow = 5;
/// The most that a player would accept to have sent from the phone after a burst of faults.
constexpr double kMostUploadedMegabytes = 4;
constexpr int kPhoneMatches = 5;
/// Matches with large avatars, and those of the run with small ones that they are set beside.
constexpr int kPictureMatches = 2;

/// Prints the figures as a table and remembers whether all were within their limits.
class Report {
public:
    // The headings go through Row as well, so that they keep the same column widths as the
    // figures.
    Report() { Row("", "measured", "floor", "at most", ""); }

    // The limit itself still passes, so a limit of 0 can be met. One format serves figure, floor
    // and limit, but the verdict compares the unrounded values: 12.04 against 12 prints as 12.0 MB
    // and is still MISSED. A figure that is not a number compares false and is missed too. The
    // floor is only printed; callers work it into the limit themselves.
    void Check(std::string_view what, double figure, double limit, std::string_view format,
               std::optional<double> floor = std::nullopt) {
        const auto text = [format](double value) { return fmt::format(fmt::runtime(format), value); };
        Row(what, text(figure), floor ? text(*floor) : "", text(limit), figure <= limit ? "met" : "MISSED");
        // One miss is enough: once false, this stays false whatever later figures say.
        mAllMet = mAllMet && figure <= limit;
    }

    /// A figure that is a yes or no.
    void Confirm(std::string_view what, bool isSo) {
        Row(what, isSo ? "yes" : "no", "", "yes", isSo ? "met" : "MISSED");
        mAllMet = mAllMet && isSo;
    }

    static void Note(const std::string& text) { fmt::print("    {}\n", text); }

    bool AllMet() const { return mAllMet; }

private:
    static void Row(std::string_view what, std::string_view figure, std::string_view floor,
                    std::string_view limit, std::string_view verdict) {
        fmt::print("{:<48}{:>11}{:>11}{:>11}  {}\n", what, figure, floor, limit, verdict);
        // Measurements take long, and output to a pipe or file is buffered, so without the flush
        // finished rows would not show until much later.
        std::fflush(stdout);
    }

    bool mAllMet = true;
};

/// The value that `share` of the values do not exceed.
double Quantile(std::vector<double> values, double share) {
    // The parameter is a copy, so sorting leaves the caller's values in the order they were
    // measured.
    std::ranges::sort(values);
    // Picks the nearest rank and never interpolates: with 15 values a share of 0.5 gives index 7,
    // the eighth smallest, and a share of 1 gives the largest. Between two values the half rounds
    // up, to the larger. The list must not be empty.
    return values.at(std::lround(share * static_cast<double>(values.size() - 1)));
}

// An empty list gives 0 / 0, which is not a number, and Report::Check then counts the figure as
// missed.
double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Looks beside this program's own executable, so the other programs are found from any working
// directory. The link under /proc exists on Linux.
std::filesystem::path Program(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

void MeasureSize(Report& report) {
    std::uintmax_t contentBytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::ContentFolder::Path())) {
        // Directories count as 0, and their size is never asked for, because file_size is only
        // meaningful for regular files.
        contentBytes += entry.is_regular_file() ? entry.file_size() : 0;
    }
    const double content = static_cast<double>(contentBytes) / kBytesPerMegabyte;
    const double module = static_cast<double>(file_size(Program("rura-bare-host"))) / kBytesPerMegabyte;
    report.Check("Stripped module and packed content", module + content, 12, "{:.1f} MB");
    Report::Note(fmt::format(
        "{:.1f} MB module with its fonts, {:.1f} MB content; shared libraries not counted", module, content));
}

void MeasureStart(Report& report) {
    std::vector<double> moduleSeconds;
    std::vector<double> emptySeconds;
    // In turns, so that whatever else the machine does weighs on both alike.
    for (int run = 0; run < kLaunches; ++run) {
        const Launch empty = Launch::Of(Program("rura-empty-window"));
        emptySeconds.push_back(empty.seconds);
        // A new data folder for each launch makes every one a first start, with nothing kept from
        // the launch before.
        const test::TempFolder data;
        moduleSeconds.push_back(Launch::Of(Program("rura-bare-host"), {data.Path()}).seconds);
    }
    // Seconds become milliseconds here. The limit grows with the floor, so a slower machine gets
    // more time: a floor of 100 ms allows 250 ms.
    const double floor = 1000 * Quantile(emptySeconds, 0.5);
    report.Check("Process start to \"MinigameReady\"", 1000 * Quantile(moduleSeconds, 0.5), 2.5 * floor,
                 "{:.0f} ms", floor);
    Report::Note(fmt::format(
        "floor: the first frame of a window that draws one small picture; medians of {} first starts",
        kLaunches));
}

/// A content server may list tens of thousands of files, and the list is read before anything is shown.
void MeasureLongVersionList(Report& report) {
    constexpr int kMoreFiles = 40'000;
    const test::TempFolder content;
    // The list is lengthened in a copy, so the shipped content stays as it is for the launches
    // that set the floor.
    std::filesystem::copy(engine::ContentFolder::Path(), content.Path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path list = content.Path() / "Data/version_list.json";
    std::string text = engine::Files::ReadText(list);
    // Cuts the object's closing brace and whatever follows it, so that entries can be appended;
    // the brace goes back when the file is written. The shipped list must already hold an entry,
    // since each added one begins with a comma. Text without a brace makes erase throw.
    text.erase(text.find_last_of('}'));
    for (int file = 0; file < kMoreFiles; ++file) {
        // File 7 becomes more/00007.txt with a hash of 31 zeros and a 7, and a size of 7, so names
        // and hashes all differ. Only the list grows: the files themselves are not created.
        text += fmt::format(R"(,"more/{:05}.txt":{{"hash":"{:032x}","size":{}}})", file, file, file);
    }
    engine::Files::Write(list, text + "}");

    std::vector<double> shipped;
    std::vector<double> longer;
    for (int run = 0; run < kLaunches; ++run) {
        const test::TempFolder data;
        shipped.push_back(Launch::Of(Program("rura-bare-host"), {data.Path()}).seconds);
        const test::TempFolder otherData;
        longer.push_back(Launch::Of(Program("rura-bare-host"), {otherData.Path(), content.Path()}).seconds);
    }
    const double floor = 1000 * Quantile(shipped, 0.5);
    // Here the allowance is a fixed 500 ms on top of the floor, not a multiple of it, because it
    // pays for reading the added entries alone.
    report.Check("Start with 40,000 more files in the version list", 1000 * Quantile(longer, 0.5),
                 floor + 500, "{:.0f} ms", floor);
    Report::Note(
        fmt::format("floor: the start with the shipped list; medians of {} first starts", kLaunches));
}

void MeasureFrames(Report& report, WindowedTable& table) {
    const Frames match = table.PlayMatch(kThinkingSeconds);
    const double floor = 1000 * Mean(match.drawSeconds);
    // The module may take a quarter of what SDL's drawing takes: if that averages 4 ms a frame,
    // the limit is 1 ms.
    report.Check("Own work per frame", 1000 * Mean(match.ownSeconds), floor / 4, "{:.2f} ms", floor);
    Report::Note(fmt::format("floor: SDL drawing the frame ({}); means of the {} frames drawn, of {} run",
                             engine::Device::Facts().graphicsName, match.drawn, match.run));
    Report::Note(fmt::format("own work: median {:.2f} ms, 99th percentile {:.2f} ms, longest {:.1f} ms",
                             1000 * Quantile(match.ownSeconds, 0.5), 1000 * Quantile(match.ownSeconds, 0.99),
                             1000 * Quantile(match.ownSeconds, 1)));

    // This wait does two things: it catches the draw calls while the results come in, and it lets
    // them settle. Without it the next ten seconds would not begin with a still screen, and frames
    // drawn there would be counted as waste.
    const Frames resultsComing = table.Wait(10);
    report.Check("Most draw calls in a frame", std::max(match.mostDrawCalls, resultsComing.mostDrawCalls), 30,
                 "{}");
    report.Check("Frames drawn in 10 s of a still screen", table.Wait(10).drawn, 0, "{}");
    report.Check("Frames run in 10 s in the background", table.WaitInBackground(10).run, 0, "{}");
}

/// The peak of a window of that size that draws one small picture, the median of a few.
double WindowFloor(Screen screen) {
    std::vector<double> peaks;
    for (int run = 0; run < kFloorLaunches; ++run) {
        peaks.push_back(Launch::Of(Program("rura-empty-window"),
                                   {std::to_string(screen.width), std::to_string(screen.height)})
                            .peakMemory);
    }
    return Quantile(peaks, 0.5);
}

std::string Shares(const MemoryShares& shares) {
    return fmt::format(
        "{:.1f} MB heap, {:.1f} MB other memory of no file, {:.1f} MB the graphics driver's code, "
        "{:.1f} MB the host, {:.1f} MB other libraries and files",
        shares.heap, shares.anonymous, shares.graphicsDriver, shares.program, shares.libraries);
}

/// Returns the peak by the results of the first matches, for the pictures' figure.
double MeasureRealHost(Report& report) {
    // The default size, which the run with huge avatars uses too, so that the two peaks can be
    // compared.
    const Screen window;
    const double floor = WindowFloor(window);
    const HostRun run = RealHost(window, Avatars::Small).Play(kLastMatch, kSettledMatch);
    report.Check(fmt::format("Peak memory over {} matches", kLastMatch), run.peak, floor + 48, "{:.1f} MB",
                 floor);
    Report::Note(fmt::format(
        "rura-host --pipe in a window of {} x {}, against rura-server on loopback, at {} times the real "
        "clock, "
        "every frame drawn and presented; pictures and log uploads over HTTP on loopback; floor: the peak "
        "of a window of that size that draws one small picture",
        window.width, window.height, kRealHostSpeed));
    // What a frame happens to hold at the results moves by a few megabytes, so each end is the median of
    // a few matches.
    const auto around = [&run](int match) {
        // Matches count from 1 and the end of the range is left out, so match 10 takes indices 5
        // to 9, which are matches 6 to 10. There must be at least as many residents as the match
        // number.
        return Quantile({run.residents.begin() + match - kGrowthWindow, run.residents.begin() + match}, 0.5);
    };
    const double settled = around(kSettledMatch);
    const double last = around(kLastMatch);
    // Only growth can miss the limit; a run that ends with less memory gives a negative figure and
    // passes.
    report.Check(fmt::format("Growth from match {} to match {}", kSettledMatch, kLastMatch), last - settled,
                 1, "{:.2f} MB");
    Report::Note(
        fmt::format("resident memory at the results, the median of {} matches up to each: {:.1f} MB, "
                    "then {:.1f} MB; heap {:+.2f} MB, other memory of no file {:+.2f} MB",
                    kGrowthWindow, settled, last, run.lastShares.heap - run.settledShares.heap,
                    run.lastShares.anonymous - run.settledShares.anonymous));
    Report::Note("at the end: " + Shares(run.lastShares));
    // The peak by the second match, not of the whole run: the huge avatars are played for two
    // matches, and a peak over fifty would be a looser floor.
    return run.peaks.at(kPictureMatches - 1);
}

void MeasurePhoneScreen(Report& report) {
    const Screen phone{.width = 1080, .height = 2340};
    // The floor is measured again at this size, since a window's own buffers grow with its pixels;
    // the 48 MB on top of it stay the same.
    const double floor = WindowFloor(phone);
    // The settled match is the first, because this run reports no growth and is too short to reach
    // kSettledMatch.
    const HostRun run = RealHost(phone, Avatars::Small).Play(kPhoneMatches, 1);
    report.Check(
        fmt::format("The same at {} x {}, over {} matches", phone.width, phone.height, kPhoneMatches),
        run.peak, floor + 48, "{:.1f} MB", floor);
    Report::Note("floor: the peak of a window of that size that draws one small picture; at the end: " +
                 Shares(run.lastShares));
}

// The small avatars' peak is both the floor shown and the base of the limit, so the 8 MB are all
// that larger source pictures may add.
void MeasureHugePictures(Report& report, double smallPictures) {
    const HostRun run = RealHost(Screen{}, Avatars::Huge).Play(kPictureMatches, 1);
    report.Check(fmt::format("Peak over {} matches with avatars of 4096 x 4096", kPictureMatches), run.peak,
                 smallPictures + 8, "{:.1f} MB", smallPictures);
    Report::Note(
        fmt::format("floor: the peak of the first {} of the matches above, whose avatars are of 256 x 256",
                    kPictureMatches));
}

// The measuring is all done by the first call; the rest judges its figures. The time to get the
// table back does not tell which bound ended a burst, so each burst has a yes-or-no row beside its
// time.
void ReportHostileServer(Report& report) {
    const HostileServerFigures figures = MeasureHostileServer();
    report.Check("A burst of 20,000 small messages: table back after", figures.burstSeconds, 3, "{:.1f} s");
    report.Confirm("The connection's bound on waiting messages cut it off", figures.burstCutByConnection);
    Report::Note(
        "keep-alive answers, which the table never holds, so that only the connection's bound can cut them "
        "off; the server keeps all of them; the bound is known by its log line");
    report.Check("A burst of 600 turns: table back after", figures.tableBurstSeconds, 3, "{:.1f} s");
    report.Confirm("The table's bound of 200 waiting messages cut it off", figures.tableBurstCutByTable);
    Report::Note(
        "turns of two players by turns, which the table shows one at a time; fewer than the connection "
        "holds, so that only the table's bound can cut them off; the bound is known by its log line");
    report.Check("Peak memory under 10 s of 10 KB messages", figures.floodPeak, figures.memoryAtTable + 16,
                 "{:.1f} MB", figures.memoryAtTable);
    report.Check("Then the table back after", figures.afterFloodSeconds, 3, "{:.1f} s");
    // The allowance of 32 MB has room for two messages of 15 MB at once, but not for three.
    report.Check("Peak memory with 15 MB unreadable messages", figures.bigMessagesPeak,
                 figures.memoryAtTable + 32, "{:.1f} MB", figures.memoryAtTable);
    report.Check("Log uploads over all of these and 55 more faults", figures.uploadedMegabytes,
                 kMostUploadedMegabytes, "{:.2f} MB");
    Report::Note(
        fmt::format("rura-host --pipe --headless on the real clock, at a stand-in table on loopback; "
                    "floor: its memory at the table; {} uploads",
                    figures.uploads));
}

}  // namespace
}  // namespace bench

// Exits with 0 when all limits were met, 1 when any was missed, and 2 when something threw, so a
// script can tell a poor figure from a run that failed.
int main(int argc, char** argv) try {
    // Text that does not start with a number reads as 0 and is refused below, just as a negative
    // number is.
    const int matchSeconds = argc == 2 ? std::atoi(argv[1]) : standin::Options().matchTime;
    if (argc > 2 || matchSeconds <= 0) {
        throw std::runtime_error("the only argument is the seconds of a match, 300 by default");
    }
    // Without a sound card the mixer would never start, and its memory would go uncounted.
    setenv("ALSOFT_DRIVERS", "null", 0);
    bench::Report report;
    bench::MeasureSize(report);
    bench::MeasureStart(report);
    bench::MeasureLongVersionList(report);
    {
        // The argument reaches this table alone. The block destroys the table, and the window it
        // owns, before the host's matches are measured.
        bench::WindowedTable table(matchSeconds);
        bench::MeasureFrames(report, table);
    }
    const double smallPictures = bench::MeasureRealHost(report);
    bench::MeasurePhoneScreen(report);
    bench::MeasureHugePictures(report, smallPictures);
    // Last, because this program's peak, which the matches' figure counts, would keep the messages it makes.
    bench::ReportHostileServer(report);
    return report.AllMet() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "rura-bench: {}\n", error.what());
    return 2;
}
