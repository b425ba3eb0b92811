// Frames written straight into a software renderer's surface are the frames SDL's own calls draw: the
// same scene through a painter that knows its surface and through one that does not, byte for byte,
// in the pixel formats a window surface may have and at the smoothed screenshot's doubled scale.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/Painter.h"
#include "platform/backend/SceneRenderer.h"
#include "platform/backend/SurfaceWrites.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/platform/backend/SceneSupport.h"

using namespace engine;
using namespace backend_test;

namespace {

// One surface to compare on: its pixel format, and a scale that enlarges the surface while the
// scene is still rendered at W by H. At scale 2 the surface is 2W by 2H and the renderer's scale
// stretches the drawing to fill it.
struct Case {
    const char* name;
    Uint32 format;
    int scale;
    bool shadows;
};

// Opaque and translucent shapes over each other, clipped at the picture's edge, and UI on top.
void BuildScene(Runtime& rt) {
    rt.application().screenWidth = W;
    rt.application().screenHeight = H;
    rt.LoadScene("s", [](Scene& s) {
        AddMainCamera(s);
        AddMesh<SkinnedMeshRenderer>(s, "side", MakeMesh(MeshKind::Ring, {2, 2, 0}, 3, 0.4f), {-0.7f, 1.3f, 0},
                                     {Mat(TAN), Mat(RED, "+"), Mat(BLUE, "#"), Mat(GREEN, "=")});
        AddMesh(s, "disc", MakeMesh(MeshKind::Disc, {1.7f, 1.7f, 0}), {2.6f, -0.4f, 0}, {Mat(YELLOW)}, 1);
        // The alphas of 0.55 here, 0.3 on the mist and 0.45 on the panel make the result depend on
        // what is already in the surface, so blending is compared as well as plain fills.
        AddMesh(s, "glass", MakeMesh(MeshKind::Ring, {2.2f, 2.2f, 0}, 0, 0.5f), {0.9f, -0.9f, 0},
                {Mat({BLUE.r, BLUE.g, BLUE.b, 0.55f})}, 2);
        AddMesh(s, "mist", MakeMesh(MeshKind::Disc, {1.3f, 1.3f, 0}), {1.4f, -1.6f, 0}, {Mat({1, 1, 1, 0.3f})}, 3);
        AddMesh(s, "tail", MakeMesh(MeshKind::Tail, {0.4f, 0.6f, 0}), {-0.2f, 0.8f, 0}, {Mat(BLUE, "#")}, 4);
        GameObject& canvasGo = s.CreateRoot("Canvas");
        canvasGo.AddComponent<ui::Canvas>();
        UiNode(canvasGo, "panel", {270, 120}, {420, 90}).gameObject()->AddComponent<ui::Image>().color = {0, 0, 0,
                                                                                                          0.45f};
        auto& t = UiNode(canvasGo, "caption", {270, 120}, {400, 80}).gameObject()->AddComponent<ui::Text>();
        t.text = "Tap <color=#FFCC00>a roll</color>";
        t.fontSize = 32;
    });
}

// Two frames (the second one steady, with the backdrop kept) and the surface's bytes, rows packed.
std::vector<uint8_t> Draw(Runtime& rt, const Case& c, bool direct) {
    const int w = W * c.scale, h = H * c.scale;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, c.format);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::vector<uint8_t> bytes;
    // A failed setup is recorded and gives back an empty vector. ADD_FAILURE does not return by
    // itself, so the surface is freed here before leaving.
    if (!renderer) {
        ADD_FAILURE() << c.name << ": no software renderer: " << SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return bytes;
    }
    // Checked for both runs, because if the surface could not be written into, two frames drawn
    // the same way would match and prove nothing.
    EXPECT_TRUE(backend::CanWriteInto(renderer, surface)) << c.name;
    EXPECT_TRUE(backend::CanBlendInto(*surface)) << c.name;
    {
        // The inner block destroys the painter and the scene renderer before the SDL renderer they
        // were given is destroyed below.
        backend::Painter painter(renderer);
        // This call is the sole difference between the two runs being compared.
        if (direct) painter.SetTargetSurface(surface);
        backend::SceneRenderer scene;
        SDL_RenderSetScale(renderer, static_cast<float>(c.scale), static_cast<float>(c.scale));
        for (int frame = 0; frame < 2; ++frame) {
            scene.Render(rt, painter, W, H, backend::RenderStyle{false, c.shadows});
            // SDL may hold draw calls back in a batch; presenting flushes them to the surface
            // before its bytes are read.
            SDL_RenderPresent(renderer);
        }
    }
    // Four bytes a pixel follows from the 32-bit depth. The surface's pitch may be larger than
    // this, so rows are copied one at a time and the padding is left out.
    const auto row = static_cast<size_t>(w) * 4;
    bytes.resize(row * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(bytes.data() + static_cast<size_t>(y) * row,
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch, row);
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace

TEST(SurfaceWrites, FramesWrittenIntoTheSurfaceAreTheFramesSdlDraws) {
    const Case cases[] = {
        {"RGBA bytes, as offscreen", SDL_PIXELFORMAT_ABGR8888, 1, false},
        {"ARGB words", SDL_PIXELFORMAT_ARGB8888, 1, false},
        {"XRGB words, as an X11 window", SDL_PIXELFORMAT_RGB888, 1, false},
        {"XBGR words", SDL_PIXELFORMAT_BGR888, 1, false},
        {"doubled with shadows, as a screenshot", SDL_PIXELFORMAT_ABGR8888, 2, true},
    };
    Runtime rt;
    BuildScene(rt);
    for (const Case& c : cases) {
        const std::vector<uint8_t> sdl = Draw(rt, c, false), direct = Draw(rt, c, true);
        // Equal sizes are needed before the loop below indexes both vectors with one counter.
        ASSERT_EQ(sdl.size(), direct.size()) << c.name;
        // When nothing differs, first stays one past the end. That is harmless, as the failure
        // message that indexes with it is evaluated only when the expectation fails.
        size_t differing = 0, first = sdl.size();
        for (size_t i = 0; i < sdl.size(); ++i)
            if (sdl[i] != direct[i]) {
                if (differing++ == 0) first = i;
            }
        // Turns a byte index into a place in the picture: byte 4005 is byte 1 of pixel 1001, whose
        // column and row are the remainder and quotient by the scaled width.
        const size_t pixel = first / 4, width = static_cast<size_t>(W * c.scale);
        EXPECT_EQ(differing, 0u) << c.name << ": first at pixel " << pixel % width << "," << pixel / width << " byte "
                                 << first % 4 << ": SDL " << int(sdl[first]) << ", written " << int(direct[first]);
    }
}
