#pragma once
// Keeps the player's reminders pending while the game is away: once initialised (NotificationController
// decides when), every pause (not the resume) and the quit cancel all pending reminders and schedule a
// fresh set from the NotificationData table, plus the developer menu's test reminder when one is set.
// Sits on the developer-module root (ModuleController), which survives scene loads.
//
// Usage:   behaviour.assetsFolder = assets.folder;   // notifications.json and icons/ are read there
//          behaviour.Init();                           // from NotificationController
// Policy:  the data and the platform module are each made on first use and kept; the module is
//          AndroidNotification over the device's service (the desktop stand-in, schedule file in the data
//          folder) unless `createNotification` makes another. Every reminder's title is the product name.
// Failure: data that cannot be loaded is one error line and nothing is ever scheduled; a reminder that
//          needs a message from an empty pool is an error line and is left out, the others are kept.
// Thread:  main thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "services/notification/BaseNotification.h"
#include "services/notification/NotificationData.h"

namespace Zorvo {

class NotificationBehaviour : public _BaseBehaviour {
public:
    ENGINE_CLONEABLE(NotificationBehaviour)
    std::string assetsFolder;
    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"assetsFolder", &NotificationBehaviour::assetsFolder}};
    }

    using ModuleFactory = std::function<std::unique_ptr<BaseNotification>()>;
    ModuleFactory createNotification;

    // Initialises the platform module (which cancels what earlier runs left pending).
    void Init();
    // Cancels the pending reminders and schedules the table's; nothing before Init or without data.
    void RegisterNotification();
    bool isInit() const { return m_IsInit; }

    // Null when the asset could not be loaded (said once, on the first try).
    const NotificationData* Data();
    BaseNotification& Notification();
    // Where the module offers the developer menu's test entry at Init.
    void SetTestEntrySink(NotificationTestEntrySink sink);

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Schedule(const std::string& title, const std::string* message, std::chrono::milliseconds timeSpan,
                  std::string_view which);

    bool m_IsInit = false;
    bool m_IsDataTried = false;
    std::shared_ptr<NotificationData> m_Data;
    std::unique_ptr<BaseNotification> m_Notification;
    NotificationTestEntrySink m_TestEntrySink;
};

}  // namespace Zorvo
