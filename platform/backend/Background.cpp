#include "platform/backend/Background.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::backend {
namespace {

struct Glow {
    float x, y, radius, strength;  // in fractions of the width (x, radius) and height (y)
};
// Fixed, so every frame and every screenshot shows the same backdrop.
constexpr Glow LIGHTS[] = {
    {0.50f, 0.22f, 0.95f, 0.10f},  {0.12f, 0.08f, 0.30f, 0.05f}, {0.88f, 0.36f, 0.26f, 0.04f},
    {0.20f, 0.62f, 0.34f, 0.035f}, {0.84f, 0.80f, 0.40f, 0.04f}, {0.40f, 0.95f, 0.30f, 0.03f},
};
constexpr float BAYER4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

}  // namespace

void PaintBackground(Color base, int width, int height, std::vector<uint8_t>& rgba) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const Color top = LerpUnclamped(base, Color::white(), 0.20f);
    const Color bottom = LerpUnclamped(base, Color::black(), 0.16f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    constexpr size_t GLOWS = std::size(LIGHTS);
    // A glow reaches only the pixels within its radius: each row visits the columns it may light, padded
    // by two pixels so rounding cannot drop one, and evaluates exactly the terms it always did, in the same
    // order, so the picture stays the same to the bit.
    float reach[GLOWS];
    for (size_t i = 0; i < GLOWS; ++i) reach[i] = LIGHTS[i].radius * w;
    uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const float fy = (static_cast<float>(y) + 0.5f) / h;
        // Smoothstep keeps the middle of the screen close to the chosen colour.
        const float t = fy * fy * (3 - 2 * fy);
        const Color row = LerpUnclamped(top, bottom, t);
        float dys[GLOWS];
        int from[GLOWS], to[GLOWS];
        for (size_t i = 0; i < GLOWS; ++i) {
            const Glow& g = LIGHTS[i];
            dys[i] = (fy - g.y) * h;
            const float left = reach[i] * reach[i] - dys[i] * dys[i];
            const float half = std::sqrt(std::max(left, 0.0f)) + 2.0f;
            const float centre = g.x * w - 0.5f;  // the column whose centre is the glow's
            from[i] = std::fabs(dys[i]) > reach[i] + 2.0f ? 0 : std::max(0, static_cast<int>(centre - half));
            to[i] = std::fabs(dys[i]) > reach[i] + 2.0f ? 0 : std::min(width, static_cast<int>(centre + half) + 2);
        }
        for (int x = 0; x < width; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / w;
            float light = 0;
            for (size_t i = 0; i < GLOWS; ++i) {
                if (x < from[i] || x >= to[i]) continue;
                const Glow& g = LIGHTS[i];
                float dx = (fx - g.x) * w, dy = dys[i];
                float d = std::sqrt(dx * dx + dy * dy) / reach[i];
                if (d < 1) light += g.strength * (1 - d * d) * (1 - d * d);
            }
            float vx = fx - 0.5f, vy = fy - 0.5f;
            float shade = 1.0f - 0.22f * std::min(1.0f, (vx * vx + vy * vy) * 1.6f);
            float dither = (BAYER4[(y & 3) * 4 + (x & 3)] / 16.0f - 0.5f) / 255.0f;
            float c[3] = {row.r, row.g, row.b};
            for (int k = 0; k < 3; ++k) {
                float v = (c[k] + (1 - c[k]) * light) * shade + dither;
                *out++ = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            *out++ = 255;
        }
    }
}

}  // namespace engine::backend
