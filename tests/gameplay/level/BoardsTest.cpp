/*
 * Covers the way from a boards file to rolls in a playable scene. Text is parsed into template
 * boards, level rows are tied to those templates by name, and a level is played on a copy. The
 * tests check the shipped file, the order and ownership of rolls in templates and copies, and how
 * markers become rolls when a board is authored. The rest feeds in broken files, whose errors must
 * name the file and the field, and tables with boards missing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "gameplay/level/BracketLine.h"
#include "platform/engine/BoxCollider.h"

namespace Zorvo::testing {
namespace {

using BoardsTest = LevelFixture;

engine::Vec3 Pos(const ToiletRoll& roll) { return roll.transform()->position(); }

TEST_F(BoardsTest, ShippedBoardsMatchTheirRowsAndSitInTheView) {
    ASSERT_EQ(content.boards.boards.size(), 20u);
    EXPECT_TRUE(content.boards.warnings.empty());  // no overlap, nothing outside the view
    for (const LevelData& row : content.config->levelConfig.listLevelDatas) {
        SCOPED_TRACE(row.board);
        const BoardAsset* board = content.boards.Find(row.board);
        ASSERT_NE(board, nullptr);
        // Compares addresses: the row must refer to the loaded board itself, not to a copy of it.
        ASSERT_EQ(row.templateBracket.get(), board->root.get());
        // The roll count is stated in the level table and follows from the board file as well, so
        // both have to be edited together.
        EXPECT_EQ(static_cast<int>(board->bracket->listToiletRolls.size()), row.rollCount);
        // Templates stay out of every scene: nothing in them wakes or is found by a scene look-up.
        for (const auto& roll : board->bracket->listToiletRolls) {
            EXPECT_EQ(roll->gameObject()->scene(), nullptr);
            EXPECT_EQ(roll->gameObject()->parent(), board->root.get());
        }
    }
    EXPECT_EQ(rt.FindObjectOfType<ToiletRoll>(true), nullptr);
}

TEST_F(BoardsTest, LoadedBoardsHoldTheirRollsInBoardOrderAndCopiesPointAtTheirOwnRolls) {
    BoardsLoadResult loaded = LoadBoardsText(
        R"({"boards": [{"name": "b", "rolls": [[1, 2], [-1.5, 0.25, 3], [0, -2]]}]})", "b.json", *content.roll.roll);
    ASSERT_TRUE(loaded.ok());
    const Bracket& tmpl = *loaded.boards[0].bracket;
    ASSERT_EQ(tmpl.listToiletRolls.size(), 3u);
    // A position with two numbers gets z = 0; the third is optional.
    EXPECT_EQ(Pos(*tmpl.listToiletRolls[0]), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(Pos(*tmpl.listToiletRolls[1]), (engine::Vec3{-1.5f, 0.25f, 3}));
    EXPECT_EQ(Pos(*tmpl.listToiletRolls[2]), (engine::Vec3{0, -2, 0}));
    EXPECT_EQ(tmpl.templateToiletRoll.get(), content.roll.roll);
    // The markers served their purpose; every copy would otherwise carry them.
    std::vector<engine::BoxCollider*> markers;
    tmpl.FindMarkers(markers);
    EXPECT_TRUE(markers.empty());
    // Three children for three rolls, so nothing but rolls is left under the root.
    EXPECT_EQ(loaded.boards[0].root->childCount(), 3u);

    // Copying must redirect references that point inside the board to the copy's own rolls.
    // Otherwise playing on a copy would alter the template.
    engine::GameObject& copy = rt.Instantiate(*loaded.boards[0].root);
    Bracket& board = *copy.GetComponent<Bracket>();
    ASSERT_EQ(board.listToiletRolls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(board.listToiletRolls[i]->gameObject()->parent(), &copy);
        EXPECT_EQ(Pos(*board.listToiletRolls[i]), Pos(*tmpl.listToiletRolls[i]));
    }
    // The roll template lies outside the board, so this reference is shared by the template and
    // its copies.
    EXPECT_EQ(board.templateToiletRoll.get(), content.roll.roll);
}

TEST_F(BoardsTest, AuthoringTurnsMarkersIntoRollsAndMovesRollsAfterTheirMarkers) {
    engine::GameObject& root = rt.activeScene().CreateRoot("Board");
    Bracket& bracket = root.AddComponent<Bracket>();
    bracket.templateToiletRoll = content.roll.roll;
    engine::GameObject& row = root.AddChild("Row");
    for (float x : {-1.0f, 1.0f}) {
        engine::GameObject& marker = row.AddChild("Marker");
        marker.transform().SetLocalPosition({x, 0, 0});
        marker.AddComponent<engine::BoxCollider>().center = {0, 0.5f, 0};  // the roll sits on the box's centre
    }
    // Moving the parent after placing the markers shows that world positions count: 3 from the row
    // plus 0.5 from the box centre puts the rolls at y = 3.5.
    row.transform().SetLocalPosition({0, 3, 0});
    EXPECT_EQ(bracket.CreateRolls(), 2);
    // A roll's own tap collider is no marker: running it again makes two more, not four.
    EXPECT_EQ(bracket.CreateRolls(), 2);
    bracket.listToiletRolls.clear();
    bracket.UpdateRollsPositions();  // an empty list is filled first
    ASSERT_EQ(bracket.listToiletRolls.size(), 4u);
    EXPECT_EQ(Pos(*bracket.listToiletRolls[0]), (engine::Vec3{-1, 3.5f, 0}));
    EXPECT_EQ(Pos(*bracket.listToiletRolls[1]), (engine::Vec3{1, 3.5f, 0}));

    std::vector<engine::BoxCollider*> markers;
    bracket.FindMarkers(markers);
    // Four rolls now exist, yet only the two authored boxes are found as markers.
    ASSERT_EQ(markers.size(), 2u);
    // Rolls and markers are paired by index, so marker 1 moves roll 1. The new height is 3 for the
    // row, minus 1 for the marker, plus 0.5 for the box centre: 2.5.
    markers[1]->transform()->SetLocalPosition({2, -1, 0});
    bracket.UpdateRollsPositions();
    EXPECT_EQ(Pos(*bracket.listToiletRolls[1]), (engine::Vec3{2, 2.5f, 0}));
    EXPECT_EQ(Pos(*bracket.listToiletRolls[3]), (engine::Vec3{1, 3.5f, 0}));  // no marker of its own: stays

    // This second Bracket has no roll template set, so it creates nothing even though the same
    // root holds markers.
    EXPECT_EQ(root.AddComponent<Bracket>().CreateRolls(), 0);
}

TEST_F(BoardsTest, BracketLineListsTheRollsOfItsChildrenInOrder) {
    engine::GameObject& line = rt.activeScene().CreateRoot("Line");
    auto& bracketLine = line.AddComponent<BracketLine>();
    engine::GameObject& a = rt.Instantiate(*content.roll.root, &line);
    line.AddChild("spacer");
    engine::GameObject& b = rt.Instantiate(*content.roll.root, &line);
    // b was created last but becomes the first child, so the expected order tells child order from
    // creation order. The spacer has no roll and must be skipped without leaving a gap.
    b.SetSiblingIndex(0);
    bracketLine.UpdateRolls();
    ASSERT_EQ(bracketLine.listToiletRolls.size(), 2u);
    EXPECT_EQ(bracketLine.listToiletRolls[0].get(), b.GetComponent<ToiletRoll>());
    EXPECT_EQ(bracketLine.listToiletRolls[1].get(), a.GetComponent<ToiletRoll>());
}

TEST_F(BoardsTest, BrokenBoardFilesNameTheFileAndTheField) {
    struct Case {
        std::string text;
        const char* field;
    };
    std::string manyRolls = "[0, 0]";
    // The string starts with one roll and the loop adds MAX_ROLLS more, one above the limit.
    for (int i = 1; i <= LevelData::MAX_ROLLS; ++i) manyRolls += ", [" + std::to_string(i) + ", 0]";
    // Each text breaks one rule, and the message must lead to the exact place, such as rolls[0][1]
    // for the second number of the first roll. 1e300 and 2e6 take different paths: the first is
    // refused as a number out of range, the second is readable but beyond the coordinate limit.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"boards": {}})", "boards: expected a list"},
        {R"({"boards": []})", "boards: holds no board"},
        {R"({"boards": [{"rolls": [[0, 0]]}]})", "boards[0].name: missing"},
        {R"({"boards": [{"name": "a", "rolls": []}]})", "boards[0] (a).rolls: a board needs at least one roll"},
        {R"({"boards": [{"name": "a", "rolls": [[0, "x"]]}]})", "boards[0] (a).rolls[0][1]: expected a number"},
        {R"({"boards": [{"name": "a", "rolls": [[0]]}]})", "boards[0] (a).rolls[0]: expected [x, y]"},
        {R"({"boards": [{"name": "a", "rolls": [[0, 0]]}, {"name": "a", "rolls": [[0, 0]]}]})",
         "boards[1].name: \"a\" is already the name of boards[0]"},
        {R"({"view": {"width": -1, "height": 5}, "boards": [{"name": "a", "rolls": [[0, 0]]}]})",
         "view.width: must be above 0"},
        {R"({"boards": [{"name": "a", "rolls": [[0, 1e300]]}]})", "boards[0] (a).rolls[0][1]: number out of range"},
        {R"({"boards": [{"name": "a", "rolls": [[0, 2e6]]}]})",
         "boards[0] (a).rolls[0][1]: must be from -1000000 to 1000000"},
        {R"({"boards": [{"name": "a", "rolls": [)" + manyRolls + "]}]}",
         "boards[0] (a).rolls: holds 101 rolls, above the limit of 100"},
        {R"({"boards": [{"name": "a", "name": "b", "rolls": [[0, 0]]}]})", "boards[0].name: given twice"},
    };
    for (const Case& c : cases) {
        BoardsLoadResult r = LoadBoardsText(c.text, "my_boards.json", *content.roll.roll);
        EXPECT_FALSE(r.ok()) << c.field;
        // One bad board rejects the whole file: in the duplicate-name case boards[0] is fine on
        // its own and is still not returned.
        EXPECT_TRUE(r.boards.empty()) << c.field;
        // Guards the errors[0] accesses below. A case without an error is marked as failed and the
        // loop goes on with the next.
        if (r.errors.empty()) {
            ADD_FAILURE() << "no error for " << c.field;
            continue;
        }
        // rfind with position 0 matches only at the start, so the file name has to come first.
        EXPECT_EQ(r.errors[0].rfind("my_boards.json: ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.field), std::string::npos) << r.errors[0];
    }
    // Layout slips are warnings: the board still loads.
    BoardsLoadResult r = LoadBoardsText(
        R"({"view": {"width": 4, "height": 4}, "boards": [{"name": "a", "rolls": [[0, 0], [0.5, 0], [1.9, 0]]}]})",
        "my_boards.json", *content.roll.roll);
    EXPECT_TRUE(r.ok());
    // Exactly two warnings: rolls 0.5 apart overlap, while 0.5 and 1.9 are far enough from each
    // other. The roll at 1.9 reaches over the edge of the view.
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_NE(r.warnings[0].find("rolls[1]: overlaps roll 0"), std::string::npos) << r.warnings[0];
    EXPECT_NE(r.warnings[1].find("rolls[2]: reaches outside the 4 x 4 view"), std::string::npos) << r.warnings[1];
}

TEST_F(BoardsTest, AFolderInPlaceOfTheFileIsSaidToBeOne) {
    const std::string folder = UNWIND_ASSETS_DIR;
    BoardsLoadResult r = LoadBoardsFile(folder, *content.roll.roll);
    EXPECT_FALSE(r.ok());
    // The whole list is compared, so the folder gives this one error and no parse error after it.
    EXPECT_EQ(r.errors, std::vector<std::string>{folder + ": cannot read (is a directory)"});
}

TEST_F(BoardsTest, AMissingBoardOnlyRefusesItsOwnRow) {
    BoardsLoadResult few = LoadBoardsText(R"({"boards": [{"name": "board_01", "rolls": [[0, 0], [2, 0], [4, 0]]}]})",
                                          "few.json", *content.roll.roll);
    // Resolving works on a copy of the config, so the shared content keeps its own board links.
    auto config = std::make_shared<GameConfig>(*content.config);
    std::vector<std::string> rowErrors = ResolveLevelBoards(config->levelConfig, few.Resolver());
    // The table has 20 rows and only board_01 exists, so 19 rows report an error.
    EXPECT_EQ(rowErrors.size(), 19u);
    // Makes the reduced config the current one before the levels are built.
    Pool::Set(config);
    EXPECT_TRUE(Build(1));
    // A row without a board makes the build return false, while level 1 above still builds.
    EXPECT_FALSE(Build(2));
}

}  // namespace
}  // namespace Zorvo::testing
