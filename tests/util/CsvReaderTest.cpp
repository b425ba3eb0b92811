// CSV as spreadsheets write it, one case per export shape seen in practice.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "util/CsvReader.h"

using namespace Zorvo;

namespace {

using Rows = std::vector<CsvRow>;

struct CsvCase {
    const char* name;
    std::string text;
    char delimiter;
    Rows rows;
    std::vector<size_t> lines;
};
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvShapes : public ::testing::TestWithParam<CsvCase> {};

const CsvCase CSV_CASES[] = {
    // Google Sheets "Download as CSV": CRLF between rows, none after the last, a line break typed into a
    // cell as a bare LF inside quotes, quotes only where needed.
    {"GoogleSheetsExport",
     "Event Name (Adjust),Adjust Android,Firebase Android\r\n"
     "rev_inter_5,abc123,TRUE\r\n"
     "\"level_up, first\",\"two\nlines\",FALSE\r\n"
     "\"say \"\"hi\"\"\",,",
     ',',
     {{"Event Name (Adjust)", "Adjust Android", "Firebase Android"},
      {"rev_inter_5", "abc123", "TRUE"},
      {"level_up, first", "two\nlines", "FALSE"},
      {"say \"hi\"", "", ""}},
     {1, 2, 3, 5}},
    // Excel "CSV UTF-8 (Comma delimited)": a byte-order mark, CRLF after every row, the last included.
    {"ExcelUtf8Export",
     "\xEF\xBB\xBFindex,numberOfColors,board\r\n1,2,board_01\r\n2,3,\"board_02\"\r\n",
     ',',
     {{"index", "numberOfColors", "board"}, {"1", "2", "board_01"}, {"2", "3", "board_02"}},
     {1, 2, 3}},
    // Excel with a European list separator writes semicolons and leaves commas alone.
    {"ExcelSemicolonExport",
     "\xEF\xBB\xBF"
     "name;price\r\nroll;1,5\r\n\"a;b\";2\r\n",
     ';',
     {{"name", "price"}, {"roll", "1,5"}, {"a;b", "2"}},
     {1, 2, 3}},
    // Old Mac Excel ("CSV (Macintosh)") ends rows with a lone CR.
    {"MacExcelCarriageReturns", "a,b\r1,2\r3,4", ',', {{"a", "b"}, {"1", "2"}, {"3", "4"}}, {1, 2, 3}},
    // LibreOffice quotes every text cell and ends with LF.
    {"LibreOfficeQuotedText",
     "\"name\",\"count\"\n\"paper \"\"soft\"\"\",3\n\"\",0\n",
     ',',
     {{"name", "count"}, {"paper \"soft\"", "3"}, {"", "0"}},
     {1, 2, 3}},
    // A blank row of a one-column sheet is an empty line; it stays a row so the caller sees it.
    {"EmptyLinesAreOneEmptyCell", "name\nfirst\n\nlast\n", ',', {{"name"}, {"first"}, {""}, {"last"}}, {1, 2, 3, 4}},
    {"TrailingDelimitersOpenEmptyCells", "a,b,c\n1,,\n", ',', {{"a", "b", "c"}, {"1", "", ""}}, {1, 2}},
    // A quoted cell spanning CRLF lines keeps them, and the next row's line number counts them.
    {"QuotedCrLfKeptAndCounted",
     "id,note\r\n1,\"line one\r\nline two\r\nline three\"\r\n2,x\r\n",
     ',',
     {{"id", "note"}, {"1", "line one\r\nline two\r\nline three"}, {"2", "x"}},
     {1, 2, 5}},
    // Hand-edited files write inch marks without quoting the cell.
    {"StrayQuoteInsideUnquotedCell", "size,label\n5\" disk,a\n", ',', {{"size", "label"}, {"5\" disk", "a"}}, {1, 2}},
    {"Utf8TextPassesThrough",
     "name\nCaf\xC3\xA9 \xF0\x9F\xA7\xBB\n",
     ',',
     {{"name"}, {"Caf\xC3\xA9 \xF0\x9F\xA7\xBB"}},
     {1, 2}},
    {"EmptyText", "", ',', {}, {}},
    {"ByteOrderMarkOnly", "\xEF\xBB\xBF", ',', {}, {}},
};

}  // namespace

TEST_P(CsvShapes, ReadIntoRowsAndTheirLines) {
    const CsvCase& c = GetParam();
    CsvTable table = ReadCsv(c.text, c.delimiter);
    ASSERT_TRUE(table.ok()) << table.error;
    EXPECT_EQ(table.rows, c.rows);
    EXPECT_EQ(table.lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Exports, CsvShapes, ::testing::ValuesIn(CSV_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct BrokenCase {
    const char* name;
    std::string text;
    size_t errorLine;
    std::string errorHas;
    Rows rowsKept;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenCsv : public ::testing::TestWithParam<BrokenCase> {};

const BrokenCase BROKEN_CASES[] = {
    // A file cut off inside a quoted cell: the error points where the quote opened.
    {"QuoteNeverClosed", "a,b\n1,2\n3,\"cut off\nhere", 3, "never closed", {{"a", "b"}, {"1", "2"}}},
    {"TextAfterClosingQuote", "a,b\n\"x\"y,2\n", 2, "cell 1 has text after its closing quote", {{"a", "b"}}},
};

}  // namespace

TEST_P(BrokenCsv, StopWithTheLineAndKeepTheRowsBefore) {
    const BrokenCase& c = GetParam();
    CsvTable table = ReadCsv(c.text);
    ASSERT_FALSE(table.ok());
    EXPECT_EQ(table.errorLine, c.errorLine);
    EXPECT_NE(table.error.find(c.errorHas), std::string::npos) << table.error;
    EXPECT_EQ(table.rows, c.rowsKept);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BrokenCsv, ::testing::ValuesIn(BROKEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });
