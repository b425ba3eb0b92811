// A writer killed at any moment leaves the store at its last completed Save, never in between.
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "support/KilledWriter.h"
#include "support/TempFolder.h"

using engine::PlayerPrefs;

namespace {

constexpr int SAVES_PER_ROUND = 40;
constexpr int ROUNDS = 3;

// Writer and watcher on different CPUs: otherwise the woken watcher preempts the writer right after
// each report, and every kill lands between two saves instead of inside one.
struct CpuPair {
    int writer = -1;
    int watcher = -1;
};

CpuPair PickCpus() {
    cpu_set_t allowed;
    CpuPair pair;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return pair;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        if (pair.writer < 0) {
            pair.writer = cpu;
        } else {
            pair.watcher = cpu;
            break;
        }
    }
    return pair;
}

void PinTo(int cpu) {
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

std::string Key(int n) { return "k" + std::to_string(n); }
std::string Text(int n) { return std::string(static_cast<size_t>(n % 97) * 13, 't') + std::to_string(n); }

void Report(int reportFd, int32_t n) {
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
}

// Save n sets every value to n's version, adds k<n> and drops k<n-3>. In the background a save is
// reported when the save thread says its commit landed; at most two are on their way at a time.
[[noreturn]] void Writer(const std::string& file, int reportFd, bool background) {
    PlayerPrefs p;
    if (!p.OpenFile(file)) _exit(2);
    const int first = p.GetInt("n", 0) + 1;
    if (background) {
        p.SetSaveListener([=](uint64_t ticket) { Report(reportFd, first - 1 + static_cast<int32_t>(ticket)); });
        p.SetBackgroundSaves(true);
    }
    for (int n = first;; ++n) {
        p.SetInt("n", n);
        p.SetFloat("f", static_cast<float>(n) * 0.5f);
        p.SetString("s", Text(n));
        p.SetInt(Key(n), n);
        p.DeleteKey(Key(n - 3));
        if (!p.Save()) _exit(3);
        if (!background) Report(reportFd, n);
        while (p.lastSaveTicket() > p.savedTicket() + 1) sched_yield();
    }
}

void ExpectWholeSave(const PlayerPrefs& p, int n) {
    EXPECT_EQ(p.GetFloat("f"), static_cast<float>(n) * 0.5f);
    EXPECT_EQ(p.GetString("s"), Text(n));
    size_t kept = static_cast<size_t>(std::min(n, 3));
    EXPECT_EQ(p.size(), 3 + kept);
    for (int i = n - static_cast<int>(kept) + 1; i <= n; ++i) EXPECT_EQ(p.GetInt(Key(i), -1), i) << i;
    EXPECT_FALSE(p.HasKey(Key(n + 1)));
}

class PlayerPrefsCrash : public testing::TestWithParam<bool> {};

TEST_P(PlayerPrefsCrash, KilledWriterLeavesTheLastCompletedSave) {
    const bool background = GetParam();
    // The kill may land after a commit but before its report went out; in the background, a commit
    // may hold the two saves on their way.
    const int unreported = background ? 2 : 1;
    support::TempFolder dir;
    const std::string file = dir / PlayerPrefs::FILE_NAME;
    int before = 0;
    const CpuPair cpus = PickCpus();
    cpu_set_t original;
    sched_getaffinity(0, sizeof original, &original);
    if (cpus.watcher >= 0) PinTo(cpus.watcher);
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int last = before;
        support::KilledWriter writer = support::RunAndKill(
            [&](int fd) {
                if (cpus.watcher >= 0) PinTo(cpus.writer);
                Writer(file, fd, background);
            },
            SAVES_PER_ROUND, [&last](int32_t n) { last = n; });
        ASSERT_EQ(writer.reportsBeforeKill, SAVES_PER_ROUND) << "writer stopped early, status " << writer.status;
        ASSERT_TRUE(writer.killed());

        PlayerPrefs p;
        ASSERT_TRUE(p.OpenFile(file));
        int stored = p.GetInt("n", -1);
        EXPECT_TRUE(stored >= last && stored <= last + unreported) << "stored " << stored << ", last reported " << last;
        ExpectWholeSave(p, stored);
        before = stored;
    }
    sched_setaffinity(0, sizeof original, &original);
}

INSTANTIATE_TEST_SUITE_P(Saves, PlayerPrefsCrash, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "InTheBackground" : "InTheFrame";
                         });

}  // namespace
