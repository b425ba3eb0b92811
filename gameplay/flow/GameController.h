#pragma once
// Turns the level events of the bus into game progress: starts the first level once the system has
// started and every next one on "GamePlay.NEW_GAME", records each level's start and end time,
// advances the player's level on a win, and has the level's tracking events pushed (through
// ILevelTracking, which the services hub fills).
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo {

class GameController : public _BaseBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart {
public:
    ENGINE_CLONEABLE(GameController)
    // A copy starts fresh: the lists come from the config at start.
    static constexpr auto CloneFields() { return std::tuple{}; }
    GameController() = default;

    // Interstitial counts that push "inter_<n>".
    std::vector<int32_t> ListEventInterAdjust;

    void LocateController() override;
    bool IsActive() const override;
    // Multi-touch off: one finger plays the board.
    void BehaviourAwake() override;
    // Takes the milestone lists, then raises "GamePlay.NEW_GAME": the first level starts.
    void BehaviourStart() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    const std::vector<int32_t>& listLevelAdjust() const { return m_ListLevelAdjust; }
    const std::vector<int32_t>& listLevelFirstTimeAdjust() const { return m_ListLevelFirstTimeAdjust; }

private:
    void OnNewGame();
    // `isWin` is the result the event announced; the front screen has been set to match.
    void OnGameOver(bool isWin);
    void PushPlayLevelEvent();
    void OnPushShowInter(const EventParam& param);

    std::vector<int32_t> m_ListLevelAdjust;
    std::vector<int32_t> m_ListLevelFirstTimeAdjust;
};

}  // namespace Zorvo
