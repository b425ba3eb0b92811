#pragma once
// The sheet relay's answers from a folder of CSV exports: a request for a spreadsheet gets the rows of
// the file named after it, as the relay's JSON (an array of rows, each an array of cell texts).
//
//   RelaySheets sheets("sheets/");
//   sheets.Answer("https://docs.google.com/spreadsheets/d/levels/export?format=csv");  // sheets/levels.csv
//
// Policy: the file is `<folder>/<name>.csv`, the name being the spreadsheet id of a Google Sheets
// address, else the last part of the address's path (without ".csv"), else the whole text. Only names
// of letters, digits, '-', '_' and '.' (not leading) are looked up, so no request reaches outside the
// folder. Files are read on every request: edit a sheet and ask again.
// Failure: a missing sheet is 404, a name that is not allowed 400, a file that is not CSV 500; the
// note says which. Thread: any.
#include <optional>
#include <string>
#include <string_view>

namespace Zorvo::App {

struct RelayAnswer {
    int status = 200;
    std::string body;  // the rows as JSON, or the reason in plain text
    std::string note;  // for the request line: which sheet, how many rows, or what went wrong
};

class RelaySheets {
public:
    explicit RelaySheets(std::string folder) : m_folder(std::move(folder)) {}

    RelayAnswer Answer(std::string_view sheetUrl) const;
    // The file name a sheet address asks for; none when it is not an allowed name.
    static std::optional<std::string> SheetName(std::string_view sheetUrl);

private:
    std::string m_folder;
};

}  // namespace Zorvo::App
