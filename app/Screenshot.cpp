#include "app/Screenshot.h"

#include <filesystem>

#include "app/BoardInput.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "app/ScratchData.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/backend/Offscreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "ui/game/ScreenInGame.h"

namespace Zorvo::App {

namespace {

constexpr float FRAME = 1.0f / 60.0f;

bool WaitForInput(engine::Runtime& rt, const GamePlayGroup& play) {
    for (int i = 0; i < 600 && (play.IsLockClick() || play.isBuilding()); ++i) rt.Step(FRAME);
    return !play.IsLockClick();
}

}  // namespace

int RunScreenshot(const Options& options) {
    // A picture must not change the player's progress; the folder outlives the session below.
    ScratchData scratch(options);
    SessionOptions sessionOptions{scratch.dataDir(), options.assetsDir,
                                  [&](engine::GameObject& controllers) {
                                      controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level =
                                          options.level;
                                  },
                                  options.backend};
    sessionOptions.consentApplies = options.consent;
    sessionOptions.openDeveloperMenu = options.devMenu;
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

    // Rolls are numbered from 0 in board order, as `unwind board` and `unwind solve` print them.
    for (int index : options.taps) {
        // With a gap the taps come at a player's pace, as they would on a board still busy.
        if (options.tapGapMs == 0 && !WaitForInput(rt, *play)) {
            engine::Log::Error("screenshot: the board stayed locked before tap on roll " + std::to_string(index));
            return 1;
        }
        if (index < 0 || static_cast<size_t>(index) >= play->listToiletRolls.size() || !play->listToiletRolls[index]) {
            engine::Log::Error("screenshot: no roll " + std::to_string(index) + " on this board (it has rolls 0 to " +
                               std::to_string(static_cast<int>(play->listToiletRolls.size()) - 1) + ")");
            return 2;
        }
        TapRoll(*play->listToiletRolls[static_cast<size_t>(index)]);
        if (options.tapGapMs > 0)
            rt.StepSeconds(options.tapGapMs / 1000.0, FRAME);
        else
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
