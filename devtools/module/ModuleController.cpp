/*
 * Keeps one developer root for the whole run and applies the start-up frame rate and log level.
 * Awake claims a shared slot, the static accessors read the root through it, and OnDestroy empties
 * it again. Because of this the accessors give null before the first Awake and after the root is
 * gone.
 */
#include "devtools/module/ModuleController.h"

#include "devtools/cheat/CheatCode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceSet.h"
#include "services/notification/NotificationBehaviour.h"

namespace Zorvo {

ModuleController* ModuleController::instance() { return engine::HeldLink<ModuleController>(); }

CheatCode* ModuleController::cheatCode() {
    ModuleController* root = instance();
    return root ? root->m_cheatCode.get() : nullptr;
}

NotificationBehaviour* ModuleController::notificationBehaviour() {
    ModuleController* root = instance();
    return root ? root->m_notificationBehaviour.get() : nullptr;
}

engine::LogType ModuleController::LogFilterAtStart(bool hasStoredFlag, int storedFlag, bool isEditor,
                                                   engine::RuntimePlatform platform) {
    // Only a stored 1 decides the matter. A stored 0 counts like no preference: the desktop still
    // shows everything, and a phone outside the editor starts at warnings.
    if (hasStoredFlag && storedFlag == 1) return engine::LogType::Log;
    const bool phone = platform != engine::RuntimePlatform::Desktop;
    return isEditor || !phone ? engine::LogType::Log : engine::LogType::Warning;
}

void ModuleController::Awake() {
    engine::Runtime& rt = engine::Runtime::Current();
    // A reference to the slot itself, so the assignment below is what instance() sees.
    ModuleController*& root = engine::HeldLink<ModuleController>();
    if (root && root != this) {
        // Inactive at once, so nothing beneath it wakes; gone at the end of the frame.
        gameObject()->SetActive(false);
        rt.Destroy(gameObject());
        // Leaves before m_isRoot is set, so the duplicate's OnDestroy does not touch the slot, and
        // the frame rate and log level are not set a second time.
        return;
    }
    root = this;
    m_isRoot = true;
    rt.DontDestroyOnLoad(*gameObject());
    // Inactive objects are searched too, so a menu that is switched off at this moment is still
    // found.
    m_cheatCode = gameObject()->GetComponentInChildren<CheatCode>(/*includeInactive=*/true);
    m_notificationBehaviour = gameObject()->GetComponentInChildren<NotificationBehaviour>(/*includeInactive=*/true);

    rt.time().targetFrameRate = FRAME_RATE;
    const engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
    const std::string key(LOG_ENABLED_KEY);
    engine::Log::SetStderrLevel(LogFilterAtStart(prefs.HasKey(key), prefs.GetInt(key, 0), rt.application().isEditor,
                                                 rt.application().platform));
}

void ModuleController::OnDestroy() {
    if (!m_isRoot) return;
    ModuleController*& root = engine::HeldLink<ModuleController>();
    // Clears the slot only while it still holds this object, so a root that has since taken its
    // place stays reachable.
    if (root == this) root = nullptr;
}

}  // namespace Zorvo
