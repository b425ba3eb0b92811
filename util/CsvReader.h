#pragma once
// Reads comma-separated text as spreadsheets export it (Google Sheets, Excel, LibreOffice) into rows of
// cells, remembering the line each row starts on so a caller can name a bad row the way an editor shows it.
//
//   CsvTable table = ReadCsv(engine::ReadFileText(path).text);
//   if (!table.ok()) Log::Error(path + ": line " + std::to_string(table.errorLine) + ": " + table.error);
//
// Policy: a cell in double quotes may hold the delimiter, line breaks and doubled quotes ("" is one ");
// a quote inside an unquoted cell is kept as it is (hand-edited files write 5" that way). Rows end at LF,
// CRLF or a lone CR; line breaks inside quotes are kept as written. A UTF-8 byte-order mark at the start is
// dropped, and the last row needs no line break after it. An empty line is a row of one empty cell (the
// shape a blank row of a one-column sheet takes), so blank rows stay visible to the caller.
// Failure: a quote that is never closed, or text between a closing quote and the next delimiter, stops
// the read: `error` says what, `errorLine` where, and the rows before it are kept.
// Thread: any; no shared state.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvo {

using CsvRow = std::vector<std::string>;

struct CsvTable {
    std::vector<CsvRow> rows;
    // The 1-based line each row starts on (a row with quoted line breaks spans several).
    std::vector<size_t> lines;
    std::string error;     // empty when the whole text was read
    size_t errorLine = 0;  // 1-based; 0 when there is no error

    bool ok() const { return error.empty(); }
};

CsvTable ReadCsv(std::string_view text, char delimiter = ',');

}  // namespace Zorvo
