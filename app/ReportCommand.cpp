/*
 * Measures a range of levels and writes the results to a directory as a CSV table, an HTML page
 * and two plots. Boards are dealt one after another on the calling thread, then shared with the
 * worker threads, which put their results in `rows` by index. The calling thread meanwhile redraws
 * the progress bar on `err`. Output files are written after the workers have joined, and a
 * one-line summary goes to `out` last.
 */
#include "app/ReportCommand.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/LevelBoards.h"
#include "app/LevelReport.h"
#include "app/ReportPlots.h"

namespace Zorvo::App {

namespace {

constexpr int EXIT_ASSETS = 1;
constexpr int EXIT_REFUSED = 2;
constexpr int WORKERS = 2;
constexpr int USABLE_SLOTS = 6;
constexpr int BAR_WIDTH = 40;

void ProgressBar(std::ostream& err, size_t done, size_t total) {
    // 3 of 10 levels fill 3 * 40 / 10 = 12 cells and leave 28 blank. `done` must not exceed
    // `total`, or the blank count wraps; a total of 0 shows a full bar.
    const size_t filled = total ? done * BAR_WIDTH / total : BAR_WIDTH;
    err << "\rreport [" << std::string(filled, '#') << std::string(BAR_WIDTH - filled, ' ') << "] " << done << "/"
        << total << " levels" << (done == total ? "\n" : "") << std::flush;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so the test below also catches a write that fails late, along
    // with a failed open.
    file.close();
    if (!file) {
        err << "unwind report: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int RunReportCommand(const Options& options, std::ostream& out, std::ostream& err) {
    // The boards are dealt on this thread (the generator and its runtime are process-wide); the
    // measuring, which only reads them, runs on the workers.
    std::vector<BoardPicture> boards;
    {
        LevelBoards dealer(options.assetsDir);
        if (!dealer.ok()) {
            err << "unwind report: " << dealer.error() << "\n";
            return EXIT_ASSETS;
        }
        for (int level = options.reportFirst; level <= options.reportLast; ++level) {
            std::string why;
            boards.emplace_back();
            if (!dealer.Picture(level, USABLE_SLOTS, boards.back(), why)) {
                err << "unwind report: " << why << "\n";
                return EXIT_REFUSED;
            }
        }
    }
    std::error_code ec;
    const std::filesystem::path dir(options.reportOut);
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err << "unwind report: cannot create " << dir.string() << ": " << ec.message() << "\n";
        return EXIT_REFUSED;
    }

    // Sized before the threads start and not resized after, so workers can fill separate elements
    // without the lock.
    std::vector<LevelRow> rows(boards.size());
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable progress;
    size_t done = 0;
    auto work = [&] {
        // The atomic increment gives each index to one worker; with levels from 5, index 2 is
        // level 7.
        for (size_t i = next++; i < boards.size(); i = next++) {
            rows[i] = MeasureLevel(options.reportFirst + static_cast<int>(i), boards[i], options.randomPlays);
            std::lock_guard lock(mutex);
            ++done;
            progress.notify_one();
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w) workers.emplace_back(work);
    {
        std::unique_lock lock(mutex);
        size_t shown = 0;
        ProgressBar(err, 0, boards.size());
        while (shown < boards.size()) {
            // The predicate handles progress made before the wait began, and several levels
            // finished together show as one redraw.
            progress.wait(lock, [&] { return done > shown; });
            shown = done;
            ProgressBar(err, shown, boards.size());
        }
    }
    for (auto& worker : workers) worker.join();

    // The order matters: the drawing calls below take the difficulty plot from index 0 and the win
    // rates from index 1.
    const std::vector<std::string> plots{"difficulty.png", "winrates.png"};
    if (!WriteFile(dir / "report.csv", ReportCsv(rows), err) ||
        !WriteFile(dir / "report.html", ReportHtml(rows, plots), err))
        return EXIT_REFUSED;
    if (!DrawDifficultyPlot(rows, (dir / plots[0]).string()) || !DrawWinRatePlot(rows, (dir / plots[1]).string())) {
        err << "unwind report: cannot draw the plots into " << dir.string() << "\n";
        return EXIT_REFUSED;
    }
    int six = 0, seven = 0, lookahead = 0, greedy = 0;
    for (const LevelRow& r : rows) {
        // A row counts when the answer is Yes; other outcomes add 0.
        six += r.six == Solvable::Yes;
        seven += r.seven == Solvable::Yes;
        lookahead += r.lookaheadWins;
        greedy += r.greedyWins;
    }
    out << "report: levels " << options.reportFirst << "-" << options.reportLast << ", winnable with 6 slots " << six
        << ", with 7 " << seven << ", look-ahead wins " << lookahead << ", greedy wins " << greedy << "; written to "
        << dir.string() << "\n";
    return 0;
}

}  // namespace Zorvo::App
