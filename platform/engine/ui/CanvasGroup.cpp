/*
 * Limits a group's alpha and folds the groups from an object up to the top of its hierarchy into
 * one State, worked out afresh on each call.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isfinite(alpha)) m_alpha = Mathf::Clamp01(alpha);
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& go) {
    State s;
    for (const GameObject* g = &go; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            if (!c->enabled() || c->isDestroyPending()) continue;
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group) continue;
            s.alpha *= group->m_alpha;
            s.interactable = s.interactable && group->interactable;
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after all of the object's components, so every enabled group beside the one that
        // ignores its parents still counts.
        if (stop) break;
    }
    return s;
}

}  // namespace engine::ui
