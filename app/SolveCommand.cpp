/*
 * Answers whether a level can be won, for one slot count or two. RunSolveCommand checks the level
 * number, loads the boards, then builds a board picture per slot count, passes it to
 * SolveWithLeastFill and prints the result through SolveJsonLine or PrintText. Refusals go to err;
 * an unsolvable or unknown result still ends with status 0.
 */
#include "app/SolveCommand.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/LevelBoards.h"

namespace Zorvo::App {

namespace {

constexpr int EXIT_ASSETS = 1;
constexpr int EXIT_REFUSED = 2;

void PrintText(std::ostream& out, int level, int slots, const SolveResult& result) {
    out << "level " << level << ", " << slots << " slots: ";
    switch (result.solvable) {
        case Solvable::Yes:
            out << "solvable in " << result.taps.size() << " taps, tray fill at most " << result.trayPressure << " ("
                << result.nodes << " taps searched)\n  taps";
            // Taps 3, 0 and 5 print as "taps 3,0,5": a space before the first, commas before the
            // rest.
            for (size_t i = 0; i < result.taps.size(); ++i) out << (i ? "," : " ") << result.taps[i];
            out << "\n";
            break;
        case Solvable::No: out << "not solvable (" << result.nodes << " taps searched)\n"; break;
        case Solvable::Unknown:
            out << "unknown: the search stopped at " << DEFAULT_NODE_CAP << " taps without an answer\n";
            break;
    }
}

}  // namespace

std::string SolveJsonLine(int level, int slots, const SolveResult& result) {
    // ordered_json keeps the keys in the order they are added here.
    nlohmann::ordered_json doc;
    doc["level"] = level;
    doc["slots"] = slots;
    // Unknown becomes null, so a search that gave up is not read as false.
    doc["solvable"] = result.solvable == Solvable::Unknown ? nlohmann::ordered_json(nullptr)
                                                           : nlohmann::ordered_json(result.solvable == Solvable::Yes);
    doc["taps"] =
        result.solvable == Solvable::Yes ? nlohmann::ordered_json(result.taps) : nlohmann::ordered_json(nullptr);
    return doc.dump();
}

int RunSolveCommand(const Options& options, std::ostream& out, std::ostream& err) {
    int level = 0;
    std::string why;
    if (!ParseLevelNumber(options.solveLevel, level, why)) {
        err << "unwind solve: " << why << "\n";
        return EXIT_REFUSED;
    }
    LevelBoards boards(options.assetsDir);
    if (!boards.ok()) {
        err << "unwind solve: " << boards.error() << "\n";
        return EXIT_ASSETS;
    }
    // Without --slots: both, unless --json (one line), which answers for the 6 every player has.
    const int first = options.solveSlots ? options.solveSlots : 6;
    // --slots 7 runs 7 to 7, --json alone 6 to 6, neither 6 to 7.
    const int last = options.solveSlots || options.json ? first : 7;
    for (int slots = first; slots <= last; ++slots) {
        BoardPicture board;
        // If this fails for 7 slots after 6, the answer for 6 has already been printed.
        if (!boards.Picture(level, slots, board, why)) {
            err << "unwind solve: " << why << "\n";
            return EXIT_REFUSED;
        }
        const SolveResult result = SolveWithLeastFill(board);
        if (options.json)
            out << SolveJsonLine(level, slots, result) << "\n";
        else
            PrintText(out, level, slots, result);
    }
    return 0;
}

}  // namespace Zorvo::App
