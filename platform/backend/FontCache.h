#pragma once
// The UI font (DejaVu Sans Bold) baked once per pixel size in use. ImGui scales a baked font when
// asked for another size, which in the software renderer samples the nearest texel, so texts are
// baked at their resting size and only animated sizes are scaled. Internal to the backend.
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine::backend {

class FontCache {
public:
    // Sizes always present: small marks and captions.
    static constexpr int BASE_SIZES[] = {12, 16, 22, 30};
    // Above this many sizes new ones are served by the nearest baked size instead.
    static constexpr size_t MAX_SIZES = 24;
    static constexpr int MIN_SIZE = 6;
    static constexpr int MAX_SIZE = 160;

    explicit FontCache(std::string fontPath);

    // Asks for a size before the next Build; true when it is not baked yet.
    bool Request(float pixels);
    bool needsBuild() const { return m_dirty; }
    // Bakes every requested size into `atlas` (cleared first). Without the font file the atlas gets
    // ImGui's built-in font and one log line says why.
    void Build(ImFontAtlas& atlas);

    // The baked font nearest to `pixels` (preferring a larger one, which scales down cleanly).
    ImFont* Pick(float pixels) const;
    const std::vector<int>& sizes() const { return m_sizes; }
    bool usingFallback() const { return m_fallback; }

private:
    std::string m_path;
    std::vector<unsigned char> m_ttf;
    bool m_loaded = false;
    bool m_fallback = false;
    bool m_dirty = true;
    std::vector<int> m_sizes;                      // sorted
    std::vector<std::pair<int, ImFont*>> m_fonts;  // sorted by size, after Build
};

}  // namespace engine::backend
