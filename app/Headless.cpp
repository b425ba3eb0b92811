#include "app/Headless.h"

#include "app/GameSession.h"
#include "platform/engine/Log.h"

namespace Zorvo::App {

int RunHeadless(const Options& options) {
    auto session = GameSession::Start({options.dataDir, options.assetsDir, {}, options.backend});
    if (!session) return 1;
    // The frames asked for are the game's: the start-up (the ad network's consent answer) comes first.
    if (!session->StepUntilStarted()) return 1;
    session->runtime().StepFrames(options.frames);
    session->Stop();
    engine::Log::Info("headless run finished after " + std::to_string(options.frames) + " frames");
    return 0;
}

}  // namespace Zorvo::App
