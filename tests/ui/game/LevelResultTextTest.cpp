/*
 * Checks the win and lose summaries as whole strings, spacing and line break included.
 */
#include "ui/game/LevelResultText.h"

#include <gtest/gtest.h>

namespace Zorvo {
namespace {

TEST(LevelResultText, WinSummaryShowsMovesAndMinutesAndSeconds) {
    // Seconds are cut, not rounded, and padded to two digits: 65.9 is one minute and 5.9 seconds,
    // shown as 1:05. A negative time counts as zero.
    EXPECT_EQ(LevelResultText::WinSummary(23, 65.9f), "Moves 23   Time 1:05");
    EXPECT_EQ(LevelResultText::WinSummary(4, 9.2f), "Moves 4   Time 0:09");
    EXPECT_EQ(LevelResultText::WinSummary(0, -1.0f), "Moves 0   Time 0:00");
}

TEST(LevelResultText, LoseSummaryNamesWhatWasLeftUnused) {
    struct Case {
        bool slot, undo;
        const char* second;
    };
    for (const Case& c :
         {Case{true, true, "Still unused: +1 slot and Undo"}, Case{true, false, "Still unused: +1 slot"},
          Case{false, true, "Still unused: Undo"}, Case{false, false, "Try the board again."}}) {
        EXPECT_EQ(LevelResultText::LoseSummary(c.slot, c.undo),
                  std::string(LevelResultText::LOSE_REASON) + "\n" + c.second);
    }
}

}  // namespace
}  // namespace Zorvo
