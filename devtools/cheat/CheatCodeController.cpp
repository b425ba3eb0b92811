/*
 * Ties the running game to the developer menu in both directions. Start-up keeps the menu, adds
 * the game's entries and subscribes to its opening and state changes; from then on the work
 * happens in those callbacks and in the per-frame key check. Actions change the shared player
 * record first and then raise an event, so the game reacts to the event and reads the record
 * already updated. The keyboard shortcuts do not depend on the menu and work in a run without one.
 */
#include "devtools/cheat/CheatCodeController.h"

#include <algorithm>
#include <stdexcept>

#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "core/data/Game.h"
#include "core/data/IServicesHub.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/FieldText.h"
#include "devtools/cheat/FpsDisplay.h"
#include "devtools/cheat/ServiceEntries.h"
#include "devtools/log/LogViewer.h"
#include "devtools/module/ModuleController.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tracking/CheatEvents.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "services/abtest/ABTestController.h"
#include "services/revenue/ServiceData.h"
#include "ui/game/ScreenShopTest.h"
#include "ui/screen/UIGroup.h"

namespace Zorvo {

namespace {

// The range test stands before the write, so 0 or MAX_LEVEL + 1 leaves the record alone and raises
// nothing. The event comes last because whoever starts a new game on it must find the new level in
// place.
void SetLevel(CheatCodeParam& self) {
    const int32_t level = ParseInt32(self.inputParams.at(0).value);
    if (level < 1 || level > PlayerSecret::MAX_LEVEL)
        throw std::invalid_argument("a level is from 1 to " + std::to_string(PlayerSecret::MAX_LEVEL));
    MainAccess::PlayerData()->level = level;
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
}

void ToggleNoAds(CheatCodeParam& self) {
    IServicesHub* hub = IServicesHub::Current();
    // Tested before any flag is written, so a run without a hub leaves the record untouched.
    if (!hub) throw std::runtime_error("no services hub to switch the ads");
    ServiceData* data = Pool::Get<ServiceData>();
    // Only isNoAds decides the new state. The reward flag is set to the same value, so if the two
    // differed before, one press brings them together.
    const bool noAds = !data->isNoAds;
    // Copied before the switch, whose save then keeps both.
    data->isNoAdsReward = noAds;
    hub->ActiveNoAds(noAds);
    self.buttonText = std::string("NoAds: ") + BoolText(noAds);
}

void ShowShopTest(CheatCode& menu) {
    UIGroup* ui = MainAccess::UI();
    // A missing UI and a missing screen become one failure. It is thrown before the menu is
    // hidden, so the menu stays open when there is nothing to show.
    ScreenShopTest* shop = ui ? ui->ScreenShopTest() : nullptr;
    if (!shop) throw std::runtime_error("the shop test screen is not in this scene");
    menu.SetCheatCodeState(ShowCheatCodeState::Hide);
    ui->ShowScreen(shop);
}

}  // namespace

void CheatCodeController::LocateController() { Controllers::Add<CheatCodeController>(this); }

bool CheatCodeController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void CheatCodeController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent.empty()) return;
    if (gameEvent == EventList::NONE) engine::Log::Info("event none");
}

void CheatCodeController::BehaviourStart() {
    CheatCode* menu = ModuleController::cheatCode();
    if (!menu) {
        engine::Log::Warning("CheatCodeController: no developer menu in this run; its entries are not added");
        return;
    }
    // Kept before the listeners are added, because the opening callback does nothing while this is
    // empty.
    m_menu = menu;
    menu->positionActivate = PositionActivate::TopRight | PositionActivate::BotLeft;
    // The menu's layout multiplies a top offset by the screen height, so 0 lets it begin at the
    // very top edge.
    menu->topOffset = 0;
    if (menu->reporter) menu->reporter->topOffset = 0;
    if (menu->fpsDisplay) menu->fpsDisplay->topOffset = 0;
    AddGameEntries(*menu);
    // Looked up once: an A/B test controller registered after this start gets no entries.
    if (const auto* abTests = Controllers::Get<ABTestController>()) AddAbTestEntries(*menu, *abTests);
    // The subscription is held by the menu, not by this object, so the callback tests both this
    // controller and its menu at each opening.
    engine::Ref<CheatCodeController> self(this);
    menu->onCheatCodeOpen.AddListener([self] {
        if (self && self->m_menu) self->OnMenuOpen(*self->m_menu);
    });
    // A static function, so it needs no check that the controller still exists.
    menu->onCheatCodeStateChange.AddListener(&CheatCodeController::OnMenuState);
}

void CheatCodeController::AddGameEntries(CheatCode& menu) {
    engine::Ref<CheatCode> owner(&menu);
    // The built-in entries already use this text and the next reset's text. Adding them again
    // replaces those two, which moves them down among the game's own entries.
    menu.AddCheatCodeButton("RESET Player Data!!!!!", [owner](CheatCodeParam&) {
        if (owner) owner->ResetPlayerData();
    });
    menu.AddCheatCodeButton("RESET Player Data but same AB test", [owner](CheatCodeParam&) {
        if (owner) owner->ResetPlayerDataWithoutChangeAb();
    });
    menu.AddCheatCodeButtonWithInput(SET_LEVEL, SetLevel, {InputParam{"", std::to_string(PlayerData()->level)}});
    menu.AddCheatCodeButton(SET_LEVEL_WIN,
                            [](CheatCodeParam&) { EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN); });
    menu.AddCheatCodeButton(SET_LEVEL_LOSE,
                            [](CheatCodeParam&) { EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE); });
    menu.AddCheatCodeButton(TOGGLE_NO_ADS, ToggleNoAds);
    menu.AddCheatCodeButton(SHOW_SHOP_TEST, [owner](CheatCodeParam&) {
        if (owner) ShowShopTest(*owner);
    });
}

void CheatCodeController::OnMenuOpen(CheatCode& menu) {
    // The level also changes through play and the arrow keys, so the number given when the entry
    // was added goes stale. The lookup is null when the entry has been removed.
    if (CheatCodeParam* setLevel = menu.GetCheatCodeParam(SET_LEVEL))
        setLevel->inputParams.at(0).value = std::to_string(PlayerData()->level);
    // Added anew at each opening so the fields point at the record the pool holds now; whether the
    // group was collapsed is kept. The shared pointer keeps that record alive for as long as its
    // entries exist.
    menu.AddCheatCodeFromObject(GAME_GROUP, Pool::GetShared<Zorvo::Game>(),
                                [] { EventController::RaiseEvent(EventList::GamePlay::APPLY_AB_TEST); });
    menu.AddCheatCodeFromObject(PLAYER_GROUP, Pool::GetShared<PlayerSecret>(), [] {
        // The same ranges as a loaded record: a level of 0 typed here must not reach the game.
        const std::string fixed = MainAccess::PlayerData()->ClampToValidRange();
        if (!fixed.empty()) engine::Log::Warning("developer menu: player record brought into range: " + fixed);
        // Raised after the clamping, so what listeners save is the corrected record.
        EventController::RaiseEvent(EventList::SAVE_DATA);
    });
}

// States other than these two, such as Hide, push nothing.
void CheatCodeController::OnMenuState(ShowCheatCodeState state) {
    if (state == ShowCheatCodeState::ShowPasswordInput)
        TrackingEvent::OpenCheat().Push();
    else if (state == ShowCheatCodeState::ShowCheatCode)
        TrackingEvent::UnlockCheat().Push();
}

void CheatCodeController::StepLevel(int delta) {
    PlayerSecret* player = PlayerData();
    if (delta > 0) {
        GamePlayGroup* play = GamePlay();
        // After a win the level is left as it is and Right only starts the new game. With no play
        // group there is no win to find, so the level is advanced.
        if (!(play && play->IsWin())) player->AddLevel();
    } else {
        // Never goes below 1: 7 becomes 6, while 1 stays 1 and still starts a new game.
        player->level = std::max(1, player->level - 1);
    }
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
}

void CheatCodeController::BehaviourUpdate(float) {
    if (engine::Runtime::Current().application().platform != engine::RuntimePlatform::Desktop) return;
    const engine::Input& input = engine::Input::Current();
    // The three tests are independent, so Right and Left pressed in the same frame both act, in
    // this order, each raising its own event.
    if (input.GetKeyDown(engine::KeyCode::RightArrow)) StepLevel(+1);
    if (input.GetKeyDown(engine::KeyCode::LeftArrow)) StepLevel(-1);
    if (input.GetKeyDown(engine::KeyCode::Z)) EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
}

}  // namespace Zorvo
