#pragma once
// The game's side of the developer menu, a scene controller: at its start it sets the menu up for
// this game (corners, top offsets) and adds the game's own entries (level jumps, forced results, the
// no-ads switch, the shop test screen, the resets again at the end); each time the menu opens it
// shows the settings record and the player record as field groups; it pushes "open_cheat" when the
// code input shows and "unlock_cheat" when the menu does. On the desktop, Right and Left arrow step
// the level and Z wins it.
//
// Policy: a level outside 1..PlayerSecret::MAX_LEVEL is refused (the menu logs it), nothing changes.
// Editing the settings record raises "GamePlay.APPLY_AB_TEST"; editing the player record brings it into
// the ranges a loaded record has (with a warning when it had to) and raises "SAVE_DATA".
// Failure: without a menu (no ModuleController root) it logs one warning and adds nothing.
// Thread: main thread only.
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "devtools/cheat/CheatCodeParam.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class CheatCode;

class CheatCodeController : public _BaseBehaviour,
                            public IController,
                            public IEventListener,
                            public IEventAwake,
                            public IEventStart,
                            public IEventUpdate {
public:
    static constexpr std::string_view SET_LEVEL = "Set Level";
    static constexpr std::string_view SET_LEVEL_WIN = "Set LEVEL_WIN";
    static constexpr std::string_view SET_LEVEL_LOSE = "Set LEVEL_LOSE";
    static constexpr std::string_view TOGGLE_NO_ADS = "Toggle NoAds";
    static constexpr std::string_view SHOW_SHOP_TEST = "Show Shop Test";
    static constexpr std::string_view GAME_GROUP = "Game";
    static constexpr std::string_view PLAYER_GROUP = "PlayerSecret";

    void LocateController() override;
    bool IsActive() const override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    // The menu is set up at the start, when every controller and record is in place.
    void BehaviourAwake() override {}
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;

private:
    void AddGameEntries(CheatCode& menu);
    void OnMenuOpen(CheatCode& menu);
    static void OnMenuState(ShowCheatCodeState state);
    void StepLevel(int delta);

    engine::Ref<CheatCode> m_menu;
};

}  // namespace Zorvo
