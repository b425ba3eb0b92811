#pragma once
// The report's pictures, drawn with the game's own offscreen drawing: the difficulty of each level
// (bars, with the levels not winnable with 6 slots in red) and the win rates per level (random
// play's rate as bars, the look-ahead's and greedy's results as marks above and below them).
#include <string>
#include <vector>

#include "app/LevelReport.h"

namespace Zorvo::App {

inline constexpr int REPORT_PLOT_WIDTH = 1200;
inline constexpr int REPORT_PLOT_HEIGHT = 480;

// False, with the reason logged, when a picture could not be drawn or written. Main thread.
bool DrawDifficultyPlot(const std::vector<LevelRow>& rows, const std::string& pngPath);
bool DrawWinRatePlot(const std::vector<LevelRow>& rows, const std::string& pngPath);

}  // namespace Zorvo::App
