/*
 * Draws an events report as two bar charts on one canvas, which Chart::DrawToPng turns into a PNG.
 * Both charts only read the report and place their parts by fixed areas, with y growing upwards,
 * so titles sit above a panel and axis labels below it. The level chart groups levels into bars,
 * the revenue chart samples a running total over time, and each writes a short note in place of
 * bars when it has nothing to show.
 */
#include "app/EventsPlot.h"

#include <algorithm>
#include <vector>

#include "app/ChartCanvas.h"
#include "platform/engine/GameObject.h"

namespace Zorvo::App {

namespace {

constexpr engine::Color LEVEL_BAR{0.30f, 0.56f, 0.95f, 1};
constexpr engine::Color REVENUE_BAR{0.30f, 0.80f, 0.45f, 1};
// Columns of the revenue chart; levels beyond this many share a bar.
constexpr int MAX_BARS = 120;

using Chart::Fill;
using Chart::Label;
using Chart::Number;
using Chart::PANEL;

void LevelChart(engine::GameObject& canvas, const EventSinks::Report& report) {
    const PlotArea a = LEVEL_CHART;
    Fill(canvas, a.x, a.y, a.width, a.height, PANEL);
    Label(canvas, a.x, a.y + a.height + 8, a.width, "events per level (" + report.levelSource + ")",
          engine::ui::TextAnchor::LowerLeft, 22);
    const auto& levels = report.eventsPerLevel;
    if (levels.empty()) {
        Label(canvas, a.x, a.y + a.height / 2, a.width, "no events with a level", engine::ui::TextAnchor::MiddleCenter);
        return;
    }
    // The ends of the list are taken as the lowest and highest level, so eventsPerLevel must be
    // sorted by level; an entry outside that span would index past counts.
    const int64_t first = levels.front().level, last = levels.back().level;
    const int64_t span = last - first + 1;
    // Both divisions round up, which keeps the bars within MAX_BARS and still covers the last
    // level. A span of 250 levels gives 3 per bar and 84 bars, and the highest index is 249 / 3 =
    // 83.
    const int64_t perBar = (span + MAX_BARS - 1) / MAX_BARS;
    const int64_t bars = (span + perBar - 1) / perBar;
    std::vector<int64_t> counts(static_cast<size_t>(bars), 0);
    for (const auto& l : levels) counts[static_cast<size_t>((l.level - first) / perBar)] += l.events;
    const int64_t top = *std::max_element(counts.begin(), counts.end());
    const float slot = a.width / static_cast<float>(bars);
    for (size_t i = 0; i < counts.size(); ++i) {
        // The tallest bar fills the panel and the others scale with it. The max with 1 avoids
        // dividing by zero when every count is 0.
        const float h = a.height * static_cast<float>(counts[i]) / static_cast<float>(std::max<int64_t>(top, 1));
        if (h > 0) Fill(canvas, a.x + slot * static_cast<float>(i) + slot * 0.1f, a.y, slot * 0.8f, h, LEVEL_BAR);
    }
    Label(canvas, a.x, a.y - 30, a.width / 2, "level " + std::to_string(first), engine::ui::TextAnchor::UpperLeft);
    Label(canvas, a.x + a.width / 2, a.y - 30, a.width / 2, "level " + std::to_string(last),
          engine::ui::TextAnchor::UpperRight);
    Label(canvas, a.x - 70, a.y + a.height - 28, 64, std::to_string(top), engine::ui::TextAnchor::UpperRight);
}

void RevenueChart(engine::GameObject& canvas, const EventSinks::Report& report) {
    const PlotArea a = REVENUE_CHART;
    Fill(canvas, a.x, a.y, a.width, a.height, PANEL);
    Label(canvas, a.x, a.y + a.height + 8, a.width, "cumulative ad revenue over time (" + report.levelSource + ")",
          engine::ui::TextAnchor::LowerLeft, 22);
    const auto& points = report.revenue;
    double top = 0;
    // Finds the peak that the heights are scaled by. If it isn't above 0 there is nothing to
    // divide by, so the chart stops at its note.
    for (const auto& p : points) top = std::max(top, p.revenue);
    if (points.empty() || top <= 0) {
        Label(canvas, a.x, a.y + a.height / 2, a.width, "no ad revenue yet", engine::ui::TextAnchor::MiddleCenter);
        return;
    }
    // Keeps the time span above zero when all points share one time.
    const double start = points.front().time, end = std::max(points.back().time, start + 1e-6);
    const float slot = a.width / MAX_BARS;
    size_t next = 0;
    double value = 0;
    for (int i = 0; i < MAX_BARS; ++i) {
        // The revenue as it stood at the end of this column's stretch of time.
        const double until = start + (end - start) * (i + 1) / MAX_BARS;
        while (next < points.size() && points[next].time <= until) value = points[next++].revenue;
        const float h = a.height * static_cast<float>(value / top);
        if (h > 0) Fill(canvas, a.x + slot * static_cast<float>(i), a.y, slot, h, REVENUE_BAR);
    }
    Label(canvas, a.x, a.y - 30, a.width / 2, Number("%.0f s", start), engine::ui::TextAnchor::UpperLeft);
    Label(canvas, a.x + a.width / 2, a.y - 30, a.width / 2, Number("%.0f s", end), engine::ui::TextAnchor::UpperRight);
    Label(canvas, a.x - 76, a.y + a.height - 28, 70, Number("$%.3f", top), engine::ui::TextAnchor::UpperRight);
}

}  // namespace

bool DrawEventsPlot(const EventSinks::Report& report, const std::string& pngPath) {
    return Chart::DrawToPng(
        "EventsPlot", EVENTS_PLOT_WIDTH, EVENTS_PLOT_HEIGHT,
        [&](engine::GameObject& canvas) {
            LevelChart(canvas, report);
            RevenueChart(canvas, report);
        },
        pngPath);
}

}  // namespace Zorvo::App
