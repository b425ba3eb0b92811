#pragma once
// The play of one level: builds the board, carries every accepted tap from a roll into the tray,
// times the tray's follow-up (triple check, then the end-of-level check), decides win and loss,
// keeps the undo history of moves and shuffles, and owns the board input lock.
//
// The lock is the one guard that keeps taps out while the tray is changing, and only the level play
// sets it: a tap holds it until its whole timeline has run, a shuffle for its spin, an undo for the
// tray's slide; after a win or a loss it stays locked until the next level is built.
//
// A tap that meets a tap's lock is kept when the input buffer is on (InputBufferSetting): the latest
// one only, a tap on another roll replacing it, and it runs the moment that lock lifts with the level
// still in play, on the same timeline as any tap. Taps during a shuffle's spin, an undo's slide, a
// build or after the level ended are dropped, as are all taps while the lock holds with the buffer off.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "gameplay/play/IPlayScreens.h"
#include "gameplay/play/PlaySteps.h"
#include "gameplay/play/TweenTimeline.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Zorvo {

class FlyEffect;
class LevelGenerator;
class ScreenUI;
class ToiletRoll;
class Tray;

class GamePlayGroup : public _BaseBehaviour, public IGroup {
public:
    ENGINE_CLONEABLE(GamePlayGroup)
    GamePlayGroup() = default;

    // Seconds between the end-of-level check that found the board empty and "GamePlay.LEVEL_WIN".
    static constexpr float DELAY_LEVEL_WIN = 0.3f;

    // --- set in the scene
    engine::Ref<engine::Camera> mainCamera;       // not read by the game
    engine::Ref<engine::Camera> uiCamera;         // not read by the game
    engine::Ref<engine::Camera> flyEffectCamera;  // not read by the game
    engine::Ref<LevelGenerator> levelGenerator;
    engine::Ref<Tray> tray;

    // --- the level
    std::vector<Step> listSteps;                           // undo history, oldest first
    std::vector<engine::Ref<ToiletRoll>> listToiletRolls;  // the board's rolls in board order
    int32_t moveCount = 0;                                 // taps accepted in this level

    void LocateGroup() override;

    bool IsLockClick() const { return m_IsLockClick; }
    // The tap kept for the end of the running tap's lock; null when there is none.
    const ToiletRoll* bufferedRoll() const { return m_BufferedRoll.get(); }
    // The level play's own timelines lock and unlock; this is for tools and tests that stage a board.
    void SetIsLockClick(bool locked) { m_IsLockClick = locked; }

    // The screen in front. The screen manager reports every screen that takes the focus; the game
    // flow names the one it puts in front.
    ScreenUI* GameState() const;
    PlayScreen gameScreen() const { return m_GameScreen; }
    template <class S>
    void SetGameState(S* screen) {
        // Converted where the screen's type is known; here ScreenUI is only declared.
        SetFrontScreen(screen, screen);
    }
    void SetGameState(PlayScreen which);
    // The win screen is in front.
    bool IsWin() const { return m_GameScreen == PlayScreen::LevelWin; }

    // Builds `level` (also its seed) over two frames: the old board goes now, the new one comes on
    // the next frame; input is locked in between. A board wound in that frame by someone else (the
    // in-game screen's create-level test button) is played as it is. A build still under way is
    // dropped. No caller in the game.
    void SetNewLevel(int level);
    // Starts CreateLevelRoutine on this component; what the game flow calls.
    void StartCreateLevel(int level);
    engine::Routine CreateLevelRoutine(int level);
    // Between the old board's clear and the new board's build.
    bool isBuilding() const { return m_IsBuilding; }
    // Won or lost (or finished by force); cleared by the next build.
    bool isLevelOver() const { return m_IsLevelOver; }
    // Layers on the board when it was built: the fewest taps that can clear it.
    int boardLayerCount() const { return m_BoardLayerCount; }
    // Unscaled seconds from the end of the build to the end of the level (or to now while in play).
    float levelSeconds() const;

    // Finishes the level as won at once. Nothing when it is already over.
    void SetFinishPlay();
    // A tap on a board roll. Ignored while input is locked (but kept for later during a tap's lock,
    // see above), on a hidden or empty roll, and (logged) when the tray has no room; otherwise input
    // locks, the roll gives up its outermost colour and TapRoutine carries it into the tray. True
    // when the tap was taken now.
    bool TapRoll(ToiletRoll& roll);
    // The end-of-level check; true when it ended the level.
    bool CheckGameOver();
    // Records a shuffle step, then redistributes the colours; input stays locked for the sheets'
    // spin. Refused (false, logged) while input is locked: a spin's delayed unlock must not cut a
    // tap's timeline short.
    bool Shuffle();
    // Takes back the latest step. Nothing with an empty history; refused (false, logged) while input
    // is locked. A move's undo holds the lock until the tray's slide has ended, a shuffle's undo for
    // the spin back.
    bool Undo();
    void ClearSteps();
    void AddMoveStep(int colorID, ToiletRoll* roll, int traySlotIndex);
    void AddShuffleStep();
    // A trail copy from the fly-effect template, flying from `startTransform` to `endTransform`; null
    // (logged) without a template.
    FlyEffect* SpawnFlyEffect(const engine::Transform* startTransform, const engine::Transform* endTransform,
                              engine::MaterialPtr material);

    void Start() override;
    void OnDestroy() override;

    // A copy keeps the scene references; its level state, lock and tap timeline start fresh.
    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"mainCamera", &GamePlayGroup::mainCamera},
                          engine::Field{"uiCamera", &GamePlayGroup::uiCamera},
                          engine::Field{"flyEffectCamera", &GamePlayGroup::flyEffectCamera},
                          engine::Field{"levelGenerator", &GamePlayGroup::levelGenerator},
                          engine::Field{"tray", &GamePlayGroup::tray}};
    }

private:
    void SetFrontScreen(ScreenUI* screen, const engine::Object* life);
    void UndoMoveStep(const MoveStep& step);
    // The rolls spin back to the colours before the shuffle; input waits for the spin.
    void UndoShuffleStep(const ShuffleStep& step);
    // Input locked for the length of the sheets' spin.
    void LockForSpin();
    std::vector<std::vector<int32_t>> GetCurrentMapColorIDs() const;
    std::vector<int32_t> GetCurrentListColorIDs() const;
    // Keeps a tap that met the lock for when a tap's lock lifts, if the buffer may take it.
    void KeepTapForLater(ToiletRoll& roll);
    // Takes the roll's outermost colour and locks input; -1 when the tap is refused.
    int AcceptTap(ToiletRoll& roll);
    // The kept tap's roll, if it can still be tapped; clears the buffer either way.
    ToiletRoll* TakeBufferedRoll();
    // One tap's timeline (and then those of kept taps), from the placement to the end-of-level check; it holds input
    // locked throughout and unlocks it when the level goes on.
    engine::Routine TapRoutine(engine::Ref<ToiletRoll> roll, int colorID);
    // Ends the level as lost or won.
    void EndLevel(bool isWin);
    // Won or lost: input stays locked until the next level is built.
    void MarkLevelOver();
    // A timeline that held input hands it back, unless the level ended or a build began meanwhile.
    void ReleaseLock();
    engine::Routine UnlockWhenTraySettles();
    // Drops every delayed step of this level: a tap's timeline, a pending win, the unlocks of a
    // shuffle and an undo.
    void StopLevelTimeline();
    const engine::Transform* SlotTarget(int slotIndex) const;
    // The trail colour of a paper colour; null (logged) when the colour table has none.
    engine::MaterialPtr TrailMaterial(int colorID) const;

    bool m_IsLockClick = false;
    bool m_IsTapLock = false;  // the lock is held by a tap's timeline
    engine::Ref<ToiletRoll> m_BufferedRoll;
    bool m_IsBuilding = false;
    bool m_IsLevelOver = false;
    bool m_IsWarnedNoFlyTemplate = false;
    engine::Ref<engine::GameObject> m_PreparedFlyTemplate;
    int m_BuildRoutine = 0;
    int m_BoardLayerCount = 0;
    double m_LevelStartTime = 0;
    double m_LevelEndTime = -1;
    int m_UndoRoutine = 0;
    TweenTimeline m_TapTimeline;
    PlayScreen m_GameScreen = PlayScreen::None;
    // A front screen that is none of the game flow's own.
    ScreenUI* m_OtherScreen = nullptr;
    std::weak_ptr<const void> m_OtherScreenLife;
};

}  // namespace Zorvo
