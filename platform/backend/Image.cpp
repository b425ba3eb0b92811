/*
 * Reads single pixels out of a top-down RGBA buffer and moves whole pictures to and from PNG files
 * through stb. AtScreen flips a lower-left point into a row and leaves the range check to At, so
 * points off the picture read as zero.
 */
#include "platform/backend/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>

#include "platform/engine/Log.h"

namespace engine::backend {

Rgba RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p =
        pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Rgba RgbaImage::AtScreen(Vec2 screen) const {
    // Floor, not a bare cast, sends x = -0.5 to column -1 and so outside; a cast would give column
    // 0. With height 100, y = 0.5 reads row 99 and y = 99.5 row 0.
    return At(static_cast<int>(std::floor(screen.x)), height - 1 - static_cast<int>(std::floor(screen.y)));
}

bool SavePng(const RgbaImage& image, const std::string& path) {
    // stb takes only a pointer and the sides, so a short buffer would be read past its end.
    if (image.empty() ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Log::Error("backend: no picture to write to '" + path + "'");
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("backend: cannot write the PNG '" + path + "' (is the folder there and writable?)");
        return false;
    }
    return true;
}

bool LoadPng(const std::string& path, RgbaImage& out) {
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb return RGBA whatever the file stores.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        Log::Error("backend: cannot read the image '" + path + "': " + (why ? why : "unknown reason"));
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine::backend
