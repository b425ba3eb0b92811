#pragma once
// What level play and the game flow ask of the screens. The screens live in ui/, above gameplay:
// the screen layer registers the real link here, and until it does every call goes to one that has
// no screens and does nothing.
namespace Zorvo {

class ScreenUI;

// The screens the game flow puts in front.
enum class PlayScreen { None, InGame, LevelWin, LevelLose, Other };

class IPlayScreens {
public:
    virtual ~IPlayScreens() = default;

    // The registered screen for `which` (InGame, LevelWin, LevelLose), or null.
    virtual ScreenUI* Screen(PlayScreen /*which*/) { return nullptr; }
    // The in-game screen's Undo button: usable with this many steps to undo.
    virtual void UpdateUndoUsable(int /*stepCount*/) {}
    // The confetti of a won level.
    virtual void ShowConfetti() {}

    // The registered link, or the one that does nothing. Never null. The registration belongs to the
    // live engine runtime (with none: to the process, platform/engine/ServiceSet.h).
    static IPlayScreens& Current();
    // Null puts the do-nothing link back. The owner clears its registration before it goes.
    static void SetCurrent(IPlayScreens* screens);
    static bool IsRegistered();
};

}  // namespace Zorvo
