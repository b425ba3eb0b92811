#pragma once
// Copies of template objects through the engine's object pool: prepared templates reuse recycled
// copies, others are copied fresh and destroyed when given back. Copies live in the current runtime's
// scenes; with no live runtime every call logs an error and copies nothing (null).
#include "platform/engine/GameObject.h"

namespace Zorvo {

class TemplateHelper {
public:
    TemplateHelper() = delete;

    // Gives the template a pool, pre-filled with `initNumber` waiting copies. A null template is
    // logged as "prefab is null" and nothing is done.
    static void SetUpTemplate(const engine::GameObject* prefab, int initNumber = 0);

    // A copy under `parent` (null: the scene's roots) at local position zero, no rotation.
    static engine::GameObject* Clone(const engine::GameObject* prefab, engine::GameObject* parent = nullptr);
    // A copy's first component of type T.
    template <class T>
    static T* Clone(const engine::GameObject* prefab) {
        engine::GameObject* copy = Clone(prefab);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // A copy at the template's world position and rotation.
    static engine::GameObject* CloneTransform(const engine::GameObject* prefab);
    // A copy under the template's parent with its world position, rotation, local scale, and the
    // anchored position and size of its UI rectangle.
    static engine::GameObject* CloneRectTransform(const engine::GameObject* prefab);
    // A copy whose sprite renderer shows the template's sprite.
    static engine::GameObject* CloneRenderer(const engine::GameObject* prefab);

    // Gives a copy back: recycled into its template's pool, or destroyed when it has none.
    static void Destroy(engine::GameObject* obj);
};

}  // namespace Zorvo
