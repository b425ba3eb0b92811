/*
 * Holds the parts of the sheet import that need no record type: matching columns to members, and
 * reporting what went wrong. The Refuse functions both fill the result's error and log it, while
 * the warning leaves the result alone so that an import can go on. The download entry point only
 * reports an error.
 */
#include "devtools/sheet/GoogleSheetUtility.h"

#include "platform/engine/Log.h"
#include "platform/engine/WebRequest.h"

namespace Zorvo::GoogleSheetUtility {

namespace detail {

// Compact text for any value: bytes that are not valid UTF-8 are replaced, where the default
// handler would throw.
std::string JsonText(const JsonConvert::Json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LogChangeCount(std::string_view assetName, size_t changeCount) {
    engine::Log::Info(std::string(assetName) + " Change Count: " + std::to_string(changeCount));
}

void RefuseNoRows(SheetImportResult& result, std::string_view assetName) {
    result.error = "the sheet has no header row";
    engine::Log::Error(std::string(assetName) + ": " + result.error + "; the asset keeps its old list");
}

void RefuseHeader(SheetImportResult& result, std::string_view assetName, const std::vector<std::string>& fields) {
    std::string expected;
    // The separator goes before each name but the first, so id and name give "id, name". With no
    // fields the text stays empty and the brackets are left out below.
    for (const std::string& f : fields) expected += (expected.empty() ? "" : ", ") + f;
    result.error = "no column of the sheet names a member of its records" +
                   (expected.empty() ? std::string() : " (" + expected + ")");
    engine::Log::Error(std::string(assetName) + ": " + result.error + "; the asset keeps its old list");
}

void RefuseCell(SheetImportResult& result, std::string_view assetName, SheetImportResult::BadCell cell) {
    // Sheets number their rows from 1, the header being row 1.
    result.error = "sheet row " + std::to_string(cell.row + 1) + ", column \"" + cell.header + "\": \"" + cell.text +
                   "\" is not " + cell.expected;
    engine::Log::Error(std::string(assetName) + ": " + result.error +
                       "; the import stopped and the asset keeps its old list");
    // Moved last, since the message above still reads the cell's texts.
    result.badCell = std::move(cell);
}

void WarnUnknownName(std::string_view assetName, size_t row, std::string_view header, std::string_view text) {
    engine::Log::Warning(std::string(assetName) + ": sheet row " + std::to_string(row + 1) + ", column \"" +
                         std::string(header) + "\": \"" + std::string(text) +
                         "\" names no choice of its kind; the default stays");
}

// Gives each sheet column the index of its member, or NO_MEMBER when none matches. With the
// members Id and Price, columns whose normalised headers are "price" and "note" give 1 and
// NO_MEMBER. Two columns with the same header both map to the same member.
std::vector<size_t> MapHeader(const std::vector<std::string>& header, const std::vector<std::string>& names) {
    std::vector<std::string> lowered;
    lowered.reserve(names.size());
    for (const std::string& n : names) lowered.push_back(SheetCells::Lower(n));
    std::vector<size_t> columns(header.size(), NO_MEMBER);
    for (size_t c = 0; c < header.size(); ++c) {
        const std::string key = SheetCells::NormaliseHeader(header[c]);
        for (size_t m = 0; m < lowered.size(); ++m) {
            // The header is normalised but the member name only lowered, so a match needs the
            // normalised form to equal the lower-case name exactly. The first such member wins.
            if (lowered[m] == key) {
                columns[c] = m;
                break;
            }
        }
    }
    return columns;
}

}  // namespace detail

// The completion callback is never called. The error callback, if set, runs before this returns,
// so a caller must be ready for it at once.
void DownLoadCsvEditor(std::string_view url, bool, const CsvComplete&, const CsvError& onError) {
    const std::string error = "GoogleSheetUtility.DownLoadCsvEditor must be used inside the editor; " +
                              engine::LoggableUrl(url) + " was not downloaded";
    engine::Log::Error(error);
    if (onError) onError(error);
}

}  // namespace Zorvo::GoogleSheetUtility
