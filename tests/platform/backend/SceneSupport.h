/*
 * Gives tests ready-made scene objects and the means to check a rendered pixel. AddMesh places
 * shapes at world positions, and UiNode places UI rectangles in screen pixels. ScreenOf turns a
 * world point into the pixel to read, and Near compares that pixel with an expected colour.
 * ScreenOf goes through Camera::main(), so a scene needs AddMainCamera before it is used.
 */
#pragma once
// Small scenes for the drawing and window tests: a main camera, meshes of known colours, UI pieces.
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/Image.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine::backend {
// gtest uses PrintTo in failure messages and finds it by argument-dependent lookup, so it has to
// be in Rgba's namespace. The casts make the channels print as numbers, not characters.
inline void PrintTo(const Rgba& p, std::ostream* os) {
    *os << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
}  // namespace engine::backend

namespace backend_test {

using namespace engine;

constexpr int W = 540, H = 960;
// A dark backdrop, so no shape colour of the tests can be mistaken for it.
constexpr Color BACKDROP{0.10f, 0.12f, 0.20f, 1};
constexpr Color RED{0.88f, 0.16f, 0.18f, 1};
constexpr Color BLUE{0.10f, 0.36f, 0.86f, 1};
constexpr Color GREEN{0.20f, 0.66f, 0.24f, 1};
constexpr Color YELLOW{0.98f, 0.84f, 0.13f, 1};
constexpr Color TAN{0.80f, 0.68f, 0.50f, 1};

inline MaterialPtr Mat(Color c, std::string mark = "") {
    return std::make_shared<const Material>(Material{"m", c, std::move(mark)});
}

inline MeshPtr MakeMesh(MeshKind kind, Vec3 size, int shapes = 0, float innerRatio = 0) {
    Mesh m;
    m.kind = kind;
    m.size = size;
    m.blendShapeCount = shapes;
    m.innerRatio = innerRatio;
    return std::make_shared<const Mesh>(m);
}

// Orthographic size 5: 96 pixels per unit at 540 x 960, world origin at the screen centre.
inline Camera& AddMainCamera(Scene& s) {
    GameObject& go = s.CreateRoot("Main Camera");
    go.tag = Camera::MAIN_CAMERA_TAG;
    go.transform().SetPosition({0, 0, -10});
    Camera& cam = go.AddComponent<Camera>();
    cam.backgroundColor = BACKDROP;
    return cam;
}

template <class R = MeshRenderer>
R& AddMesh(Scene& s, const std::string& name, MeshPtr mesh, Vec3 at, std::vector<MaterialPtr> mats, int order = 0) {
    GameObject& go = s.CreateRoot(name);
    go.transform().SetPosition(at);
    R& r = go.AddComponent<R>();
    r.SetSharedMesh(std::move(mesh));
    r.SetSharedMaterials(mats);
    r.sortingOrder = order;
    return r;
}

inline ui::RectTransform& UiNode(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& go = parent.AddChild(name);
    auto& rt = go.AddComponent<ui::RectTransform>();
    // With both anchors in the parent's bottom-left corner, the size delta is the full size and
    // the position is an offset from that corner.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return rt;
}

inline Vec2 ScreenOf(Vec3 world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Compares red, green and blue but not alpha. The expected channels are first rounded to 0..255:
// 0.88 becomes 224, so the default tolerance accepts 221 to 227.
inline bool Near(backend::Rgba p, Color c, int tolerance = 3) {
    auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
           std::abs(p.b - ch(c.b)) <= tolerance;
}

}  // namespace backend_test
