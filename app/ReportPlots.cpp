/*
 * Draws two bar charts of the measured levels and returns what Chart::DrawToPng reports. Both plot
 * functions pass it a callback that first calls Frame for the panel and its labels, then walks the
 * rows from left to right, giving each an equal slot from Slot. Coordinates grow upward from the
 * bottom of the picture. Nothing is kept between calls; the callbacks capture the rows by
 * reference.
 */
#include "app/ReportPlots.h"

#include <algorithm>

#include "app/ChartCanvas.h"
#include "platform/engine/GameObject.h"

namespace Zorvo::App {

namespace {

constexpr engine::Color DIFFICULTY_BAR{0.95f, 0.62f, 0.25f, 1};
constexpr engine::Color UNWINNABLE_BAR{0.95f, 0.30f, 0.30f, 1};
constexpr engine::Color RANDOM_BAR{0.30f, 0.56f, 0.95f, 1};
constexpr engine::Color LOOKAHEAD_MARK{0.30f, 0.80f, 0.45f, 1};
constexpr engine::Color GREEDY_MARK{0.85f, 0.80f, 0.30f, 1};
constexpr engine::Color LOSS_MARK{0.95f, 0.30f, 0.30f, 1};

// The plotting panel in picture units. With the defaults it ends at x 1160 and y 390, which leaves
// room inside 1200 by 480 for the labels and marks around it.
struct Area {
    float x = 90, y = 70, width = 1070, height = 320;
};

void Frame(engine::GameObject& canvas, const Area& a, const std::vector<LevelRow>& rows, const std::string& title,
           const std::string& top) {
    Chart::Fill(canvas, a.x, a.y, a.width, a.height, Chart::PANEL);
    Chart::Label(canvas, a.x, a.y + a.height + 8, a.width, title, engine::ui::TextAnchor::LowerLeft, 22);
    Chart::Label(canvas, a.x - 84, a.y + a.height - 28, 78, top, engine::ui::TextAnchor::UpperRight);
    Chart::Label(canvas, a.x - 84, a.y, 78, "0", engine::ui::TextAnchor::LowerRight);
    // front() and back() need a row; an empty report still gets its panel, title and scale.
    if (rows.empty()) return;
    Chart::Label(canvas, a.x, a.y - 30, a.width / 2, "level " + std::to_string(rows.front().level),
                 engine::ui::TextAnchor::UpperLeft);
    Chart::Label(canvas, a.x + a.width / 2, a.y - 30, a.width / 2, "level " + std::to_string(rows.back().level),
                 engine::ui::TextAnchor::UpperRight);
}

// Width given to one level: 50 rows get 1070 / 50 = 21.4 each. Counting an empty list as one row
// avoids a division by zero.
float Slot(const Area& a, const std::vector<LevelRow>& rows) {
    return a.width / static_cast<float>(std::max<size_t>(rows.size(), 1));
}

}  // namespace

bool DrawDifficultyPlot(const std::vector<LevelRow>& rows, const std::string& pngPath) {
    return Chart::DrawToPng(
        "DifficultyPlot", REPORT_PLOT_WIDTH, REPORT_PLOT_HEIGHT,
        [&](engine::GameObject& canvas) {
            const Area a;
            Frame(canvas, a, rows,
                  "difficulty per level (0: any play wins, 100: not winnable with 6 slots; red: not winnable)", "100");
            const float slot = Slot(a, rows);
            for (size_t i = 0; i < rows.size(); ++i) {
                // Difficulty 25 gives 320 * 0.25 = 80 units; 100 fills the panel.
                const float h = a.height * static_cast<float>(rows[i].difficulty() / 100.0);
                // Any answer other than Yes takes the red bar.
                const engine::Color colour = rows[i].six == Solvable::Yes ? DIFFICULTY_BAR : UNWINNABLE_BAR;
                if (h > 0)
                    Chart::Fill(canvas, a.x + slot * static_cast<float>(i) + slot * 0.1f, a.y,
                                std::max(slot * 0.8f, 1.0f), h, colour);
            }
        },
        pngPath);
}

bool DrawWinRatePlot(const std::vector<LevelRow>& rows, const std::string& pngPath) {
    return Chart::DrawToPng(
        "WinRatePlot", REPORT_PLOT_WIDTH, REPORT_PLOT_HEIGHT,
        [&](engine::GameObject& canvas) {
            const Area a;
            Frame(canvas, a, rows,
                  "win rates per level: random play (bars), look-ahead (top marks), greedy (bottom marks); "
                  "red: lost",
                  "100%");
            const float slot = Slot(a, rows);
            // Bars and marks take the middle 80 percent of a slot; past 856 rows that falls below
            // 1 and the width is held at 1.
            const float mark = std::max(slot * 0.8f, 1.0f);
            for (size_t i = 0; i < rows.size(); ++i) {
                const float x = a.x + slot * static_cast<float>(i) + slot * 0.1f;
                const float h = a.height * static_cast<float>(rows[i].randomWinRate());
                if (h > 0) Chart::Fill(canvas, x, a.y, mark, h, RANDOM_BAR);
                // The top mark spans 2 to 8 above the panel, just under the title.
                Chart::Fill(canvas, x, a.y + a.height + 2, mark, 6, rows[i].lookaheadWins ? LOOKAHEAD_MARK : LOSS_MARK);
                Chart::Fill(canvas, x, a.y - 10, mark, 6, rows[i].greedyWins ? GREEDY_MARK : LOSS_MARK);
            }
        },
        pngPath);
}

}  // namespace Zorvo::App
