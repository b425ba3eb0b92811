#include "app/Screenshot.h"

#include <filesystem>

#include "app/BoardInput.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/backend/Offscreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "ui/game/ScreenInGame.h"

namespace Zorvo::App {

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A screenshot must not change the player's progress: without --data-dir it plays in a scratch folder.
std::string ScratchDataDir() {
    auto dir = std::filesystem::temp_directory_path() / "unwind-screenshot";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return dir.string();
}

bool WaitForInput(engine::Runtime& rt, const GamePlayGroup& play) {
    for (int i = 0; i < 600 && (play.IsLockClick() || play.isBuilding()); ++i) rt.Step(FRAME);
    return !play.IsLockClick();
}

}  // namespace

int RunScreenshot(const Options& options) {
    SessionOptions sessionOptions{options.dataDir.empty() ? ScratchDataDir() : options.dataDir, options.assetsDir,
                                  [&](engine::GameObject& controllers) {
                                      controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level =
                                          options.level;
                                  },
                                  options.backend};
    sessionOptions.consentApplies = options.consent;
    auto session = GameSession::Start(sessionOptions);
    if (!session) return 1;
    // A picture of the consent screen is taken while it waits; any other picture is of the game.
    if ((!options.consent || !options.taps.empty()) && !session->StepUntilStarted()) return 1;
    ScreenInGame::SetShowTestButtons(options.testButtons);  // a switch of the session's runtime
    engine::Runtime& rt = session->runtime();
    // The whole run on a screen of the picture's shape, so what fits itself to the screen has done so.
    rt.application().screenWidth = options.width;
    rt.application().screenHeight = options.height;
    GamePlayGroup* play = session->gamePlay();
    rt.StepFrames(3, FRAME);  // the level builds over two frames

    for (int index : options.taps) {
        if (!WaitForInput(rt, *play)) {
            engine::Log::Error("screenshot: the board stayed locked before tap on roll " + std::to_string(index));
            return 1;
        }
        if (index < 0 || static_cast<size_t>(index) >= play->listToiletRolls.size() || !play->listToiletRolls[index]) {
            engine::Log::Error("screenshot: no roll " + std::to_string(index) + " on this board (it has " +
                               std::to_string(play->listToiletRolls.size()) + ")");
            return 2;
        }
        TapRoll(*play->listToiletRolls[static_cast<size_t>(index)]);
        rt.Step(FRAME);
    }
    rt.StepFrames(options.frames, FRAME);

    const bool written = engine::backend::RenderToPng(rt, options.width, options.height, options.screenshotFile);
    session->Stop();
    if (!written) return 1;
    engine::Log::Info("screenshot written to " + options.screenshotFile);
    return 0;
}

}  // namespace Zorvo::App
