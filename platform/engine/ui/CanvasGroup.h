#pragma once
// Transparency and input switches for a whole subtree: alpha multiplies down the hierarchy, and a
// group that is not interactable or does not block raycasts makes that so for everything beneath it.
// A group with ignoreParentGroups stops the groups above it from reaching further down.
#include "platform/engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    ENGINE_CLONEABLE(CanvasGroup)

    float alpha() const { return m_alpha; }
    // Kept within 0..1 (a tween overshooting with an elastic ease must not make UI brighter); a
    // value that is not a number is ignored.
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on an object and its parents add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject& go);

    static constexpr auto CloneFields() {
        return std::tuple{Field{"m_alpha", &CanvasGroup::m_alpha}, Field{"interactable", &CanvasGroup::interactable},
                          Field{"blocksRaycasts", &CanvasGroup::blocksRaycasts},
                          Field{"ignoreParentGroups", &CanvasGroup::ignoreParentGroups}};
    }

private:
    float m_alpha = 1;
};

}  // namespace engine::ui
