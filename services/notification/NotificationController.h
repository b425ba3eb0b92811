#pragma once
// Decides when local reminders start: at the start stage when the player's level has reached
// levelNoti (4 unless set), and on "GamePlay.LEVEL_WIN" when the won level leaves the player at
// levelNoti + 1 or beyond; that first such win of a run also asks for the permission to notify.
// From then on NotificationBehaviour schedules at every pause and quit.
//
// Order: it must come after GameController among the listeners, which moves the level on at a win
// before this reads it (app/GameScene.cpp places it so).
// Failure: no NotificationBehaviour in the loaded scenes is one error line; nothing is scheduled.
// Thread: main thread.
#include <cstdint>
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class NotificationBehaviour;

class NotificationController : public _BaseBehaviour, public IController, public IEventListener, public IEventStart {
public:
    ENGINE_CLONEABLE(NotificationController)
    static constexpr int32_t DEFAULT_LEVEL_NOTI = 4;
    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"m_LevelNoti", &NotificationController::m_LevelNoti}};
    }

    int32_t levelNoti() const { return m_LevelNoti; }
    void SetLevelNoti(int32_t level) { m_LevelNoti = level; }
    bool isInitNoti() const { return m_IsInitNoti; }

    void LocateController() override;
    bool IsActive() const override;
    void BehaviourStart() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // The win rule above.
    void RequestNotification();
    // The module root's behaviour, found once; null (said once) when there is none.
    NotificationBehaviour* notificationBehaviour();

private:
    int32_t m_LevelNoti = DEFAULT_LEVEL_NOTI;
    bool m_IsInitNoti = false;
    bool m_IsAuthorizationAsked = false;
    bool m_IsMissingReported = false;
    engine::Ref<NotificationBehaviour> m_NotificationBehaviour;
};

}  // namespace Zorvo
