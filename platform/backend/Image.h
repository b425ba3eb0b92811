#pragma once
// A drawn frame as RGBA bytes, rows from the top, and its PNG form.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine::backend {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows top-down

    bool empty() const { return width <= 0 || height <= 0; }
    // From the upper-left corner; a point outside the image reads as all zero.
    Rgba At(int x, int y) const;
    // In the engine's screen space: origin lower-left, y up, as Camera and the UI report points.
    Rgba AtScreen(Vec2 screen) const;
};

// Failures are logged with the path and the reason.
bool SavePng(const RgbaImage& image, const std::string& path);
bool LoadPng(const std::string& path, RgbaImage& out);

}  // namespace engine::backend
