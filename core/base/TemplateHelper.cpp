#include "core/base/TemplateHelper.h"

#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/ui/RectTransform.h"

namespace Zorvo {
namespace {

bool Present(const engine::GameObject* prefab) {
    if (prefab) return true;
    engine::Log::Info("prefab is null");
    return false;
}

}  // namespace

void TemplateHelper::SetUpTemplate(const engine::GameObject* prefab, int initNumber) {
    if (!Present(prefab)) return;
    engine::ObjectPool::Current().Prepare(*prefab, initNumber);
}

engine::GameObject* TemplateHelper::Clone(const engine::GameObject* prefab, engine::GameObject* parent) {
    if (!Present(prefab)) return nullptr;
    return &engine::ObjectPool::Current().Spawn(*prefab, parent, engine::Vec3::zero(), engine::Quat::identity());
}

engine::GameObject* TemplateHelper::CloneTransform(const engine::GameObject* prefab) {
    engine::GameObject* copy = Clone(prefab);
    if (!copy) return nullptr;
    copy->transform().SetPosition(prefab->transform().position());
    copy->transform().SetRotation(prefab->transform().rotation());
    return copy;
}

engine::GameObject* TemplateHelper::CloneRectTransform(const engine::GameObject* prefab) {
    if (!Present(prefab)) return nullptr;
    engine::GameObject* copy = Clone(prefab, prefab->parent());
    copy->transform().SetPosition(prefab->transform().position());
    copy->transform().SetRotation(prefab->transform().rotation());
    copy->transform().SetLocalScale(prefab->transform().localScale());
    auto* from = engine::ui::RectTransform::Of(*prefab);
    auto* to = engine::ui::RectTransform::Of(*copy);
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
    if (from && to) to->sprite = from->sprite;
    return copy;
}

void TemplateHelper::Destroy(engine::GameObject* obj) {
    if (obj) engine::ObjectPool::Current().Recycle(*obj);
}

}  // namespace Zorvo
