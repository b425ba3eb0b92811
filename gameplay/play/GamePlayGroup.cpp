#include "gameplay/play/GamePlayGroup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/base/Pool.h"
#include "core/base/TemplateHelper.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/level/LevelGenerator.h"
#include "gameplay/play/FlyEffect.h"
#include "gameplay/play/InputBufferSetting.h"
#include "gameplay/roll/RollAssets.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

namespace {

std::string Text(int value) { return std::to_string(value); }

}  // namespace

void GamePlayGroup::LocateGroup() { Pool::Set<GamePlayGroup>(this); }

void GamePlayGroup::Start() {
    if (Tray* t = tray.get())
        t->Init(*this);
    else
        engine::Log::Error("GamePlayGroup: no tray is set");
}

void GamePlayGroup::OnDestroy() {
    if (engine::Runtime::TryCurrent()) tween::Tweens::Current().KillByTarget(this);
}

// --- the screen in front

ScreenUI* GamePlayGroup::GameState() const {
    switch (m_GameScreen) {
        case PlayScreen::InGame:
        case PlayScreen::LevelWin:
        case PlayScreen::LevelLose: return IPlayScreens::Current().Screen(m_GameScreen);
        case PlayScreen::Other: return m_OtherScreenLife.expired() ? nullptr : m_OtherScreen;
        case PlayScreen::None: break;
    }
    return nullptr;
}

void GamePlayGroup::SetGameState(PlayScreen which) {
    m_GameScreen = which;
    m_OtherScreen = nullptr;
    m_OtherScreenLife.reset();
}

void GamePlayGroup::SetFrontScreen(ScreenUI* screen, const engine::Object* life) {
    m_OtherScreen = nullptr;
    m_OtherScreenLife.reset();
    if (!screen) {
        m_GameScreen = PlayScreen::None;
        return;
    }
    IPlayScreens& screens = IPlayScreens::Current();
    for (PlayScreen which : {PlayScreen::InGame, PlayScreen::LevelWin, PlayScreen::LevelLose}) {
        if (screens.Screen(which) == screen) {
            m_GameScreen = which;
            return;
        }
    }
    m_GameScreen = PlayScreen::Other;
    m_OtherScreen = screen;
    if (life) m_OtherScreenLife = life->lifeToken();
}

// --- building

void GamePlayGroup::SetNewLevel(int level) { StartCreateLevel(level); }

void GamePlayGroup::StartCreateLevel(int level) {
    if (m_BuildRoutine) StopCoroutine(m_BuildRoutine);
    m_BuildRoutine = StartCoroutine(CreateLevelRoutine(level));
    if (m_BuildRoutine == 0)
        engine::Log::Error("GamePlayGroup: level " + Text(level) + " not built, the level play is inactive");
}

void GamePlayGroup::StopLevelTimeline() {
    m_TapTimeline.Stop();
    m_IsTapLock = false;
    m_BufferedRoll = {};
    if (engine::Runtime::TryCurrent()) tween::Tweens::Current().KillByTarget(this);
    if (m_UndoRoutine) StopCoroutine(m_UndoRoutine);
    m_UndoRoutine = 0;
}

engine::Routine GamePlayGroup::CreateLevelRoutine(int level) {
    // A tap, win or undo of the old board must not reach into the new one.
    StopLevelTimeline();
    m_IsBuilding = true;
    // A tap on the board that is going would fill a tray about to be reset and run its timeline
    // into the new level.
    m_IsLockClick = true;
    LevelGenerator* gen = levelGenerator.get();
    if (gen)
        gen->Clear();
    else
        engine::Log::Error("GamePlayGroup: no level generator is set; level " + Text(level) + " cannot be built");
    listToiletRolls.clear();
    co_await engine::NextFrame{};

    StopLevelTimeline();
    gen = levelGenerator.get();
    // A board wound since the clear (the in-game screen's create-level test button winds one with
    // the older generator) is the one to play: building over it would throw it away.
    const bool woundMeanwhile = gen && gen->isBuilt();
    const bool built = woundMeanwhile || (gen && gen->Init(level, level) && gen->CreateLevelV2());
    if (gen && !built) engine::Log::Error("GamePlayGroup: level " + Text(level) + " could not be built");
    if (Tray* t = tray.get())
        t->Init(*this);
    else
        engine::Log::Error("GamePlayGroup: no tray is set");
    if (gen) listToiletRolls = gen->listToiletRolls;
    ClearSteps();
    m_IsLevelOver = false;
    m_IsBuilding = false;
    m_IsLockClick = false;
    moveCount = 0;
    m_BoardLayerCount = 0;
    for (const auto& ref : listToiletRolls)
        if (const ToiletRoll* roll = ref.get()) m_BoardLayerCount += static_cast<int>(roll->listColorIDs.size());
    m_LevelStartTime = engine::Time::Get().unscaledTime;
    m_LevelEndTime = -1;
    m_BuildRoutine = 0;
}

// --- a tap

bool GamePlayGroup::TapRoll(ToiletRoll& roll) {
    // A hidden roll takes no taps, whoever forwards them.
    if (!roll.gameObject() || !roll.gameObject()->activeInHierarchy()) return false;
    if (m_IsLockClick) {
        KeepTapForLater(roll);
        return false;
    }
    const int colorID = AcceptTap(roll);
    if (colorID < 0) return false;
    m_TapTimeline.Start(*this, TapRoutine(engine::Ref<ToiletRoll>(&roll), colorID));
    return true;
}

void GamePlayGroup::KeepTapForLater(ToiletRoll& roll) {
    // Only a tap's own timeline hands the board on to a kept tap; a shuffle, an undo's slide, a
    // build and a finished level drop taps as they come.
    if (!m_IsTapLock || m_IsLevelOver || m_IsBuilding || !InputBufferSetting::IsOn()) return;
    m_BufferedRoll = engine::Ref<ToiletRoll>(&roll);
}

int GamePlayGroup::AcceptTap(ToiletRoll& roll) {
    // Display rolls in the tray never receive layers, so they always end here.
    const int colorID = roll.OutermostColor();
    if (colorID < 0) return -1;
    Tray* t = tray.get();
    if (!t) {
        engine::Log::Error("GamePlayGroup: no tray is set; colour " + Text(colorID) + " has no slot to go to");
    } else if (!t->CanPlace(colorID)) {
        // The level should have ended before this tap; ending it now beats a board that ignores
        // every tap.
        engine::Log::Error("GamePlayGroup: the tray has no room for colour " + Text(colorID) + "; the tap is refused");
        if (!m_IsLevelOver && !m_IsBuilding) CheckGameOver();
        return -1;
    }
    m_IsLockClick = true;
    m_IsTapLock = true;
    roll.TakeOutermostLayer();
    return colorID;
}

ToiletRoll* GamePlayGroup::TakeBufferedRoll() {
    ToiletRoll* roll = std::exchange(m_BufferedRoll, {}).get();
    if (!roll || m_IsLockClick || !roll->gameObject() || !roll->gameObject()->activeInHierarchy()) return nullptr;
    return roll;
}

engine::Routine GamePlayGroup::TapRoutine(engine::Ref<ToiletRoll> roll, int colorID) {
    // A kept tap runs as the next turn of this loop, in the tween step that ended the last tap's
    // timeline: a timeline cannot start another from inside itself.
    for (;;) {
        moveCount += 1;
        Tray* t = tray.get();
        const Tray::Placement placed = t ? t->Place(colorID) : Tray::Placement{};
        if (ToiletRoll* from = roll.get(); from && placed.slot >= 0)
            SpawnFlyEffect(from->transform(), SlotTarget(placed.slot), TrailMaterial(colorID));
        AddMoveStep(colorID, roll.get(), placed.slot);

        // The roll's sheets have re-formed and the slot's roll has grown in.
        const float landing = std::max(RollAnimation().durationRotateRoll, RollAnimation().durationScaleZeroToOne);
        co_await m_TapTimeline.Wait(landing);

        // The tray settles: the right shift of the placement, then a triple's shrink and the slide
        // behind it.
        float settle = placed.seconds;
        if (Tray* landed = tray.get()) settle += landed->ClearTriple();
        co_await m_TapTimeline.Wait(settle);

        m_IsTapLock = false;
        // Finished by force meanwhile: the level's result is out already.
        if (m_IsLevelOver) co_return;
        if (CheckGameOver()) co_return;
        ReleaseLock();
        ToiletRoll* next = TakeBufferedRoll();
        if (!next) co_return;
        colorID = AcceptTap(*next);
        if (colorID < 0) co_return;
        roll = engine::Ref<ToiletRoll>(next);
    }
}

engine::MaterialPtr GamePlayGroup::TrailMaterial(int colorID) const {
    GameConfig* config = Config();
    // Both arms lvalues: a temporary in one would copy the whole list on every tap.
    static const std::vector<engine::MaterialPtr> s_noMaterials;
    const auto& materials = config ? config->colorConfig.listParticleMaterials : s_noMaterials;
    if (colorID >= 0 && colorID < static_cast<int>(materials.size())) return materials[static_cast<size_t>(colorID)];
    engine::Log::Error("GamePlayGroup: colour " + Text(colorID) + " has no trail material");
    return {};
}

const engine::Transform* GamePlayGroup::SlotTarget(int slotIndex) const {
    const Tray* t = tray.get();
    TraySlot* s = t ? t->slot(slotIndex) : nullptr;
    if (!s) return nullptr;
    if (ToiletRoll* display = s->toiletRoll.get()) return display->transform();
    return s->transform();
}

FlyEffect* GamePlayGroup::SpawnFlyEffect(const engine::Transform* startTransform, const engine::Transform* endTransform,
                                         engine::MaterialPtr material) {
    GameConfig* config = Config();
    const engine::GameObject* prefab = config ? config->templateFlyEffect.get() : nullptr;
    if (!prefab) {
        if (!m_IsWarnedNoFlyTemplate) engine::Log::Warning("GamePlayGroup: no fly-effect template; taps fly no trail");
        m_IsWarnedNoFlyTemplate = true;
        return nullptr;
    }
    if (!startTransform || !endTransform) {
        engine::Log::Error("GamePlayGroup: a fly effect needs both ends");
        return nullptr;
    }
    if (m_PreparedFlyTemplate.get() != prefab) {
        // Landed trails go back to a pool instead of being destroyed and made again every tap.
        TemplateHelper::SetUpTemplate(prefab);
        m_PreparedFlyTemplate = const_cast<engine::GameObject*>(prefab);
    }
    engine::GameObject* copy = TemplateHelper::Clone(prefab);
    FlyEffect* fx = copy ? copy->GetComponent<FlyEffect>() : nullptr;
    if (!fx) {
        engine::Log::Error("GamePlayGroup: the fly-effect template has no FlyEffect");
        if (copy) TemplateHelper::Destroy(copy);
        return nullptr;
    }
    copy->transform().SetPosition(startTransform->position());
    fx->Init(endTransform->position(), std::move(material));
    return fx;
}

// --- the end of a level

bool GamePlayGroup::CheckGameOver() {
    if (Tray* t = tray.get(); t && t->CheckGameOver()) {
        EndLevel(false);
        return true;
    }
    // No board (none built, or its build failed) is not a won board.
    if (listToiletRolls.empty()) return false;
    for (const auto& ref : listToiletRolls)
        if (const ToiletRoll* roll = ref.get(); roll && !roll->listColorIDs.empty()) return false;
    EndLevel(true);
    return true;
}

float GamePlayGroup::levelSeconds() const {
    const double end = m_LevelEndTime >= 0 ? m_LevelEndTime : engine::Time::Get().unscaledTime;
    return static_cast<float>(std::max(0.0, end - m_LevelStartTime));
}

void GamePlayGroup::MarkLevelOver() {
    if (!m_IsLevelOver) m_LevelEndTime = engine::Time::Get().unscaledTime;
    m_IsLockClick = true;
    m_BufferedRoll = {};
    m_IsLevelOver = true;
}

void GamePlayGroup::ReleaseLock() {
    if (!m_IsLevelOver && !m_IsBuilding) m_IsLockClick = false;
}

void GamePlayGroup::EndLevel(bool isWin) {
    MarkLevelOver();
    if (!isWin) {
        EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE);
        return;
    }
    tween::Tweens::Current()
        .DelayedCall(
            DELAY_LEVEL_WIN, [] { EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN); }, true)
        .SetTarget(this);
}

void GamePlayGroup::SetFinishPlay() {
    if (m_IsLevelOver) {
        // A second result for one level would count it twice.
        engine::Log::Warning("GamePlayGroup: the level is already over; not finished again");
        return;
    }
    if (m_UndoRoutine) StopCoroutine(m_UndoRoutine);
    m_UndoRoutine = 0;
    MarkLevelOver();
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
}

// --- helps

bool GamePlayGroup::Shuffle() {
    if (m_IsLockClick) {
        engine::Log::Warning("GamePlayGroup: shuffle refused, board input is locked");
        return false;
    }
    LevelGenerator* gen = levelGenerator.get();
    if (!gen) {
        engine::Log::Error("GamePlayGroup: no level generator is set; nothing to shuffle");
        return false;
    }
    AddShuffleStep();
    std::vector<int32_t> colors = GetCurrentListColorIDs();
    if (!gen->Shuffle(colors)) return false;
    LockForSpin();
    return true;
}

void GamePlayGroup::LockForSpin() {
    // Taps wait for the sheets' spin; unscaled, so a paused game still gets its input back.
    m_IsLockClick = true;
    tween::Tweens::Current()
        .DelayedCall(
            RollAnimation().durationRotateAroundX, [this] { ReleaseLock(); }, true)
        .SetTarget(this);
}

bool GamePlayGroup::Undo() {
    if (listSteps.empty()) return false;
    if (m_IsLockClick) {
        engine::Log::Warning("GamePlayGroup: undo refused, board input is locked");
        return false;
    }
    const Step step = std::move(listSteps.back());
    listSteps.pop_back();
    if (step.isShuffle)
        UndoShuffleStep(step.shuffleStep);
    else
        UndoMoveStep(step.moveStep);
    IPlayScreens::Current().UpdateUndoUsable(static_cast<int>(listSteps.size()));
    return true;
}

void GamePlayGroup::UndoMoveStep(const MoveStep& step) {
    if (ToiletRoll* roll = step.roll.get()) {
        // The paper flies back from its slot, read before the tray lets the slot go.
        if (const engine::Transform* from = SlotTarget(step.slotIndex))
            SpawnFlyEffect(from, roll->transform(), TrailMaterial(step.colorID));
        roll->Undo(step.colorID);
    } else
        engine::Log::Error("GamePlayGroup: undo of colour " + Text(step.colorID) + ", whose roll is gone");
    Tray* t = tray.get();
    if (step.slotIndex < 0 || !t) return;
    t->OnUndo(step.colorID, step.slotIndex);
    if (!t->HasPendingChanges()) return;
    // The slots behind still slide left: a tap now would place a colour by slots whose content is
    // on its way, so input waits for the slide.
    m_IsLockClick = true;
    if (m_UndoRoutine) StopCoroutine(m_UndoRoutine);
    m_UndoRoutine = StartCoroutine(UnlockWhenTraySettles());
    if (m_UndoRoutine == 0) {
        engine::Log::Warning("GamePlayGroup: the level play is inactive; input unlocked without waiting for the tray");
        ReleaseLock();
    }
}

engine::Routine GamePlayGroup::UnlockWhenTraySettles() {
    engine::Ref<Tray> watched = tray;
    // By reference: `watched` lives in this routine's frame for the whole wait.
    co_await engine::WaitUntil{[&watched] {
        const Tray* t = watched.get();
        return !t || !t->HasPendingChanges();
    }};
    m_UndoRoutine = 0;
    ReleaseLock();
}

void GamePlayGroup::UndoShuffleStep(const ShuffleStep& step) {
    if (step.mapColorIDs.size() != listToiletRolls.size())
        engine::Log::Error("GamePlayGroup: a shuffle step holds " + Text(static_cast<int>(step.mapColorIDs.size())) +
                           " rolls, the board has " + Text(static_cast<int>(listToiletRolls.size())));
    const size_t count = std::min(step.mapColorIDs.size(), listToiletRolls.size());
    for (size_t i = 0; i < count; ++i) {
        ToiletRoll* roll = listToiletRolls[i].get();
        if (!roll) continue;
        const auto& colors = step.mapColorIDs[i];
        // The rolls spin back as they spun, so the player sees the shuffle taken back.
        roll->OnShuffle(std::vector<int>(colors.begin(), colors.end()), true);
    }
    if (count > 0) LockForSpin();
}

// --- history

void GamePlayGroup::ClearSteps() {
    listSteps.clear();
    IPlayScreens::Current().UpdateUndoUsable(0);
}

void GamePlayGroup::AddMoveStep(int colorID, ToiletRoll* roll, int traySlotIndex) {
    Step step;
    step.moveStep = MoveStep{colorID, engine::Ref<ToiletRoll>(roll), traySlotIndex};
    listSteps.push_back(std::move(step));
    IPlayScreens::Current().UpdateUndoUsable(static_cast<int>(listSteps.size()));
}

void GamePlayGroup::AddShuffleStep() {
    Step step;
    step.isShuffle = true;
    step.shuffleStep.mapColorIDs = GetCurrentMapColorIDs();
    listSteps.push_back(std::move(step));
    IPlayScreens::Current().UpdateUndoUsable(static_cast<int>(listSteps.size()));
}

std::vector<std::vector<int32_t>> GamePlayGroup::GetCurrentMapColorIDs() const {
    std::vector<std::vector<int32_t>> map;
    map.reserve(listToiletRolls.size());
    for (const auto& ref : listToiletRolls) {
        const ToiletRoll* roll = ref.get();
        map.push_back(roll ? roll->listColorIDs : std::vector<int32_t>{});
    }
    return map;
}

std::vector<int32_t> GamePlayGroup::GetCurrentListColorIDs() const {
    std::vector<int32_t> all;
    for (const auto& ref : listToiletRolls)
        if (const ToiletRoll* roll = ref.get())
            all.insert(all.end(), roll->listColorIDs.begin(), roll->listColorIDs.end());
    return all;
}

}  // namespace Zorvo
