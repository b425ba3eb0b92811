#include "ui/game/ScreenInGame.h"

#include <string>

#include "core/base/Pool.h"
#include "core/data/Game.h"
#include "core/data/IServicesHub.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/level/LevelGenerator.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tracking/LevelDetailEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ServiceSet.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/game/GameScreenActions.h"
#include "ui/game/GameScreensBuilder.h"
#include "ui/settings/SettingsPopup.h"
#include "ui/toast/ToastGroup.h"
#include "ui/toast/ToastNotify.h"
#include "ui/widget/BannerAdsUI.h"

namespace Zorvo {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using B = GameScreensBuilder;
using P = GameScreensBuilder::Palette;

namespace {

// The run's switch for the test buttons.
struct TestButtonsFlag {
    bool s_ShowTestButtons = false;
};

// One booster's pieces: the button, the four looks that follow its lock, and the catcher of taps
// that meet the locked or greyed-out look.
struct Booster {
    Button* button = nullptr;
    GameObject* disabled = nullptr;
    GameObject* txtLock = nullptr;
    GameObject* iconLock = nullptr;
    GameObject* iconRA = nullptr;
    Button* locked = nullptr;
};

void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void ApplyLock(const Booster& b, bool unlocked) {
    SetShown(b.disabled, !unlocked);
    if (b.button) b.button->interactable = unlocked;
    SetShown(b.txtLock, !unlocked);
    SetShown(b.iconLock, !unlocked);
    SetShown(b.iconRA, unlocked);
}

constexpr Vec2 BOOSTER_SIZE{96, 96};
// A booster's centre above the top of the banner's strip.
constexpr float BOOSTER_ABOVE_BANNER = 4 + BOOSTER_SIZE.y / 2;

// A square booster standing on the banner's strip; it starts locked.
Booster BuildBooster(GameObject& strip, const std::string& name, Vec2 pos, std::string caption, std::string_view icon) {
    constexpr Vec2 SIZE = BOOSTER_SIZE;
    GameObject& group = B::Rect(strip, name, {0.5f, 1}, pos, SIZE);
    Booster b;
    b.button = &B::LabelledButton(group, "Btn" + name, {0.5f, 0.5f}, {0, 0}, SIZE, P::BOOSTER, caption, 17, icon);
    b.disabled = &B::Stretch(group, "Btn" + name + "Disabled");
    // The greyed-out look takes the taps meant for the button under it, which cannot be pressed.
    B::AddImage(*b.disabled, P::DISABLED, B::SPRITE_ROUNDED, true);
    b.locked = &b.disabled->AddComponent<Button>();
    b.locked->transition = Button::Transition::None;
    // The grey cover dims the button's own caption; it carries a readable one of its own.
    B::AddText(B::Rect(*b.disabled, "Label", {0.5f, 0}, {0, SIZE.y * 0.2f}, {SIZE.x, SIZE.y * 0.3f}), caption, 17,
               P::TEXT_DARK);
    b.iconLock = &B::Rect(group, "Icon" + name + "Lock", {0.5f, 0.5f}, {0, 8}, {42, 42});
    B::AddImage(*b.iconLock, P::LOCK, B::SPRITE_LOCK);
    // Inside the button's lower edge: below it the banner or the window's edge would cut it.
    b.txtLock = &B::Rect(group, "Group" + name + "TxtLock", {0.5f, 0}, {0, 20}, {84, 26});
    B::AddImage(*b.txtLock, P::LOCK, B::SPRITE_ROUNDED);
    B::AddText(B::Stretch(*b.txtLock, "Txt"), "LOCKED", 14, P::TEXT_LIGHT);
    b.iconRA = &B::Rect(group, "Icon" + name + "RA", {1, 1}, {-6, -6}, {36, 36});
    B::AddImage(*b.iconRA, P::REWARDED_AD, B::SPRITE_REWARDED_AD);
    ApplyLock(b, false);
    return b;
}

void PushUseItem(std::string_view itemType) {
    TrackingEvent::PrmUseItem evt;
    evt.itemType = std::string(itemType);
    evt.currency = "reward_ads";
    evt.Push();
}

void PushRewardSeen(std::string_view position) {
    TrackingEvent::PrmSRA evt;
    evt.position = std::string(position);
    evt.Push();
}

}  // namespace

// --- what the screen shows

void ScreenInGame::SetLevel(int level) {
    if (txtLevel)
        txtLevel->text = std::string(LEVEL_CAPTION) + std::to_string(level);
    else
        engine::Log::Error("ScreenInGame: no level caption text is set; level " + std::to_string(level) + " not shown");
}

void ScreenInGame::UpdateBgTutorial(int level) { SetShown(bgTutorial.get(), level == 1); }

void ScreenInGame::UpdateHelpersLevelLock(int level) {
    const Zorvo::Game* game = Game();
    ApplyLock({btnUndo.get(), btnUndoDisabled.get(), groupUndoTxtLock.get(), iconUndoLock.get(), iconUndoRA.get()},
              level >= game->levelUnlockUndo);
    ApplyLock({btnShuffle.get(), btnShuffleDisabled.get(), groupShuffleTxtLock.get(), iconShuffleLock.get(),
               iconShuffleRA.get()},
              level >= game->levelUnlockShuffle);
}

void ScreenInGame::UpdateUndoUsable(int moveCount) {
    if (PlayerData()->level < Game()->levelUnlockUndo) return;
    // A negative count is no history at all.
    const bool usable = moveCount > 0;
    if (btnUndo) btnUndo->interactable = usable;
    SetShown(btnUndoDisabled.get(), !usable);
    // A bright ad badge on a booster that cannot be pressed reads as an offer it cannot keep.
    SetShown(iconUndoRA.get(), usable);
}

void ScreenInGame::OnLockedBoosterClick(int unlockLevel) {
    if (PlayerData()->level >= unlockLevel) return;  // greyed out for want of a step, not locked
    ToastGroup* toasts = Pool::Get<ToastGroup>();
    ToastNotify* notify = toasts ? toasts->Notify() : nullptr;
    if (!notify) {
        engine::Log::Warning("ScreenInGame: no notice toast; the booster unlocks at level " +
                             std::to_string(unlockLevel));
        return;
    }
    notify->SetContent(std::string(UNLOCKS_AT_LEVEL) + std::to_string(unlockLevel)).Show();
}

bool ScreenInGame::ShowTestButtons() { return engine::Held<TestButtonsFlag>().s_ShowTestButtons; }

void ScreenInGame::SetShowTestButtons(bool show) {
    engine::Held<TestButtonsFlag>().s_ShowTestButtons = show;
    if (ScreenInGame* screen = Pool::Get<ScreenInGame>()) screen->UpdateTestButtons();
}

void ScreenInGame::UpdateTestButtons() {
    for (Button* b : {btnCreateLevel.get(), btnLevelWin.get(), btnLevelLose.get()})
        if (b) b->gameObject()->SetActive(ShowTestButtons());
}

// --- buttons

void ScreenInGame::Start() {
    UpdateTestButtons();
    if (m_IsWired) return;
    m_IsWired = true;
    engine::Ref<ScreenInGame> self(this);
    auto call = [self](void (ScreenInGame::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    GameScreenActions::BindOncePerShowing(*this, btnRestart.get(), call(&ScreenInGame::OnRestartClick));
    SetEvent(btnUndo.get(), call(&ScreenInGame::OnUndoClick));
    SetEvent(btnShuffle.get(), call(&ScreenInGame::OnShuffleClick));
    SetEvent(btnUndoLocked.get(), [this] { OnLockedBoosterClick(Game()->levelUnlockUndo); });
    SetEvent(btnShuffleLocked.get(), [this] { OnLockedBoosterClick(Game()->levelUnlockShuffle); });
    SetEvent(btnCreateLevel.get(), call(&ScreenInGame::OnCreateLevelClick));
    SetEvent(btnLevelWin.get(), [] { EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN); });
    SetEvent(btnLevelLose.get(), [] { EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE); });
}

void ScreenInGame::OnRestartClick() {
    if (GameScreenActions::IsPlayClickLocked()) return;
    GameScreenActions::PushClickBtn("restart");
    GameScreenActions::RaiseEndLevelAds(this, "restart");
    TrackingEvent::ClickBtnReplay().Push();
}

void ScreenInGame::OnUndoClick() {
    if (GameScreenActions::IsPlayClickLocked()) return;
    GameScreenActions::PushClickBtn("undo");
    IServicesHub* hub = IServicesHub::Current();
    if (!hub) {
        engine::Log::Error("ScreenInGame: no services hub is running; Undo needs a rewarded ad");
        return;
    }
    // The ad may close frames later; the action finds the level play then.
    hub->ShowRewardAds(
        [] {
            PushRewardSeen("undo");
            if (GamePlayGroup* play = MainAccess::GamePlay())
                play->Undo();
            else
                engine::Log::Error("ScreenInGame: Undo earned, but no level play is registered");
            PushUseItem("undo");
        },
        nullptr, true);
}

void ScreenInGame::OnShuffleClick() {
    if (GameScreenActions::IsPlayClickLocked()) return;
    GameScreenActions::PushClickBtn("shuffle");
    IServicesHub* hub = IServicesHub::Current();
    if (!hub) {
        engine::Log::Error("ScreenInGame: no services hub is running; Shuffle needs a rewarded ad");
        return;
    }
    hub->ShowRewardAds(
        [] {
            PushRewardSeen("shuffle");
            if (GamePlayGroup* play = MainAccess::GamePlay())
                play->Shuffle();
            else
                engine::Log::Error("ScreenInGame: Shuffle earned, but no level play is registered");
        },
        nullptr, true);
    // Counted at the request, whether or not the ad is then watched.
    PushUseItem("shuffle");
}

void ScreenInGame::OnCreateLevelClick() {
    GamePlayGroup* play = GamePlay();
    engine::Ref<LevelGenerator> generator = play ? play->levelGenerator : engine::Ref<LevelGenerator>();
    if (LevelGenerator* gen = generator.get()) {
        const Zorvo::Game* game = Game();
        gen->numberMaxLayersPerRoll = game->maxLayerPerRoll;
        gen->numberOfColors = game->numberColor;
        gen->numberOfEachColors = game->numberPerColor;
    }
    const int level = PlayerData()->level;
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    LevelGenerator* gen = generator.get();
    if (!gen) {
        engine::Log::Error("ScreenInGame: no level generator is set; the test level " + std::to_string(level) +
                           " is not built");
        return;
    }
    // The level number is also the seed.
    if (gen->Init(level, level)) gen->CreateLevel();
}

// --- layout

ScreenInGame& ScreenInGame::Build(GameObject& parent) {
    GameObject& root = B::ScreenRoot(parent, "ScreenInGame");

    // Behind the HUD and let through: the board under it stays tappable.
    GameObject& tutorial = B::Rect(root, "BgTutorial", {0.5f, 1}, {0, -190}, {440, 96});
    B::AddImage(tutorial, P::TUTORIAL, B::SPRITE_ROUNDED);
    B::AddText(B::Stretch(tutorial, "TxtTutorial"), "Tap a roll to unwind its paper", 24, P::TEXT_DARK);
    tutorial.SetActive(false);

    // Light on the board's dark backdrop.
    GameObject& caption = B::Rect(root, "TxtLevel", {0.5f, 1}, {0, -64}, {300, 64});
    engine::ui::Text& txt = B::AddText(caption, std::string(LEVEL_CAPTION) + "1", 40, P::TEXT_LIGHT);

    Button& restart =
        B::LabelledButton(root, "BtnRestart", {1, 1}, {-60, -64}, {84, 84}, P::RESTART, "", 0, B::SPRITE_RESTART);

    // The banner's strip along the bottom, as tall as the ads controller sizes it for the banner the
    // network shows there; the boosters stand on it, so the banner never covers them.
    GameObject& bannerSlot = root.AddChild("BannerSlot");
    auto& slotRect = bannerSlot.AddComponent<engine::ui::RectTransform>();
    slotRect.SetAnchors({0, 0}, {1, 0});
    slotRect.SetPivot({0.5f, 0});
    slotRect.SetSizeDelta({0, BannerAdsUI::MIN_SIZE});
    slotRect.SetAnchoredPosition({0, 0});
    bannerSlot.AddComponent<BannerAdsUI>();
    const Booster undo = BuildBooster(bannerSlot, "Undo", {-70, BOOSTER_ABOVE_BANNER}, "UNDO", B::SPRITE_UNDO);
    const Booster shuffle =
        BuildBooster(bannerSlot, "Shuffle", {70, BOOSTER_ABOVE_BANNER}, "SHUFFLE", B::SPRITE_SHUFFLE);

    GameObject& tests = B::Rect(root, "TestButtons", {0, 0.5f}, {86, 0}, {140, 220});
    auto testButton = [&tests](std::string name, float y, std::string label) -> Button& {
        return B::LabelledButton(tests, std::move(name), {0.5f, 0.5f}, {0, y}, {140, 56}, P::TEST_BUTTON,
                                 std::move(label), 20);
    };
    Button& win = testButton("BtnLevelWin", 75, "WIN");
    Button& lose = testButton("BtnLevelLose", 0, "LOSE");
    Button& create = testButton("BtnCreateLevel", -75, "NEW LEVEL");
    // Last, so its card covers the rest of the screen.
    SettingsPopup::Build(root);

    ScreenInGame& screen = root.AddComponent<ScreenInGame>();
    // Shown anew at every level, which brings the restart button back.
    screen.isHideAllOtherScreen = true;
    screen.txtLevel = &txt;
    screen.btnRestart = &restart;
    screen.btnUndo = undo.button;
    screen.btnUndoDisabled = undo.disabled;
    screen.btnUndoLocked = undo.locked;
    screen.groupUndoTxtLock = undo.txtLock;
    screen.iconUndoLock = undo.iconLock;
    screen.iconUndoRA = undo.iconRA;
    screen.btnShuffle = shuffle.button;
    screen.btnShuffleDisabled = shuffle.disabled;
    screen.btnShuffleLocked = shuffle.locked;
    screen.groupShuffleTxtLock = shuffle.txtLock;
    screen.iconShuffleLock = shuffle.iconLock;
    screen.iconShuffleRA = shuffle.iconRA;
    screen.bgTutorial = &tutorial;
    screen.btnLevelWin = &win;
    screen.btnLevelLose = &lose;
    screen.btnCreateLevel = &create;
    screen.UpdateTestButtons();
    return screen;
}

}  // namespace Zorvo
