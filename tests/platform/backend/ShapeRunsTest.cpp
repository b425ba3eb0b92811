// The hard-edged shapes of the fast frames: a convex outline (less a hole) becomes runs of whole
// pixels, and exactly the pixels whose centres lie inside are filled, each once, wherever the
// outline's corners fall between pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/backend/Shapes.h"

using namespace engine::backend;

namespace {

constexpr int SIZE = 64;

enum class Side { Inside, Outside, OnEdge };

// Where a point lies against a convex polygon of either winding; within `margin` pixels of an edge is
// too close to call either way.
Side SideOf(const std::vector<ImVec2>& poly, float x, float y, float margin = 1e-3f) {
    bool anyPositive = false, anyNegative = false, near = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const ImVec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len = std::sqrt(ex * ex + ey * ey);
        if (len < 1e-6f) continue;
        const float d = (ex * (y - a.y) - ey * (x - a.x)) / len;  // signed distance to the edge's line
        if (std::fabs(d) < margin) near = true;
        (d > 0 ? anyPositive : anyNegative) = true;
    }
    if (anyPositive && anyNegative) {
        // Outside one edge: but if that edge is the only one and it is near, the call is unsure.
        return near ? Side::OnEdge : Side::Outside;
    }
    return near ? Side::OnEdge : Side::Inside;
}

struct Shape {
    const char* name;
    std::vector<ImVec2> outer;
    std::vector<ImVec2> hole;  // empty: none
};

std::vector<ImVec2> Ellipse(ImVec2 c, float rx, float ry) {
    std::vector<ImVec2> pts;
    EllipsePoints(c, {rx, 0}, {0, ry}, pts);
    return pts;
}

}  // namespace

TEST(ShapeRuns, ExactlyThePixelsWhoseCentresLieInsideAreFilledOnce) {
    const Shape shapes[] = {
        {"quad at fractions", {{3.3f, 4.7f}, {40.6f, 6.2f}, {37.9f, 30.45f}, {5.1f, 27.8f}}, {}},
        {"triangle", {{10.25f, 2.5f}, {50.75f, 20.5f}, {12.5f, 55.1f}}, {}},
        {"thin sliver", {{2.6f, 10.4f}, {60.3f, 11.1f}, {60.2f, 12.3f}}, {}},
        {"square on half pixels", {{4.5f, 4.5f}, {20.5f, 4.5f}, {20.5f, 20.5f}, {4.5f, 20.5f}}, {}},
        {"ring", Ellipse({30.37f, 31.61f}, 20.3f, 18.7f), Ellipse({30.37f, 31.61f}, 8.4f, 7.9f)},
        {"clipped at the picture's edge", Ellipse({60.2f, 2.3f}, 12.6f, 9.4f), {}},
    };
    for (const Shape& shape : shapes) {
        ShapeScratch scratch;
        std::vector<PixelRun> runs;
        RunsConvex(scratch, shape.outer, shape.hole.empty() ? nullptr : &shape.hole, 1.0f, SIZE, SIZE, runs);
        int cover[SIZE][SIZE] = {};
        for (const PixelRun& r : runs) {
            const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::floor(r.x + r.w));
            const int y0 = static_cast<int>(std::floor(r.y)), y1 = static_cast<int>(std::floor(r.y + r.h));
            ASSERT_TRUE(x0 >= 0 && x1 <= SIZE && y0 >= 0 && y1 <= SIZE) << shape.name << ": a run leaves the picture";
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) ++cover[y][x];
        }
        int inside = 0;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                Side side = SideOf(shape.outer, cx, cy);
                if (side == Side::Inside && !shape.hole.empty()) {
                    const Side inHole = SideOf(shape.hole, cx, cy);
                    if (inHole == Side::Inside) side = Side::Outside;
                    if (inHole == Side::OnEdge) side = Side::OnEdge;
                }
                if (side == Side::OnEdge) {
                    EXPECT_LE(cover[y][x], 1) << shape.name << " pixel " << x << "," << y;
                    continue;
                }
                const int expected = side == Side::Inside ? 1 : 0;
                inside += expected;
                EXPECT_EQ(cover[y][x], expected) << shape.name << " pixel " << x << "," << y;
            }
        EXPECT_GT(inside, 0) << shape.name;
    }
}
