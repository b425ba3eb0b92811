#pragma once
// The root of the developer modules: one object that survives scene loads and holds the developer
// menu (with its log viewer and frame-time display) and the notification behaviour that schedules the
// reminders. Reached from anywhere while it lives:
//
//   if (CheatCode* menu = ModuleController::cheatCode()) menu->AddCheatCodeButton("Hello", Hello);
//
// Start-up (when created): a root that finds another already in place destroys its own object at
// once; the first becomes the root, moves to the scene that survives loads, finds its components
// beneath it, sets the frame rate to 60 and the log filter (LogFilterAtStart).
// Policy: on phones the log shows warnings and errors unless the preference under LOG_ENABLED_KEY
// is 1; in the editor, and on the desktop (the developer's own machine), it shows everything.
// Thread: main thread only.
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class CheatCode;
class NotificationBehaviour;

class ModuleController : public engine::Component {
public:
    // The engine preference that turns the full log on (1) or leaves it to the platform's default.
    static constexpr std::string_view LOG_ENABLED_KEY = "ModuleController.LOG_ENABLED";
    static constexpr int FRAME_RATE = 60;

    // The live root, or null.
    static ModuleController* instance();
    // The live root's menu, or null.
    static CheatCode* cheatCode();
    // The live root's notification behaviour, or null.
    static NotificationBehaviour* notificationBehaviour();

    // The least severe line the log shows at start-up. `storedFlag`: the preference's value, if any.
    static engine::LogType LogFilterAtStart(bool hasStoredFlag, int storedFlag, bool isEditor,
                                            engine::RuntimePlatform platform);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<CheatCode> m_cheatCode;
    engine::Ref<NotificationBehaviour> m_notificationBehaviour;
    bool m_isRoot = false;
};

}  // namespace Zorvo
