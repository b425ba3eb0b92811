/*
 * Rebuilds the whole set of pending reminders each time the game is paused or quits.
 * RegisterNotification fetches the data, cancels what is pending, then sends the optional test
 * reminder and one reminder per table entry through Schedule. The data and the platform module are
 * created lazily by Data and Notification, which the other methods go through. Nothing is
 * scheduled until Init has run.
 */
#include "services/notification/NotificationBehaviour.h"

#include "platform/engine/Application.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/Log.h"
#include "platform/sdk/notify/NotificationCenter.h"
#include "services/notification/AndroidNotification.h"
#include "services/notification/NotificationDataLoader.h"

namespace Zorvo {

void NotificationBehaviour::Init() {
    Notification().Init();
    m_IsInit = true;
}

void NotificationBehaviour::RegisterNotification() {
    if (!m_IsInit) return;
    const NotificationData* data = Data();
    // Leaving before the cancel means that missing data also leaves the pending reminders
    // untouched.
    if (!data) return;
    BaseNotification& module = Notification();
    module.CancelAllNotification();
    const std::string title = BaseNotification::GameName();
    if (const int32_t seconds = module.CheatCodeShowNotificationTime(); seconds != 0)
        Schedule(title, data->RandomMessage(), std::chrono::seconds(seconds), "the test notification");
    // Each delay counts from this call, and entries without a message draw a new one at every
    // pause.
    for (size_t id = 0; id < data->listInfo.size(); ++id)
        Schedule(title, data->GetMessage(id), data->GetTimeSpan(id), "listInfo[" + std::to_string(id) + "]");
}

void NotificationBehaviour::Schedule(const std::string& title, const std::string* message,
                                     std::chrono::milliseconds timeSpan, std::string_view which) {
    // The message is null only when the text had to come from an empty pool; the caller's loop
    // goes on with the next entry.
    if (!message) {
        engine::Log::Error("Notification: " + std::string(which) +
                           " has no message of its own and the pool listMgs is empty; it is not scheduled");
        return;
    }
    Notification().ScheduleNotification(title, *message, timeSpan);
}

const NotificationData* NotificationBehaviour::Data() {
    if (!m_IsDataTried) {
        // Set before the attempt, so a failed load is not repeated, nor its error line written, at
        // every pause.
        m_IsDataTried = true;
        if (assetsFolder.empty()) {
            engine::Log::Error(std::string("Notification: no assets folder is set, so ") + NOTIFICATION_DATA_FILE +
                               " cannot be read; no reminder is scheduled");
        } else {
            NotificationDataLoadResult loaded = LoadNotificationDataFile(assetsFolder + "/" + NOTIFICATION_DATA_FILE);
            if (!loaded.ok()) engine::Log::Error("Notification: the reminders could not be loaded; none is scheduled");
            m_Data = std::move(loaded.data);
        }
    }
    return m_Data.get();
}

BaseNotification& NotificationBehaviour::Notification() {
    if (!m_Notification) {
        if (createNotification) m_Notification = createNotification();
        // Also reached when the factory returned null, so the default module takes its place and
        // the reference returned below is valid.
        if (!m_Notification) {
            const std::string icons = assetsFolder.empty() ? std::string() : assetsFolder + "/icons";
            m_Notification = std::make_unique<AndroidNotification>(std::make_unique<sdk::notify::NotificationCenter>(
                engine::DataPaths::Current(), engine::Application::Get().productName, icons));
        }
        // The sink is passed on at creation, before the caller can run the module's Init, which is
        // where it is used.
        m_Notification->testEntrySink = m_TestEntrySink;
    }
    return *m_Notification;
}

void NotificationBehaviour::SetTestEntrySink(NotificationTestEntrySink sink) {
    m_TestEntrySink = std::move(sink);
    // A module that already exists gets the new sink too, but offers its entry only when its Init
    // runs.
    if (m_Notification) m_Notification->testEntrySink = m_TestEntrySink;
}

void NotificationBehaviour::Update() {
    // m_Notification is not null here, because Init creates the module before it sets m_IsInit.
    if (m_IsInit) m_Notification->Poll();
}

void NotificationBehaviour::OnApplicationPause(bool paused) {
    if (paused) RegisterNotification();
}

void NotificationBehaviour::OnApplicationQuit() { RegisterNotification(); }

}  // namespace Zorvo
