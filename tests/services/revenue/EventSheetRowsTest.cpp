// The revenue-event sheet read by its own column names.
#include <gtest/gtest.h>

#include "services/revenue/EventSheetRows.h"

using namespace Zorvo;

namespace {

using Param = AdjustAnalyticEventConfig::Param;

// `where` names the row and platform, because a failure is reported at the lines in here and not
// at the call.
void ExpectPlatform(const AdjustAnalyticEventConfig::PlatformParam& p, const std::string& id, bool firebase,
                    bool revenue, const std::string& where) {
    EXPECT_EQ(p.adjustEventId, id) << where;
    EXPECT_EQ(p.isPushEventFirebase, firebase) << where;
    EXPECT_EQ(p.isAdjustRev, revenue) << where;
}

}  // namespace

// The columns stand in mixed order, so a read by position would fail. The lower-case "adjust
// android" column must not replace the real one, or the id would read "ignored".
TEST(EventSheetRows, ColumnsAreFoundByTheirExactHeaderAndOnlyTrueSwitchesOn) {
    const SheetTextRows rows = {
        {"Event", "Firebase iOS", "Adjust Android", "Adjust iOS", "Firebase Android", "Adjust in app revenue Android",
         "Adjust in app revenue iOS", "adjust android"},
        {" rev_inter_5 ", " TRUE ", " abc123 ", "def456", "true", "TRUE", "yes", "ignored"},
        {"", "TRUE", "skipped: no name"},
        {"rev_all_ad_10_cent", "FALSE", "tok"},  // a short row: the rest read as empty
    };
    EventSheetRead read = ReadEventSheetRows(rows);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.missingColumns.empty());
    ASSERT_EQ(read.listData.size(), 2u);
    EXPECT_EQ(read.listData[0].gameEvent, "rev_inter_5");
    ExpectPlatform(read.listData[0].android, "abc123", false, true, "row 1 android");  // "true" is not "TRUE"
    // "yes" in the revenue column leaves the flag off.
    ExpectPlatform(read.listData[0].iOS, "def456", true, false, "row 1 iOS");
    EXPECT_EQ(read.listData[1].gameEvent, "rev_all_ad_10_cent");
    ExpectPlatform(read.listData[1].android, "tok", false, false, "row 3 android");
    ExpectPlatform(read.listData[1].iOS, "", false, false, "row 3 iOS");
    // Indices into `rows` with the header as 0. The nameless row 2 is skipped, so positions in
    // listData and in the sheet drift apart.
    EXPECT_EQ(read.sourceRows, (std::vector<size_t>{1, 3}));
}

// Missing columns are listed but are no error; only the row with no cells makes ok() false.
TEST(EventSheetRows, MissingColumnsReadEmptyAndARowWithNoCellsEndsTheRead) {
    const SheetTextRows rows = {{"Event", "Adjust Android"}, {"first", "a1"}, {}, {"never read", "b2"}};
    EventSheetRead read = ReadEventSheetRows(rows);
    EXPECT_FALSE(read.ok());
    // Counted from 0 with the header, unlike the row number in LoadRows' log message.
    EXPECT_EQ(read.errorRow, 2u);
    ASSERT_EQ(read.listData.size(), 1u);  // the rows before it stay
    EXPECT_EQ(read.listData[0].android.adjustEventId, "a1");
    // Seven columns are known and the header has two of them.
    EXPECT_EQ(read.missingColumns.size(), 5u);
    EXPECT_EQ(read.missingColumns[0], "Adjust iOS");
}
