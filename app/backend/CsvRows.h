#pragma once
// Rows of a CSV export as a spreadsheet writes it: cells separated by commas; a cell in double quotes
// may hold commas, line breaks and doubled quotes; lines end in LF or CRLF; a UTF-8 byte-order mark at
// the start is dropped, and so is the line end after the last row.
//
// Policy: a quote inside a cell that did not start with one is kept as text; text after a closing
// quote, or a quoted cell that never closes, is an error naming its line. Thread: any.
#include <string>
#include <string_view>
#include <vector>

namespace Zorvo::App {

struct CsvRows {
    std::vector<std::vector<std::string>> rows;
    std::string error;  // "line 4: a quoted cell is not closed"; empty when the text was read

    bool ok() const { return error.empty(); }
};

CsvRows ReadCsvRows(std::string_view text);

}  // namespace Zorvo::App
