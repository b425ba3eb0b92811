// Drawing a board in SDL's software renderer at 540 x 960: one steady frame (goal < 4 ms) and start-up to
// the first drawn frame (goal < 300 ms). The board: 15 rolls of 5 layers, a tray of 7 slots with 3
// display rolls, four buttons and two texts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Offscreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr int LAYERS = 5, SIDE_SHAPES = 16;

MaterialPtr Mat(const std::string& name, Color c, const std::string& mark = "") {
    return std::make_shared<const Material>(Material{name, c, mark});
}

MeshPtr MeshOf(MeshKind kind, Vec3 size, int shapes, float innerRatio = 0) {
    Mesh m;
    m.kind = kind;
    m.size = size;
    m.blendShapeCount = shapes;
    m.innerRatio = innerRatio;
    return std::make_shared<const Mesh>(m);
}

struct Palette {
    std::vector<MaterialPtr> papers{
        Mat("red", {0.88f, 0.16f, 0.18f}, "+"),    Mat("blue", {0.1f, 0.36f, 0.86f}, "#"),
        Mat("yellow", {0.98f, 0.84f, 0.13f}, "*"), Mat("green", {0.2f, 0.66f, 0.24f}, "="),
        Mat("purple", {0.6f, 0.26f, 0.8f}, "~"),   Mat("orange", {0.98f, 0.52f, 0.08f}, "^")};
    MaterialPtr base = Mat("base", {0.8f, 0.68f, 0.5f});
    MaterialPtr carton = Mat("carton", {0.74f, 0.58f, 0.4f});
    MeshPtr outer = MeshOf(MeshKind::Ring, {1.04f, 1.04f, 0.1f}, 1, 0.9f);
    MeshPtr side = MeshOf(MeshKind::Ring, {1, 1, 0.1f}, SIDE_SHAPES, 0.36f);
    MeshPtr core = MeshOf(MeshKind::Ring, {0.36f, 0.36f, 0.1f}, 0, 0.75f);
    MeshPtr foot = MeshOf(MeshKind::Box, {0.86f, 0.1f, 0.1f}, 0);
    MeshPtr tail = MeshOf(MeshKind::Tail, {0.42f, 0.56f, 0.04f}, 3);
};

void AddRoll(GameObject& parent, const Palette& p, Vec3 at, float scale, int layers, int seed) {
    GameObject& roll = parent.AddChild("roll");
    roll.transform().SetLocalPosition(at);
    roll.transform().SetLocalScale({scale, scale, scale});
    const MaterialPtr& outermost = p.papers[static_cast<size_t>(seed + layers - 1) % p.papers.size()];

    auto& outer = roll.AddChild("outer").AddComponent<SkinnedMeshRenderer>();
    outer.SetSharedMesh(p.outer);
    outer.SetSharedMaterials({outermost});
    outer.SetBlendShapeWeight(0, 6.25f * static_cast<float>(layers));

    GameObject& footGo = roll.AddChild("outerDown");
    footGo.transform().SetLocalPosition({0, -0.47f, 0.02f});
    auto& foot = footGo.AddComponent<MeshRenderer>();
    foot.SetSharedMesh(p.foot);
    foot.SetSharedMaterials({outermost});

    auto& side = roll.AddChild("side").AddComponent<SkinnedMeshRenderer>();
    side.SetSharedMesh(p.side);
    std::vector<MaterialPtr> slots(SIDE_SHAPES + 1, p.base);
    for (int k = 0; k < layers; ++k)
        slots[static_cast<size_t>(k) + 1] = p.papers[static_cast<size_t>(seed + k) % p.papers.size()];
    side.SetSharedMaterials(slots);
    for (int i = layers; i < SIDE_SHAPES; ++i) side.SetBlendShapeWeight(i, 100);
    side.sortingOrder = 1;

    auto& core = roll.AddChild("core").AddComponent<MeshRenderer>();
    core.SetSharedMesh(p.core);
    core.SetSharedMaterials({p.carton});
    core.sortingOrder = 2;

    GameObject& tailGo = roll.AddChild("front");
    tailGo.transform().SetLocalPosition({0.3f, -0.28f, -0.05f});
    auto& tail = tailGo.AddComponent<SkinnedMeshRenderer>();
    tail.SetSharedMesh(p.tail);
    tail.SetSharedMaterials({outermost});
    tail.SetBlendShapeWeight(2, 6.25f * static_cast<float>(layers));
    tail.sortingOrder = 3;
}

ui::RectTransform& UiNode(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
    GameObject& go = parent.AddChild(name);
    auto& rt = go.AddComponent<ui::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

void AddButton(GameObject& canvas, const std::string& label, Vec2 anchor, Vec2 pos, Color color, bool interactable) {
    ui::RectTransform& rt = UiNode(canvas, label, anchor, {250, 110}, pos);
    rt.gameObject()->AddComponent<ui::Image>().color = color;
    rt.gameObject()->AddComponent<ui::Button>().interactable = interactable;
    ui::RectTransform& caption = UiNode(*rt.gameObject(), "caption", {0.5f, 0.5f}, {250, 110}, {0, 0});
    auto& t = caption.gameObject()->AddComponent<ui::Text>();
    t.text = label;
    t.fontSize = 40;
    t.alignment = ui::TextAnchor::MiddleCenter;
    t.color = Color::white();
}

// The board scene; `palette` must outlive the runtime's scene.
void BuildBoard(Runtime& rt, const Palette& palette) {
    rt.application().screenWidth = WIDTH;
    rt.application().screenHeight = HEIGHT;
    rt.LoadScene("Board", [&](Scene& scene) {
        GameObject& camGo = scene.CreateRoot("Main Camera");
        camGo.tag = Camera::MAIN_CAMERA_TAG;
        camGo.transform().SetPosition({0, 0, -10});
        auto& cam = camGo.AddComponent<Camera>();
        cam.backgroundColor = {0.56f, 0.77f, 0.84f, 1};

        GameObject& board = scene.CreateRoot("Board");
        int seed = 0;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                AddRoll(board, palette,
                        {-1.3f + 1.3f * static_cast<float>(col), 2.9f - 1.3f * static_cast<float>(row), 0}, 1.0f,
                        LAYERS, seed++);

        GameObject& tray = scene.CreateRoot("Tray");
        tray.transform().SetPosition({0, -3.85f, 0});
        for (int i = 0; i < 7; ++i) {
            GameObject& slot = tray.AddChild("slot");
            slot.transform().SetLocalPosition({-2.34f + 0.78f * static_cast<float>(i), 0, 0});
            auto& bg = slot.AddComponent<SpriteRenderer>();
            bg.sprite = "tray_slot";
            bg.size = {0.74f, 0.74f};
            bg.sortingOrder = -1;
            if (i < 3) AddRoll(slot, palette, {0, 0, 0}, 0.6f, SIDE_SHAPES, i);
        }

        GameObject& canvasGo = scene.CreateRoot("Canvas");
        auto& canvas = canvasGo.AddComponent<ui::Canvas>();
        canvas.scaleFactor = 0.5f;
        ui::RectTransform& level = UiNode(canvasGo, "level", {0.5f, 1}, {600, 100}, {0, -90});
        auto& levelText = level.gameObject()->AddComponent<ui::Text>();
        levelText.text = "LEVEL 12";
        levelText.fontSize = 64;
        levelText.alignment = ui::TextAnchor::MiddleCenter;
        levelText.color = Color::white();
        AddButton(canvasGo, "Restart", {0, 1}, {150, -90}, {0.98f, 0.62f, 0.2f, 1}, true);
        AddButton(canvasGo, "Undo", {0.5f, 0}, {-300, 110}, {0.3f, 0.7f, 0.95f, 1}, true);
        AddButton(canvasGo, "Shuffle", {0.5f, 0}, {0, 110}, {0.3f, 0.7f, 0.95f, 1}, false);
        AddButton(canvasGo, "Extra", {0.5f, 0}, {300, 110}, {0.45f, 0.8f, 0.4f, 1}, true);
        ui::RectTransform& hint = UiNode(canvasGo, "hint", {0.5f, 1}, {900, 60}, {0, -170});
        auto& hintText = hint.gameObject()->AddComponent<ui::Text>();
        hintText.text = "Tap a roll to <color=#FFE066>unwind</color> it";
        hintText.fontSize = 34;
        hintText.alignment = ui::TextAnchor::MiddleCenter;
        hintText.color = {1, 1, 1, 0.9f};
    });
    rt.Step(1.0f / 60);
}

// Argument: 1 draws at 540 x 960 as a window without a GPU does; 2 is the smoothed screenshot path.
void BM_DrawBoardFrame(benchmark::State& state) {
    Palette palette;
    Runtime rt;
    BuildBoard(rt, palette);
    backend::OffscreenRenderer renderer(state.range(0) == 1 ? backend::OffscreenRenderer::Quality::Fast
                                                            : backend::OffscreenRenderer::Quality::Smooth);
    backend::RgbaImage image;
    renderer.Render(rt, WIDTH, HEIGHT, image);
    if (const char* path = std::getenv("UNWIND_DRAW_BENCH_PNG"))
        backend::SavePng(image, std::string(path) + "-" + std::to_string(state.range(0)) + ".png");
    for (auto _ : state) {
        renderer.Render(rt, WIDTH, HEIGHT, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_DrawBoardFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartUpToFirstFrame(benchmark::State& state) {
    Palette palette;
    Runtime rt;
    BuildBoard(rt, palette);
    backend::RgbaImage image;
    for (auto _ : state) {
        backend::OffscreenRenderer renderer(backend::OffscreenRenderer::Quality::Fast);
        renderer.Render(rt, WIDTH, HEIGHT, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
