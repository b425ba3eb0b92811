#include "app/Headless.h"

#include "app/GameScene.h"
#include "core/event/EventController.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"

namespace Zorvo::App {

int RunHeadless(const Options& options) {
    if (!engine::DataPaths::Setup(options.dataDir)) return 1;
    // A store that cannot be opened falls back to memory; the run goes on and says so.
    engine::PlayerPrefs::Open(engine::DataPaths::Current());

    engine::Runtime runtime;  // virtual clock
    runtime.application().persistentDataPath = engine::DataPaths::Current();
    runtime.LoadScene("Game", [](engine::Scene& scene) { BuildGameScene(scene); });
    runtime.StepFrames(options.frames);
    runtime.SendQuit();
    engine::PlayerPrefs::Instance().Save();
    engine::Log::Info("headless run finished after " + std::to_string(options.frames) + " frames");
    EventController::ResetStatics();
    return 0;
}

}  // namespace Zorvo::App
