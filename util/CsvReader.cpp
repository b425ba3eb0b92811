/*
 * A single forward pass over the text builds the table. The scanner keeps one position and one
 * line number, which the row and cell readers advance together. A failure writes its reason and
 * line into the table and returns false up through the callers, which ends the read.
 */
#include "util/CsvReader.h"

namespace Zorvo {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

class CsvScanner {
public:
    CsvScanner(std::string_view text, char delimiter) : m_text(text), m_delimiter(delimiter) {}

    CsvTable Read() {
        CsvTable table;
        while (m_at < m_text.size()) {
            // Taken before the row is read, because reading it moves the line count past its
            // breaks.
            const size_t rowLine = m_line;
            CsvRow row;
            // The row that failed is dropped whole, including its good cells, so rows and lines
            // stay the same length.
            if (!ReadRow(row, table)) return table;
            table.rows.push_back(std::move(row));
            table.lines.push_back(rowLine);
        }
        return table;
    }

private:
    bool AtEnd() const { return m_at >= m_text.size(); }
    bool AtRowEnd() const { return AtEnd() || m_text[m_at] == '\n' || m_text[m_at] == '\r'; }

    bool ReadRow(CsvRow& row, CsvTable& table) {
        for (;;) {
            std::string cell;
            // A quote opens a quoted cell only as the cell's first character; after a space it is
            // plain text.
            if (!AtEnd() && m_text[m_at] == '"') {
                if (!ReadQuoted(cell, table)) return false;
                if (!AtRowEnd() && m_text[m_at] != m_delimiter) {
                    return Fail(table, m_line,
                                "cell " + std::to_string(row.size() + 1) + " has text after its closing quote");
                }
            } else {
                const size_t start = m_at;
                while (!AtRowEnd() && m_text[m_at] != m_delimiter) ++m_at;
                cell.assign(m_text.substr(start, m_at - start));
            }
            row.push_back(std::move(cell));
            if (AtEnd() || m_text[m_at] != m_delimiter) break;
            ++m_at;  // a delimiter at the very end still opens one more (empty) cell
        }
        SkipLineBreak();
        return true;
    }

    // From the opening quote to just past the closing one.
    bool ReadQuoted(std::string& cell, CsvTable& table) {
        // An unclosed quote swallows the rest of the text, so the error names the line where it
        // opened rather than the last one.
        const size_t openedOn = m_line;
        ++m_at;
        while (!AtEnd()) {
            const char c = m_text[m_at];
            if (c == '"') {
                // Doubled quotes are tested before the closing one: "a""b" yields a"b.
                if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '"') {
                    cell += '"';
                    m_at += 2;
                    continue;
                }
                ++m_at;
                return true;
            }
            // In a CRLF pair the CR is not counted, only the LF after it, so the pair adds one
            // line.
            if (c == '\n' || (c == '\r' && !(m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n'))) ++m_line;
            cell += c;
            ++m_at;
        }
        return Fail(table, openedOn, "a quoted cell is never closed");
    }

    // Takes CR, LF or CRLF as one break. A break at the very end leaves nothing to read, so it
    // adds no empty row.
    void SkipLineBreak() {
        if (AtEnd()) return;
        if (m_text[m_at] == '\r') ++m_at;
        if (!AtEnd() && m_text[m_at] == '\n') ++m_at;
        ++m_line;
    }

    static bool Fail(CsvTable& table, size_t line, std::string why) {
        table.error = std::move(why);
        table.errorLine = line;
        return false;
    }

    // A view, not a copy: the caller's text must outlive the scanner.
    std::string_view m_text;
    char m_delimiter;
    size_t m_at = 0;
    size_t m_line = 1;
};

}  // namespace

CsvTable ReadCsv(std::string_view text, char delimiter) {
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    return CsvScanner(text, delimiter).Read();
}

}  // namespace Zorvo
