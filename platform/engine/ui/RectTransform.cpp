/*
 * Computes a UI rectangle from its parent's and keeps the Transform's local position in step with
 * the anchored position. Sizes are worked out afresh on each read, climbing through rect() and
 * parentRect() until a root canvas or a parent without a rectangle ends the climb. Most setters
 * first take over a position written directly into the Transform, then change their field, then
 * call Write(). World and screen queries sync the parents and this object before they use the
 * Transform.
 */
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace engine::ui {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
float& At(Vec2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
float At(const Vec2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

// The root canvas that owns this very object's rectangle, if any.
Canvas* RootCanvasOn(const GameObject& go) {
    Canvas* c = go.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

// Climbs to the top before syncing on the way down. An object without a RectTransform is passed
// over, and the climb goes on beyond it.
void SyncUpwards(GameObject* go) {
    if (!go) return;
    SyncUpwards(go->parent());
    if (RectTransform* rt = RectTransform::Of(*go)) rt->SyncTransforms();
}

}  // namespace

RectTransform* RectTransform::Of(const GameObject& go) { return go.GetComponent<RectTransform>(); }

Rect RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    RectTransform* prt = p ? Of(*p) : nullptr;
    return prt ? prt->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Vec2 size;
    // A root canvas takes its size from the screen, so its own anchors and size delta have no
    // effect here.
    if (Canvas* c = gameObject() ? RootCanvasOn(*gameObject()) : nullptr) {
        Vec2 screen = c->ScreenSize();
        float s = c->ScaleFactor();
        size = {screen.x / s, screen.y / s};
    } else {
        // With a parent 800 wide, anchors 0 to 1 and size delta -40 give 760. Where both anchors
        // coincide, the size delta is the whole size.
        size = Mul(parentRect().size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    }
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// The point, in the parent's space, from which the anchored position is measured: the pivot's
// fraction of the way between the anchors. With parent x from -400 to 400, anchors 0 and 1 and
// pivot 0.25, it is -200.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    Vec2 lo = pr.min() + Mul(pr.size(), m_anchorMin);
    Vec2 hi = pr.min() + Mul(pr.size(), m_anchorMax);
    return lo + Mul(hi - lo, m_pivot);
}

Vec2 RectTransform::anchoredPosition() const {
    if (!gameObject()) return m_anchoredPosition;
    Vec3 lp = gameObject()->transform().localPosition();
    // An untouched Transform keeps the stored value even if the parent has since been resized;
    // deriving it then would turn the parent's change into an offset.
    if (lp.x == m_written.x && lp.y == m_written.y) return m_anchoredPosition;
    // If the reference is at x 100 and a tween moved the local x to 130, the anchored x is 30.
    return Vec2{lp.x, lp.y} - AnchorReference();
}

// Must run before anchors or pivot change, because the derived position depends on them. It leaves
// m_written alone, so callers go on to Write().
void RectTransform::TakeOverMovedTransform() { m_anchoredPosition = anchoredPosition(); }

void RectTransform::SyncSelf() {
    TakeOverMovedTransform();
    Write();
}

void RectTransform::Write() {
    GameObject* go = gameObject();
    if (!go) return;
    if (Canvas* c = RootCanvasOn(*go)) {
        c->PlaceRoot(*this);
        return;
    }
    Vec2 want = AnchorReference() + m_anchoredPosition;
    Vec3 lp = go->transform().localPosition();
    // Only x and y belong to the layout; z stays as it was.
    go->transform().SetLocalPosition({want.x, want.y, lp.z});
    m_written = want;
}

void RectTransform::SyncTransforms() {
    if (!gameObject()) return;
    SyncUpwards(gameObject()->parent());
    SyncSelf();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(m_sizeDelta, m_pivot); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(m_sizeDelta, Vec2{1, 1} - m_pivot); }

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, m_anchorMax); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(m_anchorMin, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    TakeOverMovedTransform();
    m_anchorMin = min;
    m_anchorMax = max;
    Write();
}

void RectTransform::SetPivot(Vec2 v) {
    TakeOverMovedTransform();
    m_pivot = v;
    Write();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    TakeOverMovedTransform();
    m_sizeDelta = v;
    Write();
}

// Needs no takeover, since the new value replaces any moved position.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    m_anchoredPosition = v;
    Write();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    TakeOverMovedTransform();
    Vec2 shift = v - offsetMin();
    m_sizeDelta = m_sizeDelta - shift;
    // The opposite corner must stay put. With pivot 0.5, width 100 and position 0, moving the left
    // offset from -50 to -70 gives shift -20, width 120 and position -10, so the right offset is
    // still 50.
    m_anchoredPosition = m_anchoredPosition + Mul(shift, Vec2{1, 1} - m_pivot);
    Write();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    TakeOverMovedTransform();
    Vec2 shift = v - offsetMax();
    m_sizeDelta = m_sizeDelta + shift;
    m_anchoredPosition = m_anchoredPosition + Mul(shift, m_pivot);
    Write();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    TakeOverMovedTransform();
    float span = At(parentRect().size(), axis) * (At(m_anchorMax, axis) - At(m_anchorMin, axis));
    // With a parent 800 wide and anchors 0.25 to 0.75, the span is 400, so a width of 300 needs
    // size delta -100.
    At(m_sizeDelta, axis) = size - span;
    Write();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) {
    if (!gameObject()) {
        for (int i = 0; i < 4; ++i) out[i] = {};
        return;
    }
    SyncTransforms();
    Rect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::GetScreenCorners(Vec2 out[4]) {
    Vec3 world[4];
    GetWorldCorners(world);
    Canvas* root = rootCanvas();
    for (int i = 0; i < 4; ++i) out[i] = root ? root->WorldToScreen(world[i]) : Vec2{world[i].x, world[i].y};
}

Rect RectTransform::ScreenRect() {
    Vec2 c[4];
    GetScreenCorners(c);
    // Rotation or a negative scale can put any corner at an extreme, so all four are compared.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vec3 world) {
    if (!gameObject()) return false;
    SyncTransforms();
    Vec3 s = transform()->lossyScale();
    // A zero scale cannot be inverted, so this must come before InverseTransformPoint.
    if (s.x == 0 || s.y == 0) return false;
    Vec3 local = transform()->InverseTransformPoint(world);
    return rect().Contains({local.x, local.y});
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPos) {
    Canvas* root = rootCanvas();
    Vec3 world = root ? root->ScreenToWorld(screenPos) : Vec3{screenPos.x, screenPos.y, 0};
    return ContainsWorldPoint(world);
}

Canvas* RectTransform::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const { return gameObject() ? Canvas::FindRootCanvas(*gameObject()) : nullptr; }

}  // namespace engine::ui
