/*
 * Resolves a press at a screen point to a single receiver and reports which one took it.
 * TapAtScreen tries the layers in turn and returns from the first that accepts, handing the
 * outcome to the current recorder if there is one. TapBoardAt does the board step alone and
 * records nothing, so a caller using it directly leaves no entry. TapRoll projects a roll to the
 * screen and then takes the full path.
 */
#include "app/BoardInput.h"

#include "app/ReplayRecorder.h"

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
    // The search starts at the object itself, so the nearest match going upwards wins; running
    // past the root gives null.
    for (; go; go = go->parent())
        if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

void Record(engine::Vec2 screenPoint, TapTarget target) {
    if (ReplayRecorder* recorder = ReplayRecorder::Current()) recorder->OnTap(screenPoint, target);
}

}  // namespace

const char* TapTargetName(TapTarget target) {
    switch (target) {
        case TapTarget::Ad: return "ad";
        case TapTarget::UI: return "ui";
        case TapTarget::Roll: return "roll";
        case TapTarget::TraySlot: return "slot";
        case TapTarget::None: break;
    }
    // Reached for None, so callers must check for null before making a string of the result.
    return nullptr;
}

TapResult TapAtScreen(engine::Vec2 screenPoint) {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (sdk::ads::AdScreen* ads = sdk::ads::AdScreen::Find(runtime)) {
        const engine::Application& app = runtime.application();
        // Finding an ad screen is not enough to end the press: when Press returns false, the point
        // goes on to the interface and the board.
        if (ads->Press(screenPoint, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight))) {
            Record(screenPoint, TapTarget::Ad);
            return {TapTarget::Ad, nullptr};
        }
    }
    if (engine::ui::IsPointerOverUI(screenPoint)) {
        // Written before the click: a button may end the level at once, and the file keeps cause first.
        Record(screenPoint, TapTarget::UI);
        engine::ui::PointerResult ui = engine::ui::PointerClick(screenPoint);
        return {TapTarget::UI, ui.hit};
    }
    // The target is known only after the ray has been cast, so here the record follows the tap's
    // effects. A miss is handed on too, as None.
    TapResult board = TapBoardAt(screenPoint);
    Record(screenPoint, board.target);
    return board;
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
        // One press stands for the whole gesture, so the slot gets down, up and click in that
        // order within a single call.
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

// Whatever covers the roll's centre can take this press, so a caller must compare the returned
// target and object with the roll it meant.
TapResult TapRoll(const ToiletRoll& roll) { return TapAtScreen(ScreenPointOf(roll.transform()->position())); }

}  // namespace Zorvo::App
