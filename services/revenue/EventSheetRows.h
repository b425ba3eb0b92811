#pragma once
// Reads the revenue and analytics event sheet (AdjustAnalyticEventConfig) from its rows, the way the
// sheet is authored: one event name per row in column 0, and columns found by their exact header text.
// The sheet import of the developer tools and the config's own LoadRows both read through this.
//
//   EventSheetRead read = ReadEventSheetRows(rows);
//   config.listData = std::move(read.listData);
//
// Policy: the header columns "Adjust Android", "Adjust iOS", "Firebase Android", "Firebase iOS",
// "Adjust in app revenue Android" and "Adjust in app revenue iOS" give each platform's token and switches
// (a missing column reads as empty cells). Cells are trimmed; a switch is on only for the exact text
// "TRUE". A row whose name is empty is skipped.
// Failure: a row with no cells at all ends the read with `error`; the rows before it are kept.
// Thread: any; no shared state.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "services/revenue/AdjustAnalyticEventConfig.h"

namespace Zorvo {

constexpr std::array<std::string_view, 6> EVENT_SHEET_COLUMNS = {
    "Adjust Android",           "Adjust iOS", "Firebase Android", "Firebase iOS", "Adjust in app revenue Android",
    "Adjust in app revenue iOS"};

struct EventSheetRead {
    std::vector<AdjustAnalyticEventConfig::Param> listData;
    // For each entry of listData, the position in the rows of its row.
    std::vector<size_t> sourceRows;
    // The header texts of EVENT_SHEET_COLUMNS that row 0 does not hold.
    std::vector<std::string> missingColumns;
    std::string error;
    size_t errorRow = 0;  // position in the rows

    bool ok() const { return error.empty(); }
};

EventSheetRead ReadEventSheetRows(const SheetTextRows& rows);

}  // namespace Zorvo
