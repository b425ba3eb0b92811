// `unwind events`: its command line, the table and the plot of a folder of stand-in lines, and what a
// headless autoplay run leaves for it to print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EventsCommand.h"
#include "app/EventsPlot.h"
#include "platform/backend/Image.h"
#include "support/TempFolder.h"
#include "tests/app/RunUnwind.h"
#include "tests/platform/sdk/StandInLines.h"

using namespace Zorvo::App;

namespace {

// The COUNT column of the printed row for that service, kind and event; -1 when there is none.
long PrintedCount(const std::string& output, const std::string& service, const std::string& kind,
                  const std::string& name) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // A line counts only if its first three words match and its fourth reads as a number. A
        // heading or a "skipped ..." line therefore drops out without a special case.
        std::istringstream cells(line);
        std::string s, k, n;
        long count = -1;
        if (cells >> s >> k >> n >> count && s == service && k == kind && n == name) return count;
    }
    return -1;
}

TEST(EventsCommandLine, TakesTheFolderAndItsOptions) {
    ParseResult r =
        ParseCommandLine({"events", "/tmp/d", "--service", "firebase", "--since", "2.5", "--plot", "p.png"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.mode, Mode::Events);
    EXPECT_EQ(r.options.eventsDir, "/tmp/d");
    EXPECT_EQ(r.options.eventsService, "firebase");
    EXPECT_EQ(r.options.eventsSince, 2.5);
    EXPECT_EQ(r.options.eventsPlot, "p.png");
    // Left out, --since has to leave a value that tests false, which is how a run without a time
    // limit is told from one with it.
    EXPECT_FALSE(ParseCommandLine({"events", "/tmp/d"}).options.eventsSince);
    // The refusals, in order: no folder, an option where the folder belongs, a word for a number,
    // an infinity (which common number parsers accept, so it needs its own refusal), an option
    // without its value, and an option that events does not take. The last argument labels a
    // failure.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"events"},
                                                                                     {"events", "--service", "log"},
                                                                                     {"events", "d", "--since", "soon"},
                                                                                     {"events", "d", "--since", "inf"},
                                                                                     {"events", "d", "--plot"},
                                                                                     {"events", "d", "--frames", "3"}})
        EXPECT_FALSE(ParseCommandLine(bad).error.empty()) << bad.back();
}

class EventsCommand : public ::testing::Test {
protected:
    // Writes twelve lines: one session line, then 1 + 2 + 3 + 4 = 10 play_level events, then one
    // line that is not JSON. The tests below rely on these numbers. The stream closes when the
    // constructor ends, so the file is complete before a test calls Run.
    EventsCommand() {
        std::filesystem::create_directories(folder / "analytics");
        std::ofstream log(folder / "analytics/log.jsonl");
        log << R"({"t":0.0,"kind":"session","service":"log"})"
            << "\n";
        // Level n is written n times, at seconds 10n, 10n + 1 and so on: level 3 gives 30, 31 and
        // 32. Revenue rises from 0.01 at level 1 to 0.04 at level 4.
        for (int level = 1; level <= 4; ++level)
            for (int i = 0; i < level; ++i)
                log << R"({"t":)" << level * 10 + i << R"(,"kind":"event","name":"play_level","params":{"level":)"
                    << level << R"(,"cumulative_revenue":)" << level * 0.01 << "}}\n";
        log << "garbage\n";
    }
    // Goes through the real parser, so a test passes only what follows the folder. Both streams
    // keep their text between calls, so a second Run in one test adds to what the first printed.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"events", folder.path});
        ParseResult parsed = ParseCommandLine(args);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        return RunEventsCommand(parsed.options, out, err);
    }

    support::TempFolder folder;
    std::ostringstream out, err;
};

TEST_F(EventsCommand, PrintsARowPerEventAndNamesTheSkippedLine) {
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(PrintedCount(out.str(), "log", "event", "play_level"), 10) << out.str();
    // The bad line is the twelfth, after one session line and ten events. It is reported by file
    // and line, and the run still returns 0.
    EXPECT_NE(out.str().find("skipped " + (folder / "analytics/log.jsonl") + ":12: not JSON"), std::string::npos)
        << out.str();
    // The fixture writes only log.jsonl, so asking for another service finds no file: status 1,
    // with the reason in the error stream.
    EXPECT_EQ(Run({"--service", "adjust"}), 1);
    EXPECT_NE(err.str().find("unwind events: no " + (folder / "analytics/adjust.jsonl")), std::string::npos)
        << err.str();
}

TEST_F(EventsCommand, ThePlotShowsABarPerLevelGrowingWithItsEventsAndTheRevenue) {
    const std::string png = folder / "plot.png";
    EXPECT_EQ(Run({"--plot", png}), 0) << err.str();
    engine::backend::RgbaImage image;
    ASSERT_TRUE(engine::backend::LoadPng(png, image));
    ASSERT_EQ(image.width, EVENTS_PLOT_WIDTH);
    ASSERT_EQ(image.height, EVENTS_PLOT_HEIGHT);
    // Colours are matched by loose thresholds rather than exact values, so a small change of shade
    // does not fail the test.
    auto blue = [&](float x, float y) {
        const engine::backend::Rgba p = image.AtScreen({x, y});
        return p.b > 200 && p.r < 120;
    };
    auto green = [&](float x, float y) {
        const engine::backend::Rgba p = image.AtScreen({x, y});
        return p.g > 170 && p.r < 120 && p.b < 150;
    };
    // Four levels, four bars; level n has n events, the fourth bar reaches the top.
    const PlotArea a = LEVEL_CHART;
    const float slot = a.width / 4;
    for (int bar = 0; bar < 4; ++bar) {
        const float x = a.x + slot * (bar + 0.5f);
        // The tallest bar stands for 4 events and fills the area, so bar 0 is a quarter of its
        // height and bar 1 a half. Each bar is sampled at the middle of its slot, 12 below and 12
        // above its expected top; y grows upwards here.
        const float height = a.height * static_cast<float>(bar + 1) / 4;
        EXPECT_TRUE(blue(x, a.y + height - 12)) << "bar " << bar << " too low";
        EXPECT_FALSE(blue(x, a.y + height + 12)) << "bar " << bar << " too high";
    }
    // Revenue: low at the start, the most at the end.
    const PlotArea r = REVENUE_CHART;
    EXPECT_TRUE(green(r.x + r.width - 8, r.y + r.height - 12));
    // The first revenue is a quarter of the last, so the left edge must not be green at half
    // height, yet must be green close to the bottom.
    EXPECT_FALSE(green(r.x + 8, r.y + r.height / 2));
    EXPECT_TRUE(green(r.x + 8, r.y + 8));
}

TEST(EventsAfterAutoplay, AHeadlessRunLeavesLevelEventsThatTheCommandPrints) {
    const std::string dir = apptest::TempDataDir("events-autoplay");
    apptest::RunResult play = apptest::RunUnwind("--headless --autoplay 5 --data-dir " + dir);
    ASSERT_EQ(play.status, 0) << play.output;
    for (const char* service : {"log", "firebase", "facebook"}) {
        const auto events = sdktest::OfKind(sdktest::ReadLines(dir + "/analytics/" + service + ".jsonl"), "event");
        int levels = 0;
        for (const auto& e : events) levels += e["name"] == "play_level";
        EXPECT_EQ(levels, 6) << service << ": a play_level for each of levels 1 to 6";
    }
    // A second process prints the table, so it can draw only on the files the first one left in
    // the folder.
    apptest::RunResult printed = apptest::RunUnwind("events " + dir);
    ASSERT_EQ(printed.status, 0) << printed.output;
    EXPECT_EQ(PrintedCount(printed.output, "log", "event", "play_level"), 6) << printed.output;
    EXPECT_EQ(PrintedCount(printed.output, "firebase", "event", "play_level"), 6) << printed.output;
    // Five levels end and a sixth is begun, hence 5 game_over events beside 6 play_level events.
    EXPECT_EQ(PrintedCount(printed.output, "facebook", "event", "game_over"), 5) << printed.output;
}

}  // namespace
