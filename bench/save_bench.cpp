// What one end-of-frame save of the player record costs: JSON, digest, encryption and the flush.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/SlowDisk.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

// The saved player record, filled the way a player some weeks in would have it.
Zorvo::PlayerSecret SampleRecord() {
    Zorvo::PlayerSecret r;
    r.lastTickPlayTime = 638500000000000000;
    r.startTickPlayTime = 638500000100000000;
    r.lastVersion = "1.4.2";
    r.session = 57;
    r.level = 143;
    r.levelTracking = 143;
    r.levelFirstTime = 142;
    r.countPlayLevel = 2;
    r.sessionStartLevel = 55;
    r.dictUserVersion = {{"1.2.0", "A"}, {"1.3.0", "B"}, {"1.4.2", "B"}};
    return r;
}

Zorvo::SecureStoreParams Params() {
    auto p = Zorvo::SecureStoreParams::FromText(
        R"({"keyPassPhrase":"360284fda8ef268db2443f7caf666079","valuePassPhrase":"8a5c3261fe57c037300e83fb069a3b11",)"
        R"("salt":"4a953d3f7a21e174"})",
        "bench");
    return p ? *p : Zorvo::SecureStoreParams{};
}

class ScratchStore {
public:
    explicit ScratchStore(bool background = false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "unwind-save-bench-XXXXXX").string();
        m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
        auto prefs = std::make_unique<engine::PlayerPrefs>();
        prefs->OpenFile(m_dir + "/prefs.sqlite");
        prefs->SetBackgroundSaves(background);
        m_previous = engine::PlayerPrefs::SetInstance(std::move(prefs));
    }
    ~ScratchStore() {
        engine::PlayerPrefs::SetInstance(std::move(m_previous));
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::string m_dir;
    std::unique_ptr<engine::PlayerPrefs> m_previous;
};

// The protected store over a scratch preferences file.
struct SecureSave {
    explicit SecureSave(bool background = false) : store(background) {}
    ScratchStore store;
    Zorvo::JsonModule json;
    Zorvo::SecurePrefsModule secure{json, Params()};
};

// The whole save: record to JSON, protected entry, one transaction on disk.
void BM_SaveRecordAndFlush(benchmark::State& state) {
    SecureSave save;
    Zorvo::PlayerSecret record = SampleRecord();
    for (auto _ : state) {
        ++record.session;
        save.secure.SetObject("PlayerData", record);
        if (!save.secure.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveRecordAndFlush);

// What the frame that asks for a save spends on it, on a disk whose every sync takes range(0)
// microseconds more (0: the real disk), with the commit in the frame (range(1) == 0) or handed to
// the store's save thread (1). The frame's work: the record to its protected entry, then Save.
void BM_FrameThatAsksForASave(benchmark::State& state) {
    bench::SlowDisk disk{std::chrono::microseconds(state.range(0))};
    const bool background = state.range(1) != 0;
    SecureSave save(background);
    Zorvo::PlayerSecret record = SampleRecord();
    for (auto _ : state) {
        ++record.session;
        save.secure.SetObject("PlayerData", record);
        if (!save.secure.Save()) state.SkipWithError("save failed");
    }
    // After the timed loop: the disk catches up outside the measurement.
    if (!engine::PlayerPrefs::Instance().WaitForSaves()) state.SkipWithError("a background save failed");
    state.SetLabel(background ? "in the background" : "in the frame");
}
BENCHMARK(BM_FrameThatAsksForASave)->ArgsProduct({{0, 4000}, {0, 1}})->ArgNames({"sync_delay_us", "background"});

// The part inside the frame that is not the disk: JSON, digest and encryption.
void BM_ProtectRecord(benchmark::State& state) {
    SecureSave save;
    Zorvo::PlayerSecret record = SampleRecord();
    for (auto _ : state) {
        ++record.session;
        save.secure.SetObject("PlayerData", record);
    }
}
BENCHMARK(BM_ProtectRecord);

// Loading at start-up: decrypt, check and read the record back.
void BM_LoadRecord(benchmark::State& state) {
    SecureSave save;
    save.secure.SetObject("PlayerData", SampleRecord());
    for (auto _ : state) benchmark::DoNotOptimize(save.secure.GetObject("PlayerData", Zorvo::PlayerSecret{}));
}
BENCHMARK(BM_LoadRecord);

}  // namespace

BENCHMARK_MAIN();
