/*
 * Starts the notification behaviour once the player's level is high enough, either at the start
 * stage or after a win. Both paths share m_IsInitNoti, so a win does not initialise again what the
 * start already did. The permission is requested on the win path alone.
 */
#include "services/notification/NotificationController.h"

#include "core/base/Controllers.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "services/notification/NotificationBehaviour.h"

namespace Zorvo {

void NotificationController::LocateController() { Controllers::Add<NotificationController>(this); }

bool NotificationController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void NotificationController::BehaviourStart() {
    if (PlayerData()->level < m_LevelNoti) return;
    NotificationBehaviour* behaviour = notificationBehaviour();
    if (!behaviour) return;
    behaviour->Init();
    m_IsInitNoti = true;
}

void NotificationController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::GamePlay::LEVEL_WIN) RequestNotification();
}

void NotificationController::RequestNotification() {
    // With the default of 4, a win that leaves the player at level 4 does nothing and one that
    // leaves them at 5 goes on.
    if (PlayerData()->level < m_LevelNoti + 1) return;
    NotificationBehaviour* behaviour = notificationBehaviour();
    if (!behaviour) return;
    // A second Init would cancel the pending reminders and register the channel again.
    if (!m_IsInitNoti) behaviour->Init();
    m_IsInitNoti = true;
    // The device keeps the player's answer; asking again at every win would only repeat the prompt.
    if (m_IsAuthorizationAsked) return;
    m_IsAuthorizationAsked = true;
    behaviour->Notification().RequestAuthorization();
}

// A search that finds nothing is repeated at the next call, so a behaviour loaded later is still
// found; the flag limits only the error line.
NotificationBehaviour* NotificationController::notificationBehaviour() {
    if (!m_NotificationBehaviour) {
        m_NotificationBehaviour =
            engine::Ref<NotificationBehaviour>(engine::Runtime::Current().FindObjectOfType<NotificationBehaviour>());
        if (!m_NotificationBehaviour && !m_IsMissingReported) {
            m_IsMissingReported = true;
            engine::Log::Error(
                "NotificationController: no NotificationBehaviour in the scene; no reminder is scheduled");
        }
    }
    return m_NotificationBehaviour.get();
}

}  // namespace Zorvo
