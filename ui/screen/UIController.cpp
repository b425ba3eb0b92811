/*
 * Turns three game events into screens: a new game brings up the in-game screen and fills it in
 * for the player's level, while a win or a loss brings up its own screen. Showing goes through
 * UIGroup, which hides and ranks the other screens; without a group nothing is shown.
 */
#include "ui/screen/UIController.h"

#include "core/base/Controllers.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventList.h"
#include "platform/engine/Log.h"
#include "ui/screen/IScreenInGame.h"
#include "ui/screen/ScreenUI.h"
#include "ui/screen/UIGroup.h"

namespace Zorvo {

void UIController::LocateController() { Controllers::Add<UIController>(this); }

void UIController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent.empty()) return;
    UIGroup* ui = UI();
    if (gameEvent == EventList::GamePlay::NEW_GAME) {
        OnNewGame();
    } else if (gameEvent == EventList::GamePlay::LEVEL_WIN) {
        if (ui) ui->ShowScreen(ui->ScreenRegisteredAs(TypeKey<Zorvo::ScreenLevelWin>()));
    } else if (gameEvent == EventList::GamePlay::LEVEL_LOSE) {
        if (ui) ui->ShowScreen(ui->ScreenRegisteredAs(TypeKey<Zorvo::ScreenLevelLose>()));
    }
}

void UIController::OnNewGame() {
    UIGroup* ui = UI();
    if (!ui) return;
    ScreenUI* inGame = ui->ScreenRegisteredAs(TypeKey<Zorvo::ScreenInGame>());
    ui->ShowScreen(inGame);
    auto* screen = dynamic_cast<IScreenInGame*>(inGame);
    // A null inGame means no screen registered under that type, and ShowScreen has already ignored
    // it; only a screen that lacks the interface is logged.
    if (!screen) {
        if (inGame) engine::Log::Error("UIController: the in-game screen does not implement IScreenInGame");
        return;
    }
    int level = PlayerData()->level;
    screen->SetLevel(level);
    screen->UpdateBgTutorial(level);
    screen->UpdateHelpersLevelLock(level);
    screen->UpdateUndoUsable(0);
}

}  // namespace Zorvo
