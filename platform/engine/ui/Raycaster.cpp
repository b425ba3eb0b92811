/*
 * Collects the graphics under a screen point, root canvas by root canvas, then flips the list so
 * that the last one visited comes first.
 */
#include "platform/engine/ui/Raycaster.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine::ui {

void RaycastAll(Vec2 screenPos, std::vector<RaycastResult>& out) {
    out.clear();
    std::vector<Canvas*> roots;
    Canvas::CollectRootCanvases(roots);
    for (Canvas* root : roots) {
        // Each root canvas has its own screen mapping, so the point is converted once per root.
        Vec3 world = root->ScreenToWorld(screenPos);
        root->ForEachGraphic([&](Graphic& g) {
            // Tested first, so decorations are skipped before ContainsWorldPoint has to sync
            // Transforms.
            if (!g.raycastTarget) return;
            RectTransform* rt = g.rectTransform();
            if (!rt || !rt->ContainsWorldPoint(world)) return;
            if (!CanvasGroup::Resolve(*g.gameObject()).blocksRaycasts) return;
            out.push_back({&g, g.gameObject(), root});
        });
    }
    std::reverse(out.begin(), out.end());
}

RaycastResult RaycastTop(Vec2 screenPos) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPos, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

// With a screen height of 600, window y 100 becomes 500.
Vec2 ScreenPointFromWindow(Vec2 windowPos, float screenHeight) { return {windowPos.x, screenHeight - windowPos.y}; }

}  // namespace engine::ui
