#include "platform/backend/DrawContext.h"

#include <SDL.h>

#include <cfloat>

namespace engine::backend {
namespace {

void BlendOn(const ImDrawList*, const ImDrawCmd* cmd) {
    SDL_SetRenderDrawBlendMode(static_cast<SDL_Renderer*>(cmd->UserCallbackData), SDL_BLENDMODE_BLEND);
}
void BlendOff(const ImDrawList*, const ImDrawCmd* cmd) {
    SDL_SetRenderDrawBlendMode(static_cast<SDL_Renderer*>(cmd->UserCallbackData), SDL_BLENDMODE_NONE);
}

bool Opaque(ImU32 c) { return ((c >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF; }

}  // namespace

void DrawContext::Begin(ImDrawList& list, void* sdlRenderer, const FontCache& fontCache, float w, float h) {
    dl = &list;
    renderer = sdlRenderer;
    fonts = &fontCache;
    width = w;
    height = h;
    m_blend = -1;
}

void DrawContext::End() { SetBlend(true); }

void DrawContext::SetBlend(bool on) {
    const int want = on ? 1 : 0;
    if (m_blend == want || !renderer) return;
    dl->AddCallback(on ? &BlendOn : &BlendOff, renderer);
    m_blend = want;
}

void DrawContext::Fill(const std::vector<ImVec2>& points, ImU32 color, float feather) {
    const bool soft = feathered || feather > 1.0f;
    SetBlend(soft || !Opaque(color));
    FillConvex(*dl, scratch, points, color, soft ? feather : 0.0f);
}

void DrawContext::Band(const std::vector<ImVec2>& outer, const std::vector<ImVec2>& hole, ImU32 color,
                       bool featherHole, float holeOverlap) {
    SetBlend(feathered || !Opaque(color));
    FillBand(*dl, scratch, outer, hole, color, feathered && featherHole, feathered ? holeOverlap : 0.0f,
             feathered ? 1.0f : 0.0f);
}

void DrawContext::Text(ImFont* font, float pixels, ImVec2 at, ImU32 color, const char* begin, const char* end) {
    dl->PushTextureID(font->ContainerAtlas->TexID);
    dl->AddText(font, pixels, at, color, begin, end);
    dl->PopTextureID();
}

void DrawContext::CenteredMark(std::string_view text, ImVec2 centre, float pixels, Color under, float alpha) {
    if (text.empty() || pixels < 5 || !fonts) return;
    ImFont* font = fonts->Pick(pixels);
    if (!font) return;
    const char* b = text.data();
    const char* e = b + text.size();
    ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0, b, e);
    ImVec2 at{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f};
    const bool light = Luminance(under) > 0.62f;
    Color ink = light ? Color{0.10f, 0.10f, 0.14f, 0.70f * alpha} : Color{1, 1, 1, 0.88f * alpha};
    Text(font, pixels, at, ToImColor(ink), b, e);
}

}  // namespace engine::backend
