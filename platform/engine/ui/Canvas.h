#pragma once
// A UI canvas: the root of a tree of UI objects. A root canvas (one with no canvas above it) spans
// the screen, applies the scale of its CanvasScaler and decides how canvas space maps to the screen.
// A canvas inside another one is drawn in hierarchy order as part of its root; disabling it hides
// its subtree.
//
// Draw order, which is also hit-test order: root canvases by ascending sortingOrder (equal orders in
// scene listing order), each tree parents before children and children in sibling order. Later
// means on top.
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine::ui {

class Graphic;
class RectTransform;

enum class RenderMode {
    // Canvas space is scaled straight onto the screen: world units are screen pixels.
    ScreenSpaceOverlay,
    // The canvas fills an orthographic camera's view at planeDistance in front of it: world units
    // are the camera's. Without a camera it behaves as an overlay.
    ScreenSpaceCamera,
};

class Canvas : public Component {
public:
    ENGINE_CLONEABLE(Canvas)

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // The scale used when the object has no enabled CanvasScaler.
    float scaleFactor = 1;
    // ScreenSpaceCamera only.
    Ref<Camera> worldCamera;
    float planeDistance = 100;

    // A canvas object always has a rectangle.
    void Awake() override;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The root canvas of the tree an object belongs to, or null outside every canvas.
    static Canvas* FindRootCanvas(const GameObject& go);

    // Screen size in pixels, from the application.
    Vec2 ScreenSize() const;
    // Screen pixels per canvas unit (always positive).
    float ScaleFactor() const;
    // Conversions between screen pixels (origin lower-left, y up) and world space, for this
    // canvas's root. World points are projected onto the canvas plane.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // Root canvases of the loaded scenes that are active and enabled, in draw order.
    static void CollectRootCanvases(std::vector<Canvas*>& out);
    // Every active, enabled graphic of this canvas's tree, back to front. Any callable taking a
    // Graphic&; nothing is allocated, so a renderer may call it every frame.
    struct IGraphicVisitor {
        virtual void Visit(Graphic& g) = 0;

    protected:
        ~IGraphicVisitor() = default;
    };
    void ForEachGraphic(IGraphicVisitor& visitor);
    template <class F>
    void ForEachGraphic(F&& visit) {
        struct Adapter final : IGraphicVisitor {
            explicit Adapter(F& f) : fn(f) {}
            void Visit(Graphic& g) override { fn(g); }
            F& fn;
        } adapter(visit);
        ForEachGraphic(static_cast<IGraphicVisitor&>(adapter));
    }
    // Brings every rectangle of the loaded canvases into its Transform (before drawing, or before
    // reading UI positions through Transforms after a layout change).
    static void ForceUpdateCanvases();

    static constexpr auto CloneFields() {
        return std::tuple{Field{"renderMode", &Canvas::renderMode}, Field{"sortingOrder", &Canvas::sortingOrder},
                          Field{"scaleFactor", &Canvas::scaleFactor}, Field{"worldCamera", &Canvas::worldCamera},
                          Field{"planeDistance", &Canvas::planeDistance}};
    }

private:
    friend class RectTransform;
    // Spans the screen: root rectangle size, Transform position and scale.
    void PlaceRoot(RectTransform& rt);
    // The camera a camera-mode root maps through, or null (overlay mapping).
    const Camera* MappingCamera() const;
};

}  // namespace engine::ui
