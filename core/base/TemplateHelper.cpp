/*
 * Makes copies of template objects from the live runtime's object pool and gives them back. Clone
 * does the checks and the spawning, and the other copying methods call it, then carry over what a
 * fresh spawn lacks: position, rotation, scale, UI rectangle or sprite. SetUpTemplate and Destroy
 * reach the same pool through LivePool, so without a runtime they log an error and change nothing.
 */
#include "core/base/TemplateHelper.h"

#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/ui/RectTransform.h"

namespace Zorvo {
namespace {

bool Present(const engine::GameObject* prefab) {
    if (prefab) return true;
    engine::Log::Info("prefab is null");
    return false;
}

// Copies live in a runtime's scenes: without one there is nothing to copy into.
engine::ObjectPool* LivePool() {
    if (engine::Runtime::TryCurrent()) return &engine::ObjectPool::Current();
    engine::Log::Error("TemplateHelper: no engine runtime, nothing is copied");
    return nullptr;
}

}  // namespace

void TemplateHelper::SetUpTemplate(const engine::GameObject* prefab, int initNumber) {
    if (!Present(prefab)) return;
    if (engine::ObjectPool* pool = LivePool()) pool->Prepare(*prefab, initNumber);
}

engine::GameObject* TemplateHelper::Clone(const engine::GameObject* prefab, engine::GameObject* parent) {
    if (!Present(prefab)) return nullptr;
    engine::ObjectPool* pool = LivePool();
    return pool ? &pool->Spawn(*prefab, parent, engine::Vec3::zero(), engine::Quat::identity()) : nullptr;
}

engine::GameObject* TemplateHelper::CloneTransform(const engine::GameObject* prefab) {
    // Clone returns null for a null template, so a non-null copy also proves that `prefab` can be
    // read below.
    engine::GameObject* copy = Clone(prefab);
    if (!copy) return nullptr;
    copy->transform().SetPosition(prefab->transform().position());
    copy->transform().SetRotation(prefab->transform().rotation());
    return copy;
}

engine::GameObject* TemplateHelper::CloneRectTransform(const engine::GameObject* prefab) {
    // Checked here as well because prefab->parent() is evaluated before Clone can make its own
    // check.
    if (!Present(prefab)) return nullptr;
    engine::GameObject* copy = Clone(prefab, prefab->parent());
    if (!copy) return nullptr;
    copy->transform().SetPosition(prefab->transform().position());
    copy->transform().SetRotation(prefab->transform().rotation());
    copy->transform().SetLocalScale(prefab->transform().localScale());
    auto* from = engine::ui::RectTransform::Of(*prefab);
    auto* to = engine::ui::RectTransform::Of(*copy);
    // A template without a UI rectangle still gives a valid copy, with just the transform values
    // above.
    if (from && to) {
        to->SetAnchoredPosition(from->anchoredPosition());
        to->SetSizeDelta(from->sizeDelta());
    }
    return copy;
}

engine::GameObject* TemplateHelper::CloneRenderer(const engine::GameObject* prefab) {
    engine::GameObject* copy = Clone(prefab);
    if (!copy) return nullptr;
    auto* from = prefab->GetComponent<engine::SpriteRenderer>();
    auto* to = copy->GetComponent<engine::SpriteRenderer>();
    // The copy is returned even when either side has no sprite renderer; its sprite is then left
    // as spawned.
    if (from && to) to->sprite = from->sprite;
    return copy;
}

void TemplateHelper::Destroy(engine::GameObject* obj) {
    if (!obj) return;
    if (engine::ObjectPool* pool = LivePool()) pool->Recycle(*obj);
}

}  // namespace Zorvo
