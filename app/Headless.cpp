#include "app/Headless.h"

#include "app/GameSession.h"
#include "app/ReplayRecorder.h"
#include "platform/engine/Log.h"

namespace Zorvo::App {

int RunHeadless(const Options& options) {
    std::unique_ptr<ReplayRecorder> recorder;
    if (!options.recordFile.empty() && !(recorder = ReplayRecorder::Open(options, "headless"))) return 1;
    SessionOptions sessionOptions{options.dataDir, options.assetsDir, {}, options.backend};
    if (recorder) recorder->AttachTo(sessionOptions);
    auto session = GameSession::Start(sessionOptions);
    if (!session) return 1;
    // The frames asked for are the game's: the start-up (the ad network's consent answer) comes first.
    if (!session->StepUntilStarted()) return 1;
    session->runtime().StepFrames(options.frames);
    session->Stop();
    if (recorder) recorder->Finish();
    engine::Log::Info("headless run finished after " + std::to_string(options.frames) + " frames");
    return 0;
}

}  // namespace Zorvo::App
