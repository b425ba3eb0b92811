/*
 * Turns a level number given as text into a printed board. The steps run in a fixed order: parse
 * the number, load the level data, build the board, then print it as text or JSON. Any failure
 * returns at once, before a printer is called, so the output stream gets a whole board or nothing.
 * The built board is only borrowed through a pointer, so it is printed while `boards` is still in
 * scope.
 */
#include "app/BoardCommand.h"

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelBoards.h"
#include "gameplay/level/LevelGenerator.h"
#include "gameplay/roll/ToiletRoll.h"

namespace Zorvo::App {

namespace {

constexpr int EXIT_ASSETS = 1;
constexpr int EXIT_REFUSED = 2;

// Colour IDs as letters: A is colour 0.
std::string Letters(const std::vector<int32_t>& colors) {
    std::string s;
    // An ID outside 0 to 25 has no letter and is written as a number in brackets, so {0, 27, 2}
    // gives "A(27)C".
    for (int32_t c : colors)
        s += c >= 0 && c < 26 ? std::string(1, static_cast<char>('A' + c)) : "(" + std::to_string(c) + ")";
    return s;
}

void PrintText(std::ostream& out, int level, const LevelGenerator& gen) {
    out << "level " << level << ": row " << gen.rowIndex() << ", " << gen.numberOfColors << " colours x "
        << gen.numberOfEachColors << " triples, at most " << gen.numberMaxLayersPerRoll << " layers per roll, "
        << gen.listToiletRolls.size() << " rolls (layers innermost first)\n";
    for (size_t i = 0; i < gen.listToiletRolls.size(); ++i) {
        const ToiletRoll& roll = *gen.listToiletRolls[i];
        // One-digit indices get an extra space, which keeps the columns aligned up to roll 99.
        out << "roll " << (i < 10 ? " " : "") << i << ": "
            << (roll.listColorIDs.empty() ? "(empty)" : Letters(roll.listColorIDs)) << "\n";
    }
}

void PrintJson(std::ostream& out, int level, const LevelGenerator& gen) {
    // The ordered type keeps keys in the order they are set here; the plain JSON type would sort
    // them by name.
    nlohmann::ordered_json doc;
    doc["level"] = level;
    doc["row"] = gen.rowIndex();
    doc["numberMaxLayersPerRoll"] = gen.numberMaxLayersPerRoll;
    doc["numberOfColors"] = gen.numberOfColors;
    doc["numberOfEachColors"] = gen.numberOfEachColors;
    nlohmann::ordered_json rolls = nlohmann::ordered_json::array();
    // An empty roll still adds an empty array, so a position in `rolls` matches the roll index of
    // the text form.
    for (const auto& roll : gen.listToiletRolls) rolls.push_back(roll->listColorIDs);
    doc["rolls"] = std::move(rolls);
    out << doc.dump() << "\n";
}

}  // namespace

int RunBoardCommand(const Options& options, std::ostream& out, std::ostream& err) {
    int level = 0;
    std::string why;
    if (!ParseLevelNumber(options.boardLevel, level, why)) {
        err << "unwind board: " << why << "\n";
        return EXIT_REFUSED;
    }
    LevelBoards boards(options.assetsDir);
    if (!boards.ok()) {
        err << "unwind board: " << boards.error() << "\n";
        return EXIT_ASSETS;
    }
    const LevelGenerator* gen = boards.Build(level, why);
    if (!gen) {
        err << "unwind board: " << why << "\n";
        return EXIT_REFUSED;
    }
    if (options.json)
        PrintJson(out, level, *gen);
    else
        PrintText(out, level, *gen);
    return 0;
}

}  // namespace Zorvo::App
