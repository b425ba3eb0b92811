#include "app/BoardInput.h"

#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/sdk/ads/AdScreen.h"

namespace Zorvo::App {

namespace {

// Colliders may sit on a child of the piece they belong to.
template <class T>
T* FindInParents(engine::GameObject* go) {
    for (; go; go = go->parent())
        if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace

TapResult TapAtScreen(engine::Vec2 screenPoint) {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (sdk::ads::AdScreen* ads = sdk::ads::AdScreen::Find(runtime)) {
        const engine::Application& app = runtime.application();
        if (ads->Press(screenPoint, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)))
            return {TapTarget::Ad, nullptr};
    }
    if (engine::ui::IsPointerOverUI(screenPoint)) {
        engine::ui::PointerResult ui = engine::ui::PointerClick(screenPoint);
        return {TapTarget::UI, ui.hit};
    }
    return TapBoardAt(screenPoint);
}

TapResult TapBoardAt(engine::Vec2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    engine::RaycastHit hit;
    if (!engine::Physics::RaycastFromScreen(*camera, screenPoint, hit) || !hit.collider) return {};
    engine::GameObject* go = hit.collider->gameObject();
    if (ToiletRoll* roll = FindInParents<ToiletRoll>(go)) {
        roll->OnTap();
        return {TapTarget::Roll, roll->gameObject()};
    }
    if (TraySlot* slot = FindInParents<TraySlot>(go)) {
        slot->OnPointerDown();
        slot->OnPointerUp();
        slot->OnPointerClick();
        return {TapTarget::TraySlot, slot->gameObject()};
    }
    return {};
}

engine::Vec2 ScreenPointOf(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    engine::Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

TapResult TapRoll(const ToiletRoll& roll) { return TapAtScreen(ScreenPointOf(roll.transform()->position())); }

}  // namespace Zorvo::App
