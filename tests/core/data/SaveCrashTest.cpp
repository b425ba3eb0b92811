// A writer killed in the middle of its save loop loses at most what it had not saved yet, and the
// store it leaves behind always opens and reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "core/data/Game.h"
#include "core/event/EventList.h"
#include "support/KilledWriter.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/core/data/DataTestSupport.h"

using namespace Zorvo;

namespace {

// The child: one start of the application, then a level won and saved every frame, each save
// reported to the parent once it returned.
[[noreturn]] void RunWriter(const std::string& dir, int reportFd) {
    engine::Log::SetStderrEnabled(false);
    {
        datatest::AppRun run(dir);
        for (int i = 0; i < 1'000'000; ++i) {
            run.player().AddLevel();
            EventController::RaiseEvent(EventList::SAVE_DATA);
            run.Frame();
            int32_t saved = run.hub->lastSaveOk ? run.player().level : -1;
            if (write(reportFd, &saved, sizeof saved) != static_cast<ssize_t>(sizeof saved)) break;
        }
    }
    _exit(0);
}

}  // namespace

TEST(SaveCrash, KillingTheWriterMidRunKeepsEverySavedLevelAndAReadableStore) {
    support::TempFolder dir;
    int32_t lastSaved = 1;
    const int rounds = 8;
    std::mt19937 rng(1234);
    std::uniform_int_distribution<uint32_t> spins(0, 2'000'000);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Kill after a different number of saves each round, so the kill lands at varying points.
        const int reports = 5 + round * 7;
        auto eachReport = [&lastSaved](int32_t level) {
            EXPECT_EQ(level, lastSaved + 1) << "each report is one more saved level";
            lastSaved = level;
        };
        // Then let the writer run on for a varying stretch of work, so the kill lands at any point of a
        // save rather than right after one.
        auto spin = [&] {
            for (volatile uint32_t n = 0; n < spins(rng);) n = n + 1;
        };
        support::KilledWriter writer =
            support::RunAndKill([&dir](int fd) { RunWriter(dir.path, fd); }, reports, eachReport, spin);
        ASSERT_EQ(writer.reportsBeforeKill, reports) << "the writer stopped reporting";
        ASSERT_TRUE(writer.killed());

        // The next start: the file opens as it is (nothing moved aside) and the record reads cleanly.
        support::LogCapture log;
        {
            datatest::AppRun run(dir.path);
            ASSERT_TRUE(run.opened);
            EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
            const PlayerSecret& p = run.player();
            EXPECT_EQ(p.session, round + 2) << "every earlier start was saved";
            EXPECT_GE(p.level, lastSaved);
            EXPECT_LE(p.level, lastSaved + 1) << "at most the one save in flight got through";
            lastSaved = p.level;
            Pool::Get<Zorvo::Game>()->isDebugReset = true;  // this check run leaves the store as it found it
        }
        for (auto& entry : std::filesystem::directory_iterator(dir.path))
            EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}
