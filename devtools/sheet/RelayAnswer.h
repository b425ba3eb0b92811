#pragma once
// Reads the sheet relay's answer: a JSON array of rows, each a JSON array of cells, row 0 the header.
//
//   RelayRows answer = ReadRelayAnswer(request.text());
//   if (!answer.ok()) engine::Log::Error("sheet relay: " + answer.error);
//
// Policy: cells are text; a number keeps its JSON spelling, true / false read as the sheet shows them
// ("TRUE" / "FALSE"), null as an empty cell. A row with no cells is kept (the caller decides what that
// means). Anything else (not an array, an object, an array nested deeper than a row) is refused.
// Failure: `error` says what was wrong and where ("row 3: a cell is an object"); rows are then empty.
// Thread: any.
#include <string>
#include <string_view>

#include "devtools/sheet/GoogleSheetUtility.h"

namespace Zorvo {

struct RelayRows {
    SheetRows rows;
    std::string error;

    bool ok() const { return error.empty(); }
};

RelayRows ReadRelayAnswer(std::string_view text);

}  // namespace Zorvo
