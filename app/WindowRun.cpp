#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Autoplay.h"
#include "app/BoardInput.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "app/ReplayRecorder.h"
#include "app/ScratchData.h"
#include "app/Screenshot.h"
#include "platform/backend/AudioOutput.h"
#include "platform/backend/Window.h"
#include "platform/backend/WindowLoop.h"
#include "ui/game/ScreenInGame.h"
#include "ui/sound/SoundCues.h"

namespace Zorvo::App {

namespace {

// Taken before main runs, so a start-up figure includes everything the program does itself.
const auto s_programStart = std::chrono::steady_clock::now();

// Set: the run ends right after its first frame is on screen, printing how long that took. For
// measuring start-up (the run is cut short: nothing is saved, nothing shut down).
constexpr const char* FIRST_FRAME_EXIT_VARIABLE = "UNWIND_FIRST_FRAME_EXIT";

void ReportFirstFrameAndExit() {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s_programStart).count();
    std::printf("unwind: first frame on screen %.1f ms after start-up\n", ms);
    std::fflush(stdout);
    std::_Exit(0);
}

// What a machine without a display shows instead: a short bot session and a picture of where it ended.
int RunWithoutDisplay(const Options& options) {
    std::cout << "unwind: no display found, so no window. Letting the bot play three levels headless instead.\n";
    const std::string dataDir = (std::filesystem::temp_directory_path() / "unwind-no-display").string();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    Options play = options;
    play.mode = Mode::Autoplay;
    play.autoplayLevels = 3;
    play.dataDir = dataDir;
    if (int status = RunAutoplay(play, std::cout); status != 0) return status;

    Options shot = options;
    shot.mode = Mode::Screenshot;
    shot.dataDir = dataDir;
    shot.screenshotFile = (std::filesystem::temp_directory_path() / "unwind-no-display.png").string();
    if (int status = RunScreenshot(shot); status != 0) return status;
    std::cout << "unwind: a picture of the next level is at " << shot.screenshotFile << "\n";
    return 0;
}

}  // namespace

int RunWindow(const Options& options) {
    if (!engine::backend::DisplayAvailable()) return RunWithoutDisplay(options);
    // A chosen level is a look at that level, not the player's progress; the folder outlives the session.
    ScratchData scratch(options);
    Options recordOptions = options;  // the store copied into the recording is the one this run plays on
    recordOptions.dataDir = scratch.dataDir();
    std::unique_ptr<ReplayRecorder> recorder;  // outlives the session, whose frames it counts
    if (!options.recordFile.empty() && !(recorder = ReplayRecorder::Open(recordOptions, "window"))) return 1;
    SessionOptions sessionOptions{scratch.dataDir(), options.assetsDir,
                                  [&](engine::GameObject& controllers) {
                                      if (options.level > 0)
                                          controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level =
                                              options.level;
                                  },
                                  options.backend};
    sessionOptions.consentApplies = options.consent;
    sessionOptions.openDeveloperMenu = options.devMenu;
    if (recorder) recorder->AttachTo(sessionOptions);
    auto session = GameSession::Start(sessionOptions, std::make_unique<engine::RealClock>());
    if (!session) return 1;
    ScreenInGame::SetShowTestButtons(options.testButtons);  // a switch of the session's runtime
    // Without a sound device the game plays silently (Open says so).
    std::unique_ptr<engine::backend::AudioOutput> audio = engine::backend::AudioOutput::Open();
    SoundCues* cues = session->runtime().FindObjectOfType<SoundCues>();
    if (cues) cues->SetPlayer(audio.get());
    engine::backend::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    if (recorder) window.onPointer = [&recorder](engine::Vec2 p, bool down) { recorder->OnPointer(p, down); };
    if (std::getenv(FIRST_FRAME_EXIT_VARIABLE)) window.onFirstFrame = &ReportFirstFrameAndExit;
    const bool ran = engine::backend::RunWindowLoop(session->runtime(), window,
                                                    [](engine::Vec2 screenPoint) { TapBoardAt(screenPoint); });
    if (SoundCues* live = session->runtime().FindObjectOfType<SoundCues>()) live->SetPlayer(nullptr);
    session->Stop(/*quitNoticeSent=*/ran);
    if (recorder) recorder->Finish();
    return ran ? 0 : 1;
}

}  // namespace Zorvo::App
