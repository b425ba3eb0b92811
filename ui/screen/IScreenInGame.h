#pragma once
// What the screen manager's controller asks of the in-game screen when a level starts. The in-game
// screen implements it; the controller reaches it without knowing the screen's full type.
namespace Zorvo {

class IScreenInGame {
public:
    virtual ~IScreenInGame() = default;
    // The level caption.
    virtual void SetLevel(int level) = 0;
    // The tutorial backdrop of the first level.
    virtual void UpdateBgTutorial(int level) = 0;
    // Locks and unlocks of the booster buttons for this level.
    virtual void UpdateHelpersLevelLock(int level) = 0;
    // Whether Undo can be pressed with this many steps to undo.
    virtual void UpdateUndoUsable(int moveCount) = 0;
};

}  // namespace Zorvo
