/*
 * Turns a level's board into a row of difficulty figures and writes such rows as CSV or as an HTML
 * page. MeasureLevel takes the exact answers from the solver and the played ones from
 * PlaysOutToWin, which drives a private copy of the board with a chooser. During such a play the
 * picture's tray list and the TrayTally must change together: the chooser reads the one, the
 * losing rule the other.
 */
#include "app/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

#include "gameplay/tray/TrayTally.h"

namespace Zorvo::App {

namespace {

const char* Answer(Solvable s) { return s == Solvable::Yes ? "yes" : s == Solvable::No ? "no" : "unknown"; }

// Colour numbers start at 0, so the highest plus one is the count the tally is sized by: colours 0
// and 4 give 5, the gap included.
int Colours(const BoardPicture& board) {
    int colours = 0;
    for (const auto& layers : board.rolls)
        for (int c : layers) colours = std::max(colours, c + 1);
    for (int c : board.tray) colours = std::max(colours, c + 1);
    return colours;
}

// The board after one tap of `roll`; false when that tap fills the tray.
bool AfterTap(BoardPicture& board, TrayTally& tray, size_t roll) {
    // The back of the list is the layer taken next. `roll` must still have paper, since back() on
    // an empty list is undefined.
    const int colour = board.rolls[roll].back();
    board.rolls[roll].pop_back();
    const TrayTally::Landing how = tray.Land(colour);
    // The layer that completes a triple never enters the list, and the held ones of its colour
    // leave it: 2 landing on {2, 5, 2} leaves {5}.
    if (how == TrayTally::Landing::Triple)
        board.tray.erase(std::remove(board.tray.begin(), board.tray.end(), colour), board.tray.end());
    else
        board.tray.push_back(colour);
    return how != TrayTally::Landing::Lost;
}

}  // namespace

bool PlaysOutToWin(BoardPicture board, const std::function<int(const BoardPicture&)>& choose) {
    TrayTally tray;
    tray.Reset(board.traySlots, Colours(board));
    for (int c : board.tray) tray.Land(c);
    for (;;) {
        // Each tap takes one layer, so the loop ends as long as `choose` answers a negative number
        // once no paper is left. A chooser that gives up earlier has not won.
        const int roll = choose(board);
        if (roll < 0) break;
        if (!AfterTap(board, tray, static_cast<size_t>(roll))) return false;
    }
    return std::all_of(board.rolls.begin(), board.rolls.end(), [](const auto& layers) { return layers.empty(); });
}

// With a pressure of 5, a quarter of the random plays won and 3 of 4 first taps winning: 0.5 *
// 0.667 + 0.3 * 0.75 + 0.2 * 0.25 = 0.608, a score of 60.8. Unknown scores 100, just as No does.
double LevelRow::difficulty() const {
    if (six != Solvable::Yes) return 100.0;
    const double losingFirst = rolls ? 1.0 - static_cast<double>(winningFirstTaps) / rolls : 0.0;
    // A triple needs three slots; a board that needs all six leaves no room for a slip.
    const double pressure = std::clamp((trayPressure - 3) / 3.0, 0.0, 1.0);
    return 100.0 * (0.5 * pressure + 0.3 * (1.0 - randomWinRate()) + 0.2 * losingFirst);
}

LevelRow MeasureLevel(int level, const BoardPicture& six, int randomPlays) {
    LevelRow row;
    row.level = level;
    for (const auto& layers : six.rolls) {
        row.layers += static_cast<int>(layers.size());
        if (!layers.empty()) ++row.rolls;
    }
    // The answer is that of the first search, at the board's own slot count; the tries with fewer
    // slots can only replace the line.
    const SolveResult solved = SolveWithLeastFill(six);
    row.six = solved.solvable;
    BoardPicture seven = six;
    seven.traySlots = six.traySlots + 1;
    row.seven = SolveBoard(seven).solvable;
    if (solved.solvable == Solvable::Yes) {
        row.tapsToWin = static_cast<int>(solved.taps.size());
        row.trayPressure = solved.trayPressure;
    }

    for (size_t i = 0; i < six.rolls.size(); ++i) {
        // Each roll gets a search of its own, so rolls with equal layers count separately. A
        // search that hits its node cap does not count as winning.
        if (six.rolls[i].empty()) continue;
        if (SolveAfterTap(six, static_cast<int>(i)).solvable == Solvable::Yes) ++row.winningFirstTaps;
    }

    row.lookaheadWins = PlaysOutToWin(six, [](const BoardPicture& b) { return ChooseTap(b); });
    row.greedyWins = PlaysOutToWin(six, [](const BoardPicture& b) { return ChooseGreedyTap(b); });
    row.randomPlays = randomPlays;
    for (int play = 0; play < randomPlays; ++play) {
        // Level 2, play 3 gets the seed 15841. Neighbouring levels share no seed while there are
        // at most 7919 plays.
        std::mt19937 random(static_cast<uint32_t>(level) * 7919u + static_cast<uint32_t>(play));
        std::vector<int> withPaper;
        const bool won = PlaysOutToWin(six, [&](const BoardPicture& b) {
            withPaper.clear();
            for (size_t i = 0; i < b.rolls.size(); ++i)
                if (!b.rolls[i].empty()) withPaper.push_back(static_cast<int>(i));
            // The standard fixes the numbers of mt19937 but not those of its distributions, so a
            // plain remainder keeps the picks equal across libraries.
            return withPaper.empty() ? -1 : withPaper[random() % withPaper.size()];
        });
        if (won) ++row.randomWins;
    }
    return row;
}

std::string ReportCsv(const std::vector<LevelRow>& rows) {
    std::ostringstream csv;
    csv << "level,rolls,layers,solvable_6,solvable_7,lookahead,greedy,random_win_rate,random_plays,"
           "winning_first_taps,tray_pressure,taps_to_win,difficulty\n";
    for (const LevelRow& r : rows) {
        char rate[16], difficulty[16];
        std::snprintf(rate, sizeof rate, "%.3f", r.randomWinRate());
        std::snprintf(difficulty, sizeof difficulty, "%.1f", r.difficulty());
        csv << r.level << "," << r.rolls << "," << r.layers << "," << Answer(r.six) << "," << Answer(r.seven) << ","
            << (r.lookaheadWins ? "win" : "loss") << "," << (r.greedyWins ? "win" : "loss") << "," << rate << ","
            << r.randomPlays << "," << r.winningFirstTaps << "," << r.trayPressure << "," << r.tapsToWin << ","
            << difficulty << "\n";
    }
    return csv.str();
}

std::string ReportHtml(const std::vector<LevelRow>& rows, const std::vector<std::string>& plotFiles) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Level difficulty report</title>\n"
            "<style>body{font-family:sans-serif;background:#1a1c29;color:#e6e8f2}table{border-collapse:collapse}"
            "td,th{padding:2px 8px;border-bottom:1px solid #333;text-align:right}.no{color:#ff7070}</style>"
            "</head><body>\n<h1>Level difficulty report</h1>\n";
    for (const std::string& plot : plotFiles) html << "<p><img src=\"" << plot << "\" alt=\"" << plot << "\"></p>\n";
    html << "<table>\n<tr><th>level</th><th>rolls</th><th>layers</th><th>6 slots</th><th>7 slots</th>"
            "<th>look-ahead</th><th>greedy</th><th>random wins</th><th>winning first taps</th>"
            "<th>tray pressure</th><th>taps to win</th><th>difficulty</th></tr>\n";
    for (const LevelRow& r : rows) {
        char rate[16], difficulty[16];
        std::snprintf(rate, sizeof rate, "%.0f%%", 100.0 * r.randomWinRate());
        std::snprintf(difficulty, sizeof difficulty, "%.1f", r.difficulty());
        // Unknown is marked like No: only a proven win goes without the red class.
        html << "<tr><td>" << r.level << "</td><td>" << r.rolls << "</td><td>" << r.layers << "</td><td"
             << (r.six == Solvable::Yes ? "" : " class=\"no\"") << ">" << Answer(r.six) << "</td><td>"
             << Answer(r.seven) << "</td><td>" << (r.lookaheadWins ? "win" : "loss") << "</td><td>"
             << (r.greedyWins ? "win" : "loss") << "</td><td>" << rate << "</td><td>" << r.winningFirstTaps << "/"
             << r.rolls << "</td><td>" << r.trayPressure << "</td><td>" << r.tapsToWin << "</td><td>" << difficulty
             << "</td></tr>\n";
    }
    html << "</table>\n</body></html>\n";
    return html.str();
}

}  // namespace Zorvo::App
