/*
 * Builds the lose card, composes its summary from the current level play, and on a retry click
 * pushes the tracking events before raising the end-of-level ads request.
 */
#include "ui/game/ScreenLevelLose.h"

#include <string>

#include "core/base/MainAccess.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tracking/LevelEvents.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/ui/Button.h"
#include "ui/game/GameScreenActions.h"
#include "ui/game/LevelResultText.h"

namespace Zorvo {

void ScreenLevelLose::OnResultClick() {
    TrackingEvent::ClickBtnRetry().Push();
    GameScreenActions::PushClickBtn(PLACEMENT);
    GameScreenActions::RaiseEndLevelAds(this, std::string(PLACEMENT));
}

std::string ScreenLevelLose::Summary() const {
    const GamePlayGroup* play = MainAccess::GamePlay();
    const Tray* tray = play ? play->tray.get() : nullptr;
    bool extraSlotLeft = false;
    // A null tray skips the loop; a single slot still locked is enough to report the extra slot as
    // unused.
    for (int i = 0; tray && i < tray->slotCount(); ++i)
        if (const TraySlot* s = tray->slot(i)) extraSlotLeft = extraSlotLeft || s->isLocked;
    const PlayerSecret* player = MainAccess::PlayerData();
    const Zorvo::Game* game = MainAccess::Game();
    // Undo counts as left only when it is unlocked and a step remains: with an unlock level of 5,
    // a level 4 player gets false whatever the steps. A null play, player or game also gives
    // false.
    const bool undoLeft = play && player && game && player->level >= game->levelUnlockUndo && !play->listSteps.empty();
    return LevelResultText::LoseSummary(extraSlotLeft, undoLeft);
}

ScreenLevelLose& ScreenLevelLose::Build(engine::GameObject& parent) {
    using P = GameScreensBuilder::Palette;
    ScreenLevelLose& screen = BuildOn<ScreenLevelLose>(parent, "ScreenLevelLose", "OUT OF SPACE", P::LOSE_TITLE,
                                                       "BtnRetry", "RETRY", P::RETRY);
    // btnRetry must already be set here, since the summary is attached through the button's
    // parent.
    AddSummary(screen, *screen.btnRetry->gameObject()->parent(), 0, 84);
    return screen;
}

}  // namespace Zorvo
