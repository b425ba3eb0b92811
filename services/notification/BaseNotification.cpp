/*
 * Logs the notification calls and holds the test delay, which the menu entry and the setter both
 * change through SetDelay. A platform module calls these base versions first and then does the
 * device work.
 */
#include "services/notification/BaseNotification.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace Zorvo {

namespace {

// A refused value leaves the earlier delay in force: with 30 set, -5 keeps 30. Zero is accepted
// and turns the test reminder off.
void SetDelay(int32_t& delay, int32_t seconds) {
    if (seconds < 0) {
        engine::Log::Warning("Notification: a test notification " + std::to_string(seconds) +
                             " seconds after the pause would be in the past; the delay stays " + std::to_string(delay));
        return;
    }
    delay = seconds;
}

}  // namespace

void BaseNotification::Init() {
    engine::Log::Warning("Notification: Init");
    // The sink is read only here, so it has to be set before Init. The action captures the shared
    // delay, not this object.
    if (testEntrySink)
        testEntrySink(NotificationTestEntry{
            [delay = m_CheatCodeShowNotificationTime](int32_t seconds) { SetDelay(*delay, seconds); }});
}

void BaseNotification::CancelAllNotification() { engine::Log::Warning("Notification: CancelAllNotification"); }

void BaseNotification::ScheduleNotification(const std::string&, const std::string&, std::chrono::milliseconds) {
    engine::Log::Warning("Notification: ScheduleNotification");
}

void BaseNotification::RequestAuthorization() { engine::Log::Warning("Notification: RequestAuthorization"); }

void BaseNotification::SetCheatCodeShowNotificationTime(int32_t seconds) {
    SetDelay(*m_CheatCodeShowNotificationTime, seconds);
}

std::string BaseNotification::GameName() { return engine::Application::Get().productName; }

}  // namespace Zorvo
