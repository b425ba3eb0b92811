/*
 * Places root canvases on the screen, converts between screen and world points, and walks canvas
 * trees for drawing. The outermost canvas above an object decides the mapping: with a world
 * camera, points go through that camera; otherwise world units are pixels. ForceUpdateCanvases
 * syncs the rectangles from parent to child. A drawing pass takes its roots from
 * CollectRootCanvases and calls ForEachGraphic on each one.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::Awake() {
    if (!RectTransform::Of(*gameObject())) gameObject()->AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    if (!gameObject()) return false;
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

// Climbs to the top without stopping at the first match, so the outermost canvas wins. Disabled
// canvases count too.
Canvas* Canvas::FindRootCanvas(const GameObject& go) {
    Canvas* found = nullptr;
    for (const GameObject* g = &go; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

Canvas* Canvas::rootCanvas() const { return gameObject() ? FindRootCanvas(*gameObject()) : const_cast<Canvas*>(this); }

Vec2 Canvas::ScreenSize() const {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return {};
    const Application& app = rt->application();
    return {static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

float Canvas::ScaleFactor() const {
    float s = scaleFactor;
    // An enabled scaler replaces this canvas's own scaleFactor; a disabled one leaves it in force.
    if (const CanvasScaler* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr)
        if (scaler->enabled()) s = scaler->ComputeScaleFactor(ScreenSize());
    // PlaceRoot divides by this result, so zero, negative and non-finite scales become 1.
    return std::isfinite(s) && s > 0 ? s : 1;
}

const Camera* Canvas::MappingCamera() const {
    const Canvas* root = rootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceCamera ? root->worldCamera.get() : nullptr;
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    const Camera* cam = MappingCamera();
    if (!cam) return {screen.x, screen.y, 0};
    return cam->ScreenToWorldPoint({screen.x, screen.y, rootCanvas()->planeDistance});
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    const Camera* cam = MappingCamera();
    if (!cam) return {world.x, world.y};
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The rectangle is sized in canvas units and the Transform scale brings it back to full screen
// size. For a 1920x1080 screen at scale 2, the rectangle is 960x540. As an overlay it is scaled by
// 2, giving 1920 pixels; with a camera at 100 pixels per unit it is scaled by 2 / 100 = 0.02,
// giving 19.2 world units across.
void Canvas::PlaceRoot(RectTransform& rt) {
    Vec2 screen = ScreenSize();
    float s = ScaleFactor();
    rt.m_anchorMin = rt.m_anchorMax = rt.m_pivot = {0.5f, 0.5f};
    rt.m_sizeDelta = {screen.x / s, screen.y / s};
    rt.m_anchoredPosition = {};
    Transform& t = gameObject()->transform();
    if (const Camera* cam = MappingCamera()) {
        t.SetPosition(ScreenToWorld(screen * 0.5f));
        t.SetRotation(cam->transform()->rotation());
        float unit = s / cam->pixelsPerUnit();
        t.SetLocalScale({unit, unit, unit});
    } else {
        t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
        t.SetRotation(Quat::identity());
        t.SetLocalScale({s, s, s});
    }
    // Read back from the Transform after placing it, since under a parent object the local
    // position can differ from the one set above.
    Vec3 lp = t.localPosition();
    rt.m_written = {lp.x, lp.y};
}

void Canvas::CollectRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return;
    rt->WalkLoaded([&](GameObject& go) {
        // Returning false keeps the walk out of this object's children, so nothing under an
        // inactive or dying object is collected.
        if (!go.activeSelf() || go.isDestroyPending()) return false;
        Canvas* c = go.GetComponent<Canvas>();
        if (!c || !c->isRootCanvas()) return true;
        if (c->enabled()) out.push_back(c);
        return false;  // its tree is walked by ForEachGraphic
    });
    // Stable insertion sort: a handful of canvases, and no temporary buffer, so a renderer calling this
    // every frame allocates nothing.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

namespace {

// Visits an object's own graphics before its children, which gives back-to-front order. A disabled
// nested canvas hides the graphics on its own object as well as those below. The starting canvas's
// enabled flag is not tested here; CollectRootCanvases has that check.
void VisitGraphics(GameObject& go, bool isRoot, Canvas::IGraphicVisitor& visit) {
    if (!go.activeSelf() || go.isDestroyPending()) return;
    if (!isRoot)
        if (Canvas* nested = go.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // Index loops: a visitor may add components or children.
    for (size_t i = 0; i < go.components().size(); ++i) {
        // Fetched again by index on each pass, because a visitor that adds a component may move
        // the list's storage.
        Component* c = go.components()[i].get();
        if (!c->enabled() || c->isDestroyPending()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) visit.Visit(*g);
    }
    for (size_t i = 0; i < go.childCount(); ++i) VisitGraphics(*go.child(i), false, visit);
}

}  // namespace

void Canvas::ForEachGraphic(IGraphicVisitor& visitor) {
    // The recursion tests activeSelf from this object downwards, so inactive parents above it have
    // to be ruled out here.
    if (gameObject() && gameObject()->activeInHierarchy()) VisitGraphics(*gameObject(), true, visitor);
}

void Canvas::ForceUpdateCanvases() {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return;
    // Parents first, so each rectangle only writes its own Transform.
    auto syncTree = [](auto& self, GameObject& go) -> void {
        if (RectTransform* r = RectTransform::Of(go)) r->SyncSelf();
        for (size_t i = 0; i < go.childCount(); ++i) self(self, *go.child(i));
    };
    // Unlike CollectRootCanvases, this has no active or enabled test, so hidden canvases get their
    // rectangles synced too.
    rt->WalkLoaded([&](GameObject& go) {
        Canvas* c = go.GetComponent<Canvas>();
        if (!c || !c->isRootCanvas()) return true;
        syncTree(syncTree, go);
        return false;
    });
}

}  // namespace engine::ui
