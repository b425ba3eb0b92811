#pragma once
// `unwind events --plot FILE.png`: the events per level and the ad revenue over time of an events report,
// drawn with the game's own offscreen drawing (a canvas of coloured bars and texts) into a PNG.
#include <string>

#include "devtools/analytics/EventSinks.h"

namespace Zorvo::App {

inline constexpr int EVENTS_PLOT_WIDTH = 960;
inline constexpr int EVENTS_PLOT_HEIGHT = 720;

// Where the two charts sit in the picture, in pixels from the lower-left corner.
struct PlotArea {
    float x, y, width, height;
};
inline constexpr PlotArea LEVEL_CHART{80, 420, 820, 230};
inline constexpr PlotArea REVENUE_CHART{80, 80, 820, 230};

// False, with the reason logged, when the picture could not be drawn or written.
bool DrawEventsPlot(const EventSinks::Report& report, const std::string& pngPath);

}  // namespace Zorvo::App
