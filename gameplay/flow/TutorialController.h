#pragma once
// The first level's tutorial: a routine that waits for two events in turn. Nothing raises them yet,
// so it has no visible effect; whoever adds tutorial steps raises the two names below.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "core/event/EventYieldWait.h"
#include "platform/engine/Routine.h"

namespace Zorvo {

class TutorialController : public _BaseBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart {
public:
    ENGINE_CLONEABLE(TutorialController)
    static constexpr auto CloneFields() { return std::tuple{}; }
    TutorialController() = default;

    static constexpr std::string_view GAME_EVENT_1 = "EventList.GamePlay.GAME_EVENT_1";
    static constexpr std::string_view GAME_EVENT_2 = "EventList.GamePlay.GAME_EVENT_2";

    void LocateController() override;
    bool IsActive() const override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // A routine waits on `gameEvent` (it has not been raised since the wait began).
    bool IsWaitingFor(std::string_view gameEvent) const;
    // Tutorial routines started and not yet ended.
    int runningTutorials() const { return m_RunningTutorials; }

private:
    void OnNewGame();
    engine::Routine IEnumTemplateTutorial();
    // A new wait object stored under `gameEvent`, replacing an earlier one of that name (whose
    // routine then waits on). Shared: the routine holds it while the dictionary may let it go.
    std::shared_ptr<EventYieldWait> WaitForEvent(std::string_view gameEvent);

    std::map<std::string, std::shared_ptr<EventYieldWait>, std::less<>> m_DictYieldWait;
    int m_RunningTutorials = 0;
};

}  // namespace Zorvo
