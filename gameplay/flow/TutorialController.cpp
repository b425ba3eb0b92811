/*
 * Starts a coroutine on level 1 that suspends on two named events in turn, and releases it from
 * the event handler. Each wait is an object stored under its event's name; when that event
 * arrives, the handler clears the object's flag and drops the entry.
 */
#include "gameplay/flow/TutorialController.h"

#include "core/base/Controllers.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Zorvo {

void TutorialController::LocateController() { Controllers::Add<TutorialController>(this); }

bool TutorialController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void TutorialController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent.empty()) return;
    if (gameEvent == EventList::GamePlay::NEW_GAME) OnNewGame();
    auto it = m_DictYieldWait.find(gameEvent);
    if (it == m_DictYieldWait.end()) return;
    // The flag is cleared before the erase, which invalidates the iterator and gives up the map's
    // share of the object.
    it->second->isKeepWaiting = false;
    m_DictYieldWait.erase(it);
}

void TutorialController::OnNewGame() {
    if (PlayerData()->level > 1) return;
    if (StartCoroutine(IEnumTemplateTutorial()) == 0)
        engine::Log::Warning("TutorialController: inactive, the first level's tutorial does not run");
}

engine::Routine TutorialController::IEnumTemplateTutorial() {
    m_RunningTutorials += 1;
    const std::shared_ptr<EventYieldWait> first = WaitForEvent(GAME_EVENT_1);
    co_await *first;
    // Registered only once the first wait is over, so a GAME_EVENT_2 raised earlier is not
    // remembered.
    const std::shared_ptr<EventYieldWait> second = WaitForEvent(GAME_EVENT_2);
    co_await *second;
    m_RunningTutorials -= 1;
}

std::shared_ptr<EventYieldWait> TutorialController::WaitForEvent(std::string_view gameEvent) {
    auto wait = std::make_shared<EventYieldWait>();
    m_DictYieldWait.insert_or_assign(std::string(gameEvent), wait);
    return wait;
}

bool TutorialController::IsWaitingFor(std::string_view gameEvent) const {
    return m_DictYieldWait.find(gameEvent) != m_DictYieldWait.end();
}

}  // namespace Zorvo
