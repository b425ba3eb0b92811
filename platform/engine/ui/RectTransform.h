#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle by anchors, pivot, anchored
// position and size delta.
//
// Units are canvas units (screen pixels divided by the canvas scale). The object's Transform carries
// the placement: its local position is the pivot in the parent's rectangle space, kept in step with
// the anchored position, so move/scale/rotate tweens on the Transform and anchored-position tweens
// both work. A local position written directly (a tween, SetParent) is taken over as the new
// anchored position the next time the rectangle is read.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine::ui {

// x, y: the lower-left corner; y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower and left edges inside, upper and right edges outside, so two touching rectangles never
    // both contain a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class Canvas;

class RectTransform : public Component {
public:
    ENGINE_CLONEABLE(RectTransform)

    // The rectangle of a UI object, or null when it has none.
    static RectTransform* Of(const GameObject& go);

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    Vec2 anchoredPosition() const;
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;

    // Changing anchors or pivot keeps the anchored position, as an editor does.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Gives the rectangle this width or height under its current anchors; the pivot stays put.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    // The parent's rectangle in the parent's space (zero when the parent is not a UI object).
    Rect parentRect() const;

    // Corners in world space: lower-left, upper-left, upper-right, lower-right. Brings the Transforms
    // of this object and its parents up to date first.
    void GetWorldCorners(Vec3 out[4]);
    // Corners in screen pixels (origin lower-left, y up), same order; the canvas decides the mapping.
    void GetScreenCorners(Vec2 out[4]);
    // The screen-pixel bounds of the corners.
    Rect ScreenRect();
    // Whether a screen point falls inside the rectangle. A rectangle squashed to nothing on either
    // axis (a popup scaled to 0) contains no point.
    bool ContainsScreenPoint(Vec2 screenPos);
    bool ContainsWorldPoint(Vec3 world);

    // The nearest canvas above (or on) this object, and the root canvas that places the whole tree.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Writes the anchored position of this object and of every UI parent into their Transforms.
    void SyncTransforms();

    static constexpr auto CloneFields() {
        return std::tuple{Field{"m_anchorMin", &RectTransform::m_anchorMin},
                          Field{"m_anchorMax", &RectTransform::m_anchorMax},
                          Field{"m_pivot", &RectTransform::m_pivot},
                          Field{"m_sizeDelta", &RectTransform::m_sizeDelta},
                          Field{"m_anchoredPosition", &RectTransform::m_anchoredPosition},
                          Field{"m_written", &RectTransform::m_written}};
    }

private:
    friend class Canvas;
    Vec2 AnchorReference() const;
    void TakeOverMovedTransform();
    // Takes over a moved Transform, then writes the placement back.
    void SyncSelf();
    // Writes the anchored position into the Transform.
    void Write();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_anchoredPosition{};
    // The local x, y last written into the Transform; a different value means someone moved it.
    Vec2 m_written{};
};

}  // namespace engine::ui
