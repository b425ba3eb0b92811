#pragma once
// Chooses the A/B test this run plays and applies it, at its start stage: the test forced in the
// developer menu (the protected "ForceSetAB"), else the newest test the player was assigned to, else
// the newest active test (assigned on the spot). Applying rebuilds the Game record, runs the result
// actions of the tests before the player's and the update action of the player's own, settles the
// dated overrides, notes the player's test version and raises "GamePlay.APPLY_AB_TEST".
//
// Usage:   a controller under the static container, after the services hub (which assigns at its
//          awake stage) and before the game controller (whose start builds level 1 from the Game
//          record this one makes).
// Policy:  the settings a test sets live for the run only: every start applies again.
// Failure: no test to apply is an error line; the Game record is rebuilt all the same.
// Thread:  main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "services/abtest/ABTestDate.h"

namespace Zorvo {

struct ABTestConfig;

// A dropdown of the developer menu: what it shows and what picking an entry does.
struct ABTestDropdown {
    std::string title;
    std::vector<std::string> options;
    int32_t selection = -1;
    std::function<void(int32_t index)> onPick;
};

class ABTestController : public _BaseBehaviour,
                         public IController,
                         public IEventListener,
                         public IEventAwake,
                         public IEventStart {
public:
    ENGINE_CLONEABLE(ABTestController)
    static constexpr auto CloneFields() { return std::tuple{}; }

    static constexpr std::string_view SEMI_OVERRIDE_KEY = "Override.";
    static constexpr std::string_view FORCE_SET_AB_KEY = "ForceSetAB";
    static constexpr std::string_view NO_FORCE_SET = "No Force Set";
    static constexpr std::string_view OVERRIDE_EVENT_PREFIX = "Override_AB_";
    static constexpr std::string_view TEST_PICKER_TITLE = "AB Test Config";
    static constexpr std::string_view VERSION_PICKER_TITLE = "AB Test Version";
    // Seconds between interstitials once a test is applied.
    static constexpr float TIME_DELAY_FULL_ADS = 30;

    using ResultAction = void (ABTestController::*)();
    using UpdateAction = void (ABTestController::*)(int32_t abValue);
    template <class Action>
    struct NamedAction {
        std::string_view name;
        Action action;
    };

    ABTestController() = default;

    void LocateController() override;
    bool IsActive() const override;
    void OnEventRaise(std::string_view, const EventParam&) override {}
    void BehaviourAwake() override {}
    // Chooses the test and applies it.
    void BehaviourStart() override;

    // The whole of applying `abConfig` (null: only the Game record is rebuilt, with an error line).
    void ApplyAbTest(const std::shared_ptr<ABTestConfig>& abConfig);
    // The once-per-player decision whether a player moves onto the newest test at its override date.
    void CheckSemiOverride(const ABTestDate& curTestDate, const ABTestDate& activeDate, const ABTestConfig& activeAb,
                           std::span<const ABTestOverrideDate> datesInForce);
    // Points the variant picker at `abTestConfig`, with `abValue` selected.
    void AddCheatCodeVersionAB(const std::shared_ptr<ABTestConfig>& abTestConfig, int32_t abValue);

    // The fixed tables: override dates, and the actions that serve the test at each list position.
    static std::span<const ABTestOverrideDate> GetDictOverrideResult();
    static std::span<const ResultAction> GetListResultAbAction();
    static std::span<const UpdateAction> GetListUpdateAbAction();
    // The named actions; null when there is none of that name.
    static ResultAction FindResultAction(std::string_view name);
    static UpdateAction FindUpdateAction(std::string_view name);

    // Sets the interstitial delay on the Game record; not called by the game.
    void PresetAllAbTest();
    // The step after the variant picker's action; nothing to do in this build.
    void ResultAllAbTest() {}

    // The developer menu's pickers: the test ("AB Test Config") and its variant ("AB Test Version").
    // Their onPick calls the two below, which rebuild the pickers: call it on a copy.
    const ABTestDropdown& testPicker() const { return m_TestPicker; }
    const ABTestDropdown& versionPicker() const { return m_VersionPicker; }
    // Forces test `index` of the list (kept in the protected store for later runs) and applies it.
    void PickTest(int32_t index);
    // Stores variant `index` as the player's variant of the applied test and applies it again.
    void PickVersion(int32_t index);

private:
    void ChooseAndApply();
    static std::span<const NamedAction<ResultAction>> NamedResultActions();
    static std::span<const NamedAction<UpdateAction>> NamedUpdateActions();

    // The actions of each test, named "ResultAb" / "UpdateAb" + its date.
    void ResultAb20240328() {}
    void UpdateAb20240328(int32_t) {}
    void ResultAb20261220() {}
    // The interstitial delay test.
    void UpdateAb20261220(int32_t abValue);

    std::shared_ptr<ABTestConfig> m_AppliedTest;
    ABTestDropdown m_TestPicker;
    ABTestDropdown m_VersionPicker;
};

}  // namespace Zorvo
