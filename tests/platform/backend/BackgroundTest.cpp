// The backdrop is painted once per size and colour, and the painting may be made faster but never
// different: its bytes are locked by hashes taken from the plain per-pixel painting, at sizes where
// each glow's reach falls differently between pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/Background.h"

using engine::Color;

namespace {

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

TEST(Backdrop, KeepsItsPixelsToTheBit) {
    struct Case {
        Color base;
        int width, height;
        uint64_t hash;
    };
    const Case cases[] = {
        {{0.56f, 0.77f, 0.84f, 1}, 540, 960, 0xcc8540b5d797a7dcull},
        {{0.9f, 0.3f, 0.1f, 1}, 37, 61, 0x00663af8e022a66dull},
        {{0.05f, 0.1f, 0.2f, 1}, 1080, 1920, 0xc608b8f17a360e1dull},
        {{1, 1, 1, 1}, 960, 540, 0xa608211f561db39aull},
    };
    std::vector<uint8_t> rgba;
    for (const Case& c : cases) {
        engine::backend::PaintBackground(c.base, c.width, c.height, rgba);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4);
        EXPECT_EQ(Fnv1a(rgba), c.hash) << c.width << " x " << c.height;
    }
}
