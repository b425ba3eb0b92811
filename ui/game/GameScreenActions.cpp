/*
 * Small free functions shared by the game screens, wrapping the click lock, the tracking push, the
 * end-of-level event and button binding. They keep no state of their own.
 */
#include "ui/game/GameScreenActions.h"

#include <algorithm>
#include <any>

#include "core/base/MainAccess.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tracking/LevelDetailEvents.h"
#include "platform/engine/ui/Button.h"
#include "ui/screen/ScreenUI.h"

namespace Zorvo::GameScreenActions {

bool IsPlayClickLocked() {
    GamePlayGroup* play = MainAccess::GamePlay();
    return play && play->IsLockClick();
}

void PushClickBtn(std::string_view btnName) {
    TrackingEvent::PrmClickBtn evt;
    evt.btnName = std::string(btnName);
    evt.Push();
}

// Receivers must cast the sender to exactly ScreenUI*, since std::any does not convert to a
// derived type.
void RaiseEndLevelAds(ScreenUI* sender, std::string placement) {
    EventController::RaiseEvent(EventList::GamePlay::END_LEVEL_ADS,
                                EventParam(std::any(sender), std::any(std::move(placement))));
}

void BindOncePerShowing(ScreenUI& screen, engine::ui::Button* button, std::function<void()> action) {
    if (!button) return;
    // Binding again on a later showing replaces no list entry and adds no duplicate; a null button
    // is ignored.
    auto& list = screen.listButtonHideOnClick;
    if (std::none_of(list.begin(), list.end(), [button](const auto& b) { return b.get() == button; }))
        list.emplace_back(button);
    screen.SetEvent(button, std::move(action));
}

}  // namespace Zorvo::GameScreenActions
