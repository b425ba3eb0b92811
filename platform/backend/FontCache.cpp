/*
 * Keeps a sorted list of pixel sizes and bakes one ImGui font for each. Request adds sizes, Build
 * turns them into fonts, and Pick chooses among those baked by the last Build.
 */
#include "platform/backend/FontCache.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace engine::backend {

FontCache::FontCache(std::string fontPath) : m_path(std::move(fontPath)) {
    m_sizes.assign(std::begin(BASE_SIZES), std::end(BASE_SIZES));
}

// True means the size was added just now; a repeat before Build returns false. 21.6 rounds to 22,
// a base size, so nothing changes.
bool FontCache::Request(float pixels) {
    if (!std::isfinite(pixels)) return false;
    int px = std::clamp(static_cast<int>(std::lround(pixels)), MIN_SIZE, MAX_SIZE);
    auto it = std::lower_bound(m_sizes.begin(), m_sizes.end(), px);
    if (it != m_sizes.end() && *it == px) return false;
    if (m_sizes.size() >= MAX_SIZES) return false;
    m_sizes.insert(it, px);
    m_dirty = true;
    return true;
}

void FontCache::Build(ImFontAtlas& atlas) {
    if (!m_loaded) {
        // Set before reading, so a missing file is tried and logged once, not at every Build.
        m_loaded = true;
        FileText font = ReadFileText(m_path);
        if (font.ok()) m_ttf.assign(font.text.begin(), font.text.end());
        if (m_ttf.empty())
            Log::Error("backend: cannot read the UI font '" + m_path + "' (" + (font.ok() ? "empty" : font.error) +
                       "; package fonts-dejavu-core); texts use ImGui's built-in font");
    }
    // Clearing destroys the atlas's fonts, so pointers from an earlier Pick are invalid from here
    // on.
    atlas.Clear();
    m_fonts.clear();
    m_fallback = m_ttf.empty();
    // Latin-1 covers the captions and every colour mark of the palette.
    static const ImWchar LATIN1[] = {0x0020, 0x00FF, 0};
    for (int px : m_sizes) {
        ImFontConfig cfg;
        // The bytes belong to m_ttf; an owning atlas would free them itself.
        cfg.FontDataOwnedByAtlas = false;
        cfg.OversampleH = px < 24 ? 2 : 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        ImFont* f = nullptr;
        if (!m_fallback) {
            f = atlas.AddFontFromMemoryTTF(m_ttf.data(), static_cast<int>(m_ttf.size()), static_cast<float>(px), &cfg,
                                           LATIN1);
        } else {
            cfg.SizePixels = static_cast<float>(px);
            f = atlas.AddFontDefault(&cfg);
        }
        if (f) m_fonts.emplace_back(px, f);
    }
    atlas.Build();
    m_dirty = false;
}

// With 12, 16, 22 and 30 baked, 16.4 takes 16, 17 takes 22 and 40 takes 30. With 100 baked too, 40
// still takes 30, because 100 exceeds 60.
ImFont* FontCache::Pick(float pixels) const {
    if (m_fonts.empty()) return nullptr;
    auto it =
        std::lower_bound(m_fonts.begin(), m_fonts.end(), pixels - 0.5f,
                         [](const std::pair<int, ImFont*>& e, float v) { return static_cast<float>(e.first) < v; });
    if (it == m_fonts.end()) return m_fonts.back().second;
    // A much larger font scaled far down loses strokes; the one below may be closer.
    if (it != m_fonts.begin() && static_cast<float>(it->first) > pixels * 1.5f) return std::prev(it)->second;
    return it->second;
}

}  // namespace engine::backend
