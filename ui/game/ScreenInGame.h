#pragma once
// The screen over the board while a level is played: the level caption, the restart button, and the
// Undo and Shuffle boosters, each paid by a rewarded ad and locked until the level the game settings
// name. Three test buttons (win, lose, build the level again) exist in every build and are shown
// only when the run asks for them.
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "ui/screen/IScreenInGame.h"
#include "ui/screen/ScreenUI.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Zorvo {

class ScreenInGame : public ScreenUI, public IScreenInGame {
public:
    ZORVO_SCREEN(ScreenInGame)
    static constexpr std::string_view LEVEL_CAPTION = "LEVEL ";
    // The toast for a tap on a locked booster, followed by its unlock level.
    static constexpr std::string_view UNLOCKS_AT_LEVEL = "Unlocks at level ";

    ScreenInGame() = default;
    ~ScreenInGame() override = default;

    // --- set in the scene
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Button> btnRestart;
    engine::Ref<engine::ui::Button> btnUndo;
    engine::Ref<engine::GameObject> btnUndoDisabled;
    engine::Ref<engine::ui::Button> btnUndoLocked;  // takes the taps the greyed-out look catches
    engine::Ref<engine::GameObject> groupUndoTxtLock;
    engine::Ref<engine::GameObject> iconUndoLock;
    engine::Ref<engine::GameObject> iconUndoRA;
    engine::Ref<engine::ui::Button> btnShuffle;
    engine::Ref<engine::GameObject> btnShuffleDisabled;
    engine::Ref<engine::ui::Button> btnShuffleLocked;
    engine::Ref<engine::GameObject> groupShuffleTxtLock;
    engine::Ref<engine::GameObject> iconShuffleLock;
    engine::Ref<engine::GameObject> iconShuffleRA;
    engine::Ref<engine::GameObject> bgTutorial;
    engine::Ref<engine::ui::Button> btnCreateLevel;
    engine::Ref<engine::ui::Button> btnLevelWin;
    engine::Ref<engine::ui::Button> btnLevelLose;
    engine::Ref<engine::ui::Text> notitxt;  // not used

    static constexpr auto CloneFields() {
        return std::tuple{ScreenUI::CloneFields(),
                          engine::Field{"txtLevel", &ScreenInGame::txtLevel},
                          engine::Field{"btnRestart", &ScreenInGame::btnRestart},
                          engine::Field{"btnUndo", &ScreenInGame::btnUndo},
                          engine::Field{"btnUndoDisabled", &ScreenInGame::btnUndoDisabled},
                          engine::Field{"btnUndoLocked", &ScreenInGame::btnUndoLocked},
                          engine::Field{"groupUndoTxtLock", &ScreenInGame::groupUndoTxtLock},
                          engine::Field{"iconUndoLock", &ScreenInGame::iconUndoLock},
                          engine::Field{"iconUndoRA", &ScreenInGame::iconUndoRA},
                          engine::Field{"btnShuffle", &ScreenInGame::btnShuffle},
                          engine::Field{"btnShuffleDisabled", &ScreenInGame::btnShuffleDisabled},
                          engine::Field{"btnShuffleLocked", &ScreenInGame::btnShuffleLocked},
                          engine::Field{"groupShuffleTxtLock", &ScreenInGame::groupShuffleTxtLock},
                          engine::Field{"iconShuffleLock", &ScreenInGame::iconShuffleLock},
                          engine::Field{"iconShuffleRA", &ScreenInGame::iconShuffleRA},
                          engine::Field{"bgTutorial", &ScreenInGame::bgTutorial},
                          engine::Field{"btnCreateLevel", &ScreenInGame::btnCreateLevel},
                          engine::Field{"btnLevelWin", &ScreenInGame::btnLevelWin},
                          engine::Field{"btnLevelLose", &ScreenInGame::btnLevelLose},
                          engine::Field{"notitxt", &ScreenInGame::notitxt}};
    }

    // The board stays live under this screen.
    bool IS_PAUSE_GAME() const override { return false; }

    // "LEVEL " followed by the number.
    void SetLevel(int level) override;
    // The tutorial backdrop shows on the first level only.
    void UpdateBgTutorial(int level) override;
    // Locks, greyed-out looks and rewarded-ad icons of Undo and Shuffle for this level.
    void UpdateHelpersLevelLock(int level) override;
    // Once Undo is unlocked for the player's level: usable exactly while there is a step to undo.
    void UpdateUndoUsable(int moveCount) override;

    // Whether the test buttons are shown (off unless the run is started with them; a flag of the live
    // engine runtime). Changing it also updates the registered in-game screen.
    static void SetShowTestButtons(bool show);
    static bool ShowTestButtons();
    // Shows or hides the three test buttons as the flag says.
    void UpdateTestButtons();

    // The screen with its whole layout under `parent` (a canvas object), hidden.
    static ScreenInGame& Build(engine::GameObject& parent);

    // Binds the buttons once, when the engine first starts the screen's object.
    void Start() override;

private:
    void OnRestartClick();
    void OnUndoClick();
    void OnShuffleClick();
    // A tap on a booster's locked look: a toast names the level that unlocks it.
    void OnLockedBoosterClick(int unlockLevel);
    void OnCreateLevelClick();

    bool m_IsWired = false;
};

}  // namespace Zorvo
