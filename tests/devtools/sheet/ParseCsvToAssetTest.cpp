// The table import: header cells to members, cells by member type, blank rows, the order it finishes
// in, and the imports it refuses.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "devtools/sheet/GoogleSheetUtility.h"
#include "tests/devtools/LogLines.h"

using namespace Zorvo;
using devtools_test::LogLines;

namespace {

// The choice VeryDark is written without a blank, while a cell below says " very dark "; blanks
// and case must not matter when a cell is matched to a name.
enum class Shade { Light = 0, Dark = 1, VeryDark = 2 };
constexpr SheetEnumName<Shade> SHADES[] = {
    {"Light", Shade::Light}, {"Dark", Shade::Dark}, {"VeryDark", Shade::VeryDark}};
// The parameter has no name because only its type counts: it selects the name table that belongs
// to this enum.
constexpr std::span<const SheetEnumName<Shade>> EnumMembers(Shade) { return SHADES; }

struct Extra {
    int32_t code = 7;
    bool operator==(const Extra&) const = default;
    static constexpr auto Fields() { return std::tuple{Field{"code", &Extra::code}}; }
};

// One member for each kind of cell rule. The defaulted comparison covers all of them, so a test
// that compares whole rows also notices a member that should have kept its default.
struct Row {
    std::string eventName;
    int32_t count = 0;
    float weight = 0;
    bool enabled = false;
    Shade shade = Shade::Light;
    std::vector<int32_t> tags;
    // Not a kind a cell converts to: a column naming it resets it to an empty Extra (code 7).
    Extra extra{42};

    bool operator==(const Row&) const = default;
    // Pairs each member with the name that a header cell has to match. Case does not count there:
    // the normalised "eventname" finds eventName.
    static constexpr auto Fields() {
        return std::tuple{Field{"eventName", &Row::eventName}, Field{"count", &Row::count},
                          Field{"weight", &Row::weight},       Field{"enabled", &Row::enabled},
                          Field{"shade", &Row::shade},         Field{"tags", &Row::tags},
                          Field{"extra", &Row::extra}};
    }
};
// GoogleTest finds this by its name and argument type and uses it to print rows in failure
// messages.
void PrintTo(const Row& r, std::ostream* os) {
    *os << "{" << r.eventName << ", " << r.count << ", " << r.weight << ", " << r.enabled << ", "
        << static_cast<int>(r.shade) << ", tags " << r.tags.size() << ", extra " << r.extra.code << "}";
}

// Both lists have the same element type, so the type alone cannot tell which one an import should
// fill.
struct TestSheet {
    std::string url;
    std::vector<Row> listRows;
    std::vector<Row> listOther;
    static constexpr auto Fields() {
        return std::tuple{Field{"url", &TestSheet::url}, Field{"listRows", &TestSheet::listRows},
                          Field{"listOther", &TestSheet::listOther}};
    }
};

// A row with only its name set. Its tags stay empty, which fits just those imports that have no
// Tags column.
Row Named(std::string name) {
    Row r;
    r.eventName = std::move(name);
    return r;
}

// The two Tags columns feed one list, one element each. Notes matches no member, so its cells are
// ignored, and extra has no column here, so it keeps its 42.
const std::vector<std::string> HEADER = {
    "Event Name (Adjust)", "Count", "Weight", "Enabled", "Shade", "Tags", "Tags", "Notes"};

}  // namespace

// Blanks, tabs and line ends go, letters become lower case, and one closed pair of parentheses is
// removed with its content. A second pair stays, and so does a parenthesis that is never closed or
// that closes before it opens.
TEST(SheetHeader, CellsAreNormalisedBeforeTheyNameAMember) {
    const std::pair<const char*, const char*> cases[] = {
        {"Event Name (Adjust)", "eventname"},
        {"  Count ", "count"},
        {"(note) Weight", "weight"},
        {"Tags (a) (b)", "tags(b)"},
        {"a)b(c", "a)b(c"},
        {"Weight (kg", "weight(kg"},
        {"En abled", "enabled"},
        {"SHADE", "shade"},
        {"\tEvent Name\r", "eventname"},
    };
    for (auto [cell, normalised] : cases) EXPECT_EQ(SheetCells::NormaliseHeader(cell), normalised) << cell;
}

TEST(ParseCsvToAsset, EachCellFollowsTheRuleOfItsMemberType) {
    TestSheet sheet;
    const SheetRows rows = {
        HEADER,
        {"rev_inter_5", "5", "0.25", "false", " very dark ", "1", "2", "ignored"},
        {"short", "  -3 ", "+1.5e2"},                            // shorter than the header: empty cells for the rest
        {"", " ", "", "", "", "", "", "only an unmapped cell"},  // blank where it counts: dropped
        {"", "", "", "x"},                                       // one non-blank mapped cell keeps the row
        {"dark", "", "", "", "DARK", "", "", ""},
        {"by number", "", "", "", "1", "", "", ""},
        {"", "", "", " "},  // a space is blank, so dropped although a bool would read it as true
    };
    SheetImportResult result = GoogleSheetUtility::ParseCsvToAsset(rows, sheet, "TestSheet");
    ASSERT_TRUE(result.imported) << result.error;

    Row first = Named("rev_inter_5");
    first.count = 5;
    first.weight = 0.25f;
    first.enabled = true;  // "false" is not empty
    first.shade = Shade::VeryDark;
    first.tags = {1, 2};
    Row shorter = Named("short");
    // Blanks around a number and a leading plus sign are accepted, and +1.5e2 is read as 150.
    shorter.count = -3;
    shorter.weight = 150;
    // The row ends before the Tags columns, yet both count as empty cells, and an empty cell in a
    // list of numbers adds a 0.
    shorter.tags = {0, 0};
    Row onlyFlag;
    // Any text that is not blank makes a bool true, so "x" does so just as "false" does above.
    onlyFlag.enabled = true;
    onlyFlag.tags = {0, 0};
    Row dark = Named("dark");
    dark.shade = Shade::Dark;
    dark.tags = {0, 0};
    Row byNumber = Named("by number");
    // The cell holds "1", the numeric value of Dark, so an enum can be given by number as well as
    // by name.
    byNumber.shade = Shade::Dark;
    byNumber.tags = {0, 0};
    EXPECT_EQ(sheet.listRows, (std::vector<Row>{first, shorter, onlyFlag, dark, byNumber}));
    // These are indexes into the rows given, with the header at 0. Rows 3 and 7 are missing
    // because all their mapped cells are blank.
    EXPECT_EQ(result.sourceRows, (std::vector<size_t>{1, 2, 4, 5, 6}));
    EXPECT_TRUE(sheet.listOther.empty());
}

TEST(ParseCsvToAsset, AColumnOfAnotherKindResetsItsMember) {
    TestSheet sheet;
    GoogleSheetUtility::ParseCsvToAsset({{"Event Name", "Extra"}, {"a", "123"}}, sheet, "TestSheet");
    ASSERT_EQ(sheet.listRows.size(), 1u);
    // The cell text "123" is not used: the column replaces the row's own 42 with a default Extra,
    // whose code is 7. Without the column, as in the second import, the 42 stays.
    EXPECT_EQ(sheet.listRows[0].extra.code, 7);

    GoogleSheetUtility::ParseCsvToAsset({{"Event Name"}, {"a"}}, sheet, "TestSheet");
    ASSERT_EQ(sheet.listRows.size(), 1u);
    EXPECT_EQ(sheet.listRows[0].extra.code, 42);
}

TEST(ParseCsvToAsset, AnEnumCellNamingNoChoiceKeepsTheDefaultAndSaysSo) {
    LogLines log;
    TestSheet sheet;
    GoogleSheetUtility::ParseCsvToAsset({{"Event Name", "Shade"}, {"a", "purple"}}, sheet, "TestSheet");
    ASSERT_EQ(sheet.listRows.size(), 1u);
    EXPECT_EQ(sheet.listRows[0].shade, Shade::Light);
    const auto warnings = log.Texts(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The message counts rows from 1 with the header included, so the first data row is sheet row
    // 2.
    EXPECT_NE(warnings[0].find("sheet row 2, column \"Shade\": \"purple\""), std::string::npos) << warnings[0];
}

TEST(ParseCsvToAsset, FinishesWithTheCallbackThenTheChangeCountThenTheNewList) {
    TestSheet sheet;
    sheet.listRows = {Named("old"), Named("same")};
    std::vector<std::string> order;
    // The subscriber writes into a local vector, so it has to be removed before that vector goes
    // out of scope.
    int token = engine::Log::Subscribe(
        [&](const std::string& m, const std::string&, engine::LogType) { order.push_back("log " + m); });
    // "old" against "new" is one change, "same" is none, and the added third row is another, which
    // makes the count of 2. The count needs the old list, so the new one is stored only after it.
    GoogleSheetUtility::ParseCsvToAsset({{"eventName"}, {"new"}, {"same"}, {"added"}}, sheet, "TestSheet",
                                        [&](bool ok) {
                                            order.push_back(ok ? "callback true" : "callback false");
                                            // Not stored yet: the callback still sees the old list.
                                            EXPECT_EQ(sheet.listRows.size(), 2u);
                                            EXPECT_EQ(sheet.listRows[0].eventName, "old");
                                        });
    engine::Log::Unsubscribe(token);
    EXPECT_EQ(order, (std::vector<std::string>{"callback true", "log TestSheet Change Count: 2"}));
    EXPECT_EQ(sheet.listRows, (std::vector<Row>{Named("new"), Named("same"), Named("added")}));
}

TEST(ParseCsvToAsset, FillsTheFirstListUnlessAnotherOfItsListsIsNamed) {
    const SheetRows rows = {{"eventName"}, {"x"}};
    TestSheet sheet;
    GoogleSheetUtility::ParseCsvToAsset(rows, sheet, "TestSheet");
    EXPECT_EQ(sheet.listRows, std::vector<Row>{Named("x")});
    EXPECT_TRUE(sheet.listOther.empty());

    TestSheet other;
    // The empty braces stand for no callback, and the last argument names the list to fill in
    // place of the first.
    GoogleSheetUtility::ParseCsvToAsset(rows, other, "TestSheet", {}, other.listOther);
    EXPECT_TRUE(other.listRows.empty());
    EXPECT_EQ(other.listOther, std::vector<Row>{Named("x")});

    // A list that is none of the asset's own: nothing happens, not even the callback.
    LogLines log;
    // This list has the right element type and is as empty as other.listRows, so only its identity
    // can show that it is not part of the asset.
    std::vector<Row> stranger;
    bool called = false;
    SheetImportResult result = GoogleSheetUtility::ParseCsvToAsset(
        rows, other, "TestSheet", [&](bool) { called = true; }, stranger);
    EXPECT_FALSE(result.imported);
    EXPECT_FALSE(called);
    EXPECT_TRUE(stranger.empty());
    // The refusal is silent: neither an error nor a change count is logged, and only the result
    // tells the caller.
    EXPECT_TRUE(log.lines().empty());
}

namespace {

// One cell that cannot be read as its member's number. The name also becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct BadNumberCase {
    const char* name;
    size_t column;  // in HEADER
    const char* cell;
    const char* expected;
};
void PrintTo(const BadNumberCase& c, std::ostream* os) { *os << c.name; }

class BadNumber : public ::testing::TestWithParam<BadNumberCase> {};

const BadNumberCase BAD_NUMBERS[] = {
    {"WordForAWholeNumber", 1, "five", "a whole number"},
    {"FractionForAWholeNumber", 1, "1.5", "a whole number"},
    {"PastTheRangeOfItsMember", 1, "3000000000", "a whole number"},
    {"DecimalCommaForADecimal", 2, "1,5", "a decimal number"},
    {"NotANumberForADecimal", 2, "nan", "a decimal number"},
    {"WordInAListOfNumbers", 5, "x", "a whole number"},
};

}  // namespace

TEST_P(BadNumber, StopsTheImportAndTheAssetKeepsItsOldList) {
    const BadNumberCase& c = GetParam();
    TestSheet sheet;
    sheet.listRows = {Named("kept")};
    // A good row comes before the bad one, so a row that was read without trouble must not reach
    // the asset either when a later one fails.
    SheetRows rows = {HEADER, {"fine", "1", "2", "", "", "3", "4", ""}, {"bad", "1", "2", "", "", "3", "4", ""}};
    rows[2][c.column] = c.cell;
    LogLines log;
    bool called = false;
    SheetImportResult result =
        GoogleSheetUtility::ParseCsvToAsset(rows, sheet, "TestSheet", [&](bool) { called = true; });

    EXPECT_FALSE(result.imported);
    EXPECT_FALSE(called);
    EXPECT_EQ(sheet.listRows, std::vector<Row>{Named("kept")});
    ASSERT_TRUE(result.badCell.has_value());
    // The result gives the index in the rows, here 2, while the message below counts from 1 and
    // calls the same row sheet row 3.
    EXPECT_EQ(result.badCell->row, 2u);
    EXPECT_EQ(result.badCell->column, c.column);
    EXPECT_EQ(result.badCell->text, c.cell);
    EXPECT_EQ(result.badCell->expected, c.expected);
    const auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TestSheet: sheet row 3, column \"" + HEADER[c.column] + "\": \"" + c.cell + "\""),
              std::string::npos)
        << errors[0];
    // The import stops before it compares the lists, so no change count may be logged.
    EXPECT_FALSE(log.AnyHolds("Change Count"));
}

INSTANTIATE_TEST_SUITE_P(Cells, BadNumber, ::testing::ValuesIn(BAD_NUMBERS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseCsvToAsset, ASheetWhoseHeaderNamesNoMemberLeavesTheListAlone) {
    // Covers a header that matches nothing as well as a sheet with no rows at all, where there is
    // not even a header to read.
    for (const SheetRows& rows : {SheetRows{{"Name", "Colour"}, {"a", "b"}}, SheetRows{}}) {
        TestSheet sheet;
        sheet.listRows = {Named("kept")};
        LogLines log;
        bool called = false;
        SheetImportResult result =
            GoogleSheetUtility::ParseCsvToAsset(rows, sheet, "TestSheet", [&](bool) { called = true; });
        EXPECT_FALSE(result.imported);
        EXPECT_FALSE(called);
        EXPECT_EQ(sheet.listRows, std::vector<Row>{Named("kept")});
        EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
    }
}

// Elements are compared by position up to the shorter length, and the rest of the longer list
// counts as changed. The result is the same whichever list comes first, and a null list counts as
// an empty one.
TEST(CalculateChange, CountsDifferingElementsAndTheDifferenceInLength) {
    const std::vector<Row> three = {Named("a"), Named("b"), Named("c")};
    std::vector<Row> oneDiffers = three;
    oneDiffers[1].count = 9;
    const std::vector<Row> longer = {Named("a"), Named("x"), Named("c"), Named("d"), Named("e")};
    const std::vector<Row> empty;

    EXPECT_EQ(GoogleSheetUtility::CalculateChange(&three, &three), 0u);
    EXPECT_EQ(GoogleSheetUtility::CalculateChange(&three, &oneDiffers), 1u);
    EXPECT_EQ(GoogleSheetUtility::CalculateChange(&three, &longer), 3u);  // two more, one differs
    EXPECT_EQ(GoogleSheetUtility::CalculateChange(&longer, &three), 3u);
    // The element type is written out because it cannot be deduced from nullptr.
    EXPECT_EQ(GoogleSheetUtility::CalculateChange<Row>(&three, nullptr), 3u);
    EXPECT_EQ(GoogleSheetUtility::CalculateChange<Row>(nullptr, &longer), 5u);
    EXPECT_EQ(GoogleSheetUtility::CalculateChange<Row>(nullptr, nullptr), 0u);
    EXPECT_EQ(GoogleSheetUtility::CalculateChange(&empty, &three), 3u);
}

TEST(PlayerBuild, TheEditorDownloadOnlySaysItNeedsTheEditor) {
    LogLines log;
    bool completed = false;
    std::string error;
    GoogleSheetUtility::DownLoadCsvEditor(
        "https://docs.example/sheet?key=secret", true, [&](SheetRows) { completed = true; },
        [&](const std::string& e) { error = e; });
    EXPECT_FALSE(completed);
    const auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The callback gets the same text that is logged, so a caller that shows the error does not
    // need to read the log.
    EXPECT_EQ(error, errors[0]);
    EXPECT_NE(error.find("inside the editor"), std::string::npos) << error;
    // The address can carry a key in its query, which must not end up in the log or in what the
    // caller displays.
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;

    TestSheet sheet;
    sheet.listRows = {Named("kept")};
    bool loaded = false;
    GoogleSheetUtility::ParseGoogleDocToAsset("https://docs.example/sheet", sheet, "TestSheet",
                                              [&](bool) { loaded = true; });
    // The failed download ends the import before any parsing, so the callback stays uncalled and
    // the old list is kept.
    EXPECT_FALSE(loaded);
    EXPECT_EQ(sheet.listRows, std::vector<Row>{Named("kept")});
    // The same capture is still running, so the error of the first download counts here too.
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 2u);
}
