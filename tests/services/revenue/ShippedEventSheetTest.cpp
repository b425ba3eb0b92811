// The event sheet the game ships: services_config.json holds the import of assets/sheets/events.csv,
// and the milestones read from it are the ones the sheet was written for.
#include <gtest/gtest.h>

#include "platform/engine/FileText.h"
#include "services/hub/ServicesConfigLoader.h"
#include "services/revenue/EventSheetRows.h"
#include "support/ShippedAssets.h"
#include "util/CsvReader.h"

using namespace Zorvo;

namespace {

// Checks the event sheet inside the shipped config from two sides. The first test reads the
// exported CSV through the same row reader an import would need and compares it with the config
// row by row, so a sheet edited without a new import fails. The second asks the sheet for its
// milestones and compares them with fixed lists. Both load the config afresh through this helper,
// which returns null when no config came back, so they assert on the pointer before using it.
std::shared_ptr<AdjustAnalyticEventConfig> ShippedSheet() {
    ServicesConfigLoadResult loaded = LoadServicesConfigFile(support::AssetPath(SERVICES_CONFIG_FILE));
    EXPECT_TRUE(loaded.ok());
    return loaded.config ? loaded.config->adjustEventConfig : nullptr;
}

}  // namespace

TEST(ShippedEventSheet, TheConfigHoldsTheSheetAsExported) {
    const auto sheet = ShippedSheet();
    ASSERT_NE(sheet, nullptr);
    const engine::FileText csv = engine::ReadFileText(support::AssetPath("sheets/events.csv"));
    ASSERT_TRUE(csv.ok()) << csv.error;
    const CsvTable table = ReadCsv(csv.text);
    ASSERT_TRUE(table.ok()) << table.error;
    const EventSheetRead read = ReadEventSheetRows(table.rows);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.missingColumns.empty());
    // Re-run `unwind import-sheet events assets/sheets/events.csv` after changing the sheet.
    ASSERT_EQ(sheet->listData.size(), read.listData.size());
    // The sizes are already asserted equal, so one index is valid in both lists. Rows are matched
    // by position, which means a changed order fails as well as a changed row.
    for (size_t i = 0; i < read.listData.size(); ++i) {
        const auto& shipped = sheet->listData[i];
        const auto& exported = read.listData[i];
        EXPECT_EQ(shipped.gameEvent, exported.gameEvent) << i;
        // Pairs of pointers let one loop body compare the Android and the iOS half of a row
        // without copying either.
        for (auto [a, b] : {std::pair{&shipped.android, &exported.android}, std::pair{&shipped.iOS, &exported.iOS}}) {
            EXPECT_EQ(a->adjustEventId, b->adjustEventId) << exported.gameEvent;
            EXPECT_EQ(a->isPushEventFirebase, b->isPushEventFirebase) << exported.gameEvent;
            EXPECT_EQ(a->isAdjustRev, b->isAdjustRev) << exported.gameEvent;
        }
    }
}

TEST(ShippedEventSheet, YieldsTheAdCountCentAndLevelMilestones) {
    const auto sheet = ShippedSheet();
    ASSERT_NE(sheet, nullptr);
    const auto counts = sheet->GetListMilestone();
    // at() throws for a class without an entry, so the map has to hold all four classes, even
    // banners, whose list is empty.
    EXPECT_EQ(counts.at(RevAdType::INTER), (std::vector<int32_t>{5, 10, 20}));
    EXPECT_EQ(counts.at(RevAdType::REWARD), (std::vector<int32_t>{5, 10}));
    EXPECT_EQ(counts.at(RevAdType::INTER_N_REWARD), (std::vector<int32_t>{10, 20, 50}));
    EXPECT_TRUE(counts.at(RevAdType::BANNER).empty());

    std::vector<std::string> cents;
    for (const RevMilestone& m : sheet->GetListRevAllAdCentMilestone()) cents.push_back(m.eventName);
    // These are the same five names, in the same order, that ServiceData uses when it gets no
    // sheet.
    EXPECT_EQ(cents, (std::vector<std::string>{"rev_all_ad_1_cent", "rev_all_ad_5_cent", "rev_all_ad_10_cent",
                                               "rev_all_ad_50_cent", "rev_all_ad_100_cent"}));

    // Names of the first-time events also begin with play_level_, so the two kinds must be told
    // apart: 1 belongs to the first-time list and must not turn up in this one.
    EXPECT_EQ(sheet->GetListPlayLevel(), (std::vector<int32_t>{15, 25, 35, 45, 75, 150}));
    EXPECT_EQ(sheet->GetListPlayLevelFirstTime(), (std::vector<int32_t>{1, 2, 3, 5, 10, 20, 30, 50, 100}));
    EXPECT_EQ(sheet->GetListInter(), (std::vector<int32_t>{1, 3, 5, 10, 20, 50}));

    // Every milestone event has an Adjust token, so the attribution service hears it.
    const auto tokens = sheet->GetDictEvent();
    // One name stands for each of four event families; the map is keyed by the full event name.
    for (const auto& name : {"rev_inter_5", "rev_all_ad_1_cent", "play_level_first_time_1", "inter_1"})
        EXPECT_TRUE(tokens.contains(name)) << name;
}
