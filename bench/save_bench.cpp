// What one end-of-frame save of the player record costs: JSON, digest, encryption and the flush.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/data/storage/Fields.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

// The saved player record's size and shape.
struct PlayerRecord {
    int64_t lastTickPlayTime = 638500000000000000;
    int64_t startTickPlayTime = 638500000100000000;
    std::string lastVersion = "1.4.2";
    int32_t session = 57;
    bool isNoAds = false;
    int32_t gold = 0;
    int32_t level = 143;
    int32_t levelTracking = 143;
    int32_t levelFirstTime = 142;
    int32_t countPlayLevel = 2;
    int32_t sessionStartLevel = 55;
    std::map<std::string, std::string> dictUserVersion{{"1.2.0", "A"}, {"1.3.0", "B"}, {"1.4.2", "B"}};
    bool isAddedSlot = false;
    bool IsFirstTime() const { return session == 1; }
    int32_t LevelSessionCount() const { return session - sessionStartLevel + 1; }
    static constexpr auto Fields() {
        using R = PlayerRecord;
        return std::tuple{Zorvo::Field{"lastTickPlayTime", &R::lastTickPlayTime},
                          Zorvo::Field{"startTickPlayTime", &R::startTickPlayTime},
                          Zorvo::Field{"lastVersion", &R::lastVersion},
                          Zorvo::Field{"session", &R::session},
                          Zorvo::Field{"isNoAds", &R::isNoAds},
                          Zorvo::Field{"gold", &R::gold},
                          Zorvo::Field{"level", &R::level},
                          Zorvo::Field{"levelTracking", &R::levelTracking},
                          Zorvo::Field{"levelFirstTime", &R::levelFirstTime},
                          Zorvo::Field{"countPlayLevel", &R::countPlayLevel},
                          Zorvo::Field{"sessionStartLevel", &R::sessionStartLevel},
                          Zorvo::Field{"dictUserVersion", &R::dictUserVersion},
                          Zorvo::Field{"isAddedSlot", &R::isAddedSlot}};
    }
    static constexpr auto Properties() {
        return std::tuple{Zorvo::Property{"IsFirstTime", &PlayerRecord::IsFirstTime},
                          Zorvo::Property{"LevelSessionCount", &PlayerRecord::LevelSessionCount}};
    }
};

Zorvo::SecureStoreParams Params() {
    auto p = Zorvo::SecureStoreParams::FromText(
        R"({"keyPassPhrase":"360284fda8ef268db2443f7caf666079","valuePassPhrase":"8a5c3261fe57c037300e83fb069a3b11",)"
        R"("salt":"4a953d3f7a21e174"})",
        "bench");
    return p ? *p : Zorvo::SecureStoreParams{};
}

class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "unwind-save-bench-XXXXXX").string();
        m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
        auto prefs = std::make_unique<engine::PlayerPrefs>();
        prefs->OpenFile(m_dir + "/prefs.sqlite");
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

// The whole save: record to JSON, protected entry, one transaction on disk.
void BM_SaveRecordAndFlush(benchmark::State& state) {
    ScratchStore store;
    Zorvo::JsonModule json;
    Zorvo::SecurePrefsModule secure(json, Params());
    PlayerRecord record;
    for (auto _ : state) {
        ++record.session;
        secure.SetObject("PlayerData", record);
        if (!secure.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveRecordAndFlush);

// The part inside the frame that is not the disk: JSON, digest and encryption.
void BM_ProtectRecord(benchmark::State& state) {
    ScratchStore store;
    Zorvo::JsonModule json;
    Zorvo::SecurePrefsModule secure(json, Params());
    PlayerRecord record;
    for (auto _ : state) {
        ++record.session;
        secure.SetObject("PlayerData", record);
    }
}
BENCHMARK(BM_ProtectRecord);

// Loading at start-up: decrypt, check and read the record back.
void BM_LoadRecord(benchmark::State& state) {
    ScratchStore store;
    Zorvo::JsonModule json;
    Zorvo::SecurePrefsModule secure(json, Params());
    secure.SetObject("PlayerData", PlayerRecord{});
    for (auto _ : state) benchmark::DoNotOptimize(secure.GetObject("PlayerData", PlayerRecord{}));
}
BENCHMARK(BM_LoadRecord);

}  // namespace

BENCHMARK_MAIN();
