/*
 * Turns CSV text into rows in one forward pass. Each turn of the main loop reads one cell and then
 * acts on what ended it: a comma keeps the row open, a line end closes it, and the end of the text
 * leaves the last row to the code after the loop. An error drops the rows read so far.
 */
#include "app/backend/CsvRows.h"

namespace Zorvo::App {

CsvRows ReadCsvRows(std::string_view text) {
    CsvRows out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> row;
    std::string cell;
    int line = 1;
    size_t i = 0;
    auto fail = [&](int at, const char* why) {
        out.rows.clear();
        out.error = "line " + std::to_string(at) + ": " + why;
        return out;
    };
    auto endRow = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        out.rows.push_back(std::move(row));
        row.clear();
    };
    while (i < text.size()) {
        // One cell, from its first character.
        if (text[i] == '"') {
            const int opened = line;
            ++i;
            for (;;) {
                if (i >= text.size()) return fail(opened, "a quoted cell is not closed");
                const char c = text[i++];
                if (c == '"') {
                    if (i < text.size() && text[i] == '"') {
                        cell += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                // Breaks inside quotes count too, so a later error names the line as an editor
                // shows it.
                if (c == '\n') ++line;
                cell += c;
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text.substr(i, 2) != "\r\n")
                return fail(line, "text after the closing quote of a cell");
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\n' && text.substr(i, 2) != "\r\n")
                cell += text[i++];
        }
        if (i >= text.size()) break;
        if (text[i] == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            ++i;
            if (i == text.size()) break;  // a last empty cell, ended by the text
            continue;
        }
        // A '\r' gets here only as the first half of "\r\n"; a lone one in an unquoted cell is
        // text.
        i += text[i] == '\r' ? 2 : 1;
        ++line;
        endRow();
    }
    // Without a final line end the last row is still pending: "a," gives the cells "a" and "".
    if (!row.empty() || !cell.empty() || (!text.empty() && text.back() == ',')) endRow();
    return out;
}

}  // namespace Zorvo::App
