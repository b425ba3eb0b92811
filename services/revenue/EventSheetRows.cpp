/*
 * Turns sheet rows into event entries in two passes: the header row is searched once for the
 * position of each known column, then each later row is read through those positions. Missing
 * columns are noted without stopping the read, whereas a row without cells ends it.
 */
#include "services/revenue/EventSheetRows.h"

#include <algorithm>

namespace Zorvo {

namespace {

// These values index the array filled from EVENT_SHEET_COLUMNS, so the order here must match the
// order of the texts there.
enum Column { ADJUST_ANDROID, ADJUST_IOS, FIREBASE_ANDROID, FIREBASE_IOS, REVENUE_ANDROID, REVENUE_IOS };

using Config = AdjustAnalyticEventConfig;

Config::PlatformParam ReadPlatform(const std::vector<std::string>& row, int token, int firebase, int revenue) {
    return {Config::GetValue(token, row), Config::GetValue(firebase, row) == "TRUE",
            Config::GetValue(revenue, row) == "TRUE"};
}

}  // namespace

EventSheetRead ReadEventSheetRows(const SheetTextRows& rows) {
    EventSheetRead read;
    if (rows.empty()) return read;
    std::array<int, EVENT_SHEET_COLUMNS.size()> columns{};
    for (size_t k = 0; k < EVENT_SHEET_COLUMNS.size(); ++k) {
        const auto& header = rows[0];
        const auto it = std::find(header.begin(), header.end(), EVENT_SHEET_COLUMNS[k]);
        // When a header text occurs twice, the first one wins. The -1 of a missing column makes
        // GetValue return an empty text, so its token is empty or its switch off.
        columns[k] = it == header.end() ? -1 : static_cast<int>(it - header.begin());
        if (columns[k] < 0) read.missingColumns.emplace_back(EVENT_SHEET_COLUMNS[k]);
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        if (row.empty()) {
            read.error = "a row with no cells";
            read.errorRow = r;
            return read;
        }
        std::string name = Config::GetValue(0, row);
        if (name.empty()) continue;
        read.listData.push_back(
            {std::move(name),
             ReadPlatform(row, columns[ADJUST_ANDROID], columns[FIREBASE_ANDROID], columns[REVENUE_ANDROID]),
             ReadPlatform(row, columns[ADJUST_IOS], columns[FIREBASE_IOS], columns[REVENUE_IOS])});
        // Grows together with listData: if row 1 has no name and row 2 has one, the first entry is
        // paired with 2.
        read.sourceRows.push_back(r);
    }
    return read;
}

}  // namespace Zorvo
