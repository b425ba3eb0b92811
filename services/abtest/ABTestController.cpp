/*
 * Chooses the player's A/B test at start and builds the Game settings from it. ChooseAndApply
 * picks a forced, an assigned or the newest active test and hands it to ApplyAbTest, which puts a
 * new Game in the Pool, settles overrides, runs result and update actions on that Game and then
 * raises an event. The developer menu's picks store a choice and go through ApplyAbTest again. The
 * steps share the test list, whose order the positional action tables follow, and the stored
 * override draws, which must be settled before they are read.
 */
#include "services/abtest/ABTestController.h"

#include <iterator>
#include <map>

#include "core/base/Controllers.h"
#include "core/base/Pool.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/IDataService.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/abtest/ABTestConfig.h"
#include "services/abtest/ABTestNames.h"
#include "services/abtest/IAnalyticABTestService.h"
#include "services/hub/ServicesController.h"

namespace Zorvo {

namespace {

using TestList = std::vector<std::shared_ptr<ABTestConfig>>;

// The returned list shares ownership of its tests, so the raw pointers TestOfDate takes from it
// hold for as long as the caller keeps the list.
TestList ListOf(const ServicesController* hub) {
    if (!hub || !hub->config) return {};
    return hub->config->GetListAbTestConfig();
}

// The newest test: the last active one of the list.
std::shared_ptr<ABTestConfig> LastActive(const TestList& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->IsActive) return *it;
    return nullptr;
}

// Compares the objects, not their keys. A null test, or one from elsewhere, gives -1, which
// callers must rule out before using the result as an index.
int32_t PositionOf(const TestList& list, const std::shared_ptr<ABTestConfig>& test) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == test) return static_cast<int32_t>(i);
    return -1;
}

const ABTestConfig* TestOfDate(const TestList& list, int32_t date) {
    for (const auto& t : list)
        if (t->Date() == date) return t.get();
    return nullptr;
}

// The override dates that belong to a test of the list, newest first.
std::vector<ABTestOverrideDate> DatesInForce(const TestList& list) {
    // Dates are written yyyymmdd, so comparing them as integers gives calendar order: 20261220
    // comes before 20240328 here.
    std::multimap<int32_t, ABTestOverrideDate, std::greater<>> byDate;
    // Dropping dates without a test lets ApplyAbTest look up each remaining date without a null
    // check.
    for (const ABTestOverrideDate& d : ABTestController::GetDictOverrideResult())
        if (TestOfDate(list, d.date)) byDate.emplace(d.date, d);
    std::vector<ABTestOverrideDate> dates;
    for (const auto& [date, d] : byDate) dates.push_back(d);
    return dates;
}

std::string OverrideKey(int32_t date) {
    return std::string(ABTestController::SEMI_OVERRIDE_KEY) + std::to_string(date);
}

const std::string& AppVersion() { return engine::Application::Get().version; }

template <class Action>
Action Find(std::span<const ABTestController::NamedAction<Action>> actions, std::string_view name) {
    for (const auto& a : actions)
        if (a.name == name) return a.action;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the tables

std::span<const ABTestOverrideDate> ABTestController::GetDictOverrideResult() {
    // The null is the exemption function: no player is exempt from this date's draw.
    static constexpr ABTestOverrideDate DATES[] = {{20240328, nullptr}};
    return DATES;
}

// Entry i belongs to test i of the configured list, whatever that test is called. Putting a test
// in front of the list therefore pairs it with the action meant for another; tests beyond the end
// of this table are found by name.
std::span<const ABTestController::ResultAction> ABTestController::GetListResultAbAction() {
    static constexpr ResultAction ACTIONS[] = {&ABTestController::ResultAb20240328};
    return ACTIONS;
}

std::span<const ABTestController::UpdateAction> ABTestController::GetListUpdateAbAction() {
    static constexpr UpdateAction ACTIONS[] = {&ABTestController::UpdateAb20240328};
    return ACTIONS;
}

std::span<const ABTestController::NamedAction<ABTestController::ResultAction>> ABTestController::NamedResultActions() {
    static constexpr NamedAction<ResultAction> ACTIONS[] = {{"ResultAb20240328", &ABTestController::ResultAb20240328},
                                                            {"ResultAb20261220", &ABTestController::ResultAb20261220}};
    return ACTIONS;
}

std::span<const ABTestController::NamedAction<ABTestController::UpdateAction>> ABTestController::NamedUpdateActions() {
    static constexpr NamedAction<UpdateAction> ACTIONS[] = {{"UpdateAb20240328", &ABTestController::UpdateAb20240328},
                                                            {"UpdateAb20261220", &ABTestController::UpdateAb20261220}};
    return ACTIONS;
}

ABTestController::ResultAction ABTestController::FindResultAction(std::string_view name) {
    // A custom action name from the config must keep this prefix and be in the named table, or
    // nothing runs for it.
    if (!name.starts_with(ABTestConfig::RESULT_PREFIX)) return nullptr;
    return Find(NamedResultActions(), name);
}

ABTestController::UpdateAction ABTestController::FindUpdateAction(std::string_view name) {
    if (!name.starts_with(ABTestConfig::UPDATE_PREFIX)) return nullptr;
    return Find(NamedUpdateActions(), name);
}

void ABTestController::UpdateAb20261220(int32_t abValue) {
    // Variant v1 keeps the usual delay, v2 waits longer between interstitials.
    static constexpr float DELAY_BY_VARIANT[] = {TIME_DELAY_FULL_ADS, 45};
    // Index 0 gives TIME_DELAY_FULL_ADS and index 1 gives 45. A config with a third variant
    // reaches this branch with 2 and keeps the delay ApplyAbTest has set.
    if (abValue < 0 || abValue >= static_cast<int32_t>(std::size(DELAY_BY_VARIANT))) {
        engine::Log::Warning("UpdateAb20261220: variant " + std::to_string(abValue) +
                             " has no interstitial delay; the usual one stays");
        return;
    }
    Game()->timeDelayFullAds = DELAY_BY_VARIANT[abValue];
}

// Changes the present Game in place, unlike ApplyAbTest, which replaces it.
void ABTestController::PresetAllAbTest() { Game()->timeDelayFullAds = TIME_DELAY_FULL_ADS; }

// ---------------------------------------------------------------- stages

void ABTestController::LocateController() { Controllers::Add<ABTestController>(this); }

bool ABTestController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void ABTestController::BehaviourStart() { ChooseAndApply(); }

// ---------------------------------------------------------------- choosing and applying

void ABTestController::ChooseAndApply() {
    ServicesController* hub = Services();
    // The run goes on with an empty list, so ApplyAbTest still provides a Game with the usual
    // delay.
    if (!hub) engine::Log::Error("ABTestController: no services hub; nobody's A/B test can be read");
    const TestList list = ListOf(hub);
    std::shared_ptr<ABTestConfig> assigned, forced;
    if (hub) {
        const IAnalyticABTestService& ab = hub->ABTest();
        const std::string force = hub->DataSecure().GetString(FORCE_SET_AB_KEY, NO_FORCE_SET);
        for (const auto& test : list) {
            // Later matches overwrite earlier ones, so a player with values for several tests gets
            // the last of them in the list. A forced key that matches no test leaves forced null,
            // and the assigned test stands.
            if (ab.HasValue(test->KeyName)) assigned = test;
            if (test->KeyName == force) forced = test;
        }
    }
    std::shared_ptr<ABTestConfig> chosen = forced ? forced : assigned;
    if (!chosen) {
        engine::Log::Error("No AB Test, Use Latest AB Test");
        // This is still null when no test is active; ApplyAbTest then logs an error and leaves the
        // default Game.
        chosen = LastActive(list);
        // A test for new installations only is taken too: the player has no test at all.
        if (chosen && hub) hub->SetUpAbTest(*chosen, true);
    }

    m_TestPicker.title = TEST_PICKER_TITLE;
    m_TestPicker.options.clear();
    // Options keep the order of the list, because PickTest uses the picked index directly as a
    // position in it.
    for (const auto& test : list) m_TestPicker.options.push_back(test->KeyName);
    m_TestPicker.selection = PositionOf(list, chosen);
    // The callback holds a Ref instead of this and checks it on each pick, so a pick made when the
    // controller is gone does nothing.
    engine::Ref<ABTestController> self(this);
    m_TestPicker.onPick = [self](int32_t index) {
        if (ABTestController* c = self.get()) c->PickTest(index);
    };
    ApplyAbTest(chosen);
}

void ABTestController::ApplyAbTest(const std::shared_ptr<ABTestConfig>& abConfig) {
    // A new Game on each call drops what a previously applied test had set. It is in place before
    // the early returns, so code that uses Game() finds the defaults even when no test can be
    // applied.
    auto game = std::make_shared<Zorvo::Game>();
    game->timeDelayFullAds = TIME_DELAY_FULL_ADS;
    Pool::Set(std::move(game));
    if (!abConfig) {
        engine::Log::Error("ApplyAbTest found no AB test");
        return;
    }
    ServicesController* hub = Services();
    if (!hub) {
        engine::Log::Error("ABTestController: no services hub; " + abConfig->KeyName + " is not applied");
        return;
    }
    // PickVersion works on this test, so it is set only once a test and a hub are known to exist.
    m_AppliedTest = abConfig;
    const TestList list = ListOf(hub);
    const int32_t a = PositionOf(list, abConfig);
    const int32_t abValue = hub->ABTest().GetValue(abConfig->KeyName, 0);
    const std::vector<ABTestOverrideDate> datesInForce = DatesInForce(list);

    const ABTestDate curTestDate = abConfig->GetAbTestDate(abValue);
    std::shared_ptr<ABTestConfig> activeAb = LastActive(list);
    if (!activeAb) activeAb = abConfig;  // no test is active: the player's own is the newest there is
    // Index 0 gives the version of the newest test's first variant, whatever variant the player
    // holds.
    const ABTestDate activeDate = activeAb->GetAbTestDate(0);
    // A player on an older test is recorded with the newest test's version, others with that of
    // their own variant.
    PlayerData()->AddUserVersion(AppVersion(), (abConfig != activeAb ? activeDate : curTestDate).FullVersion(), false);

    // This may store the draw that the loop below reads, so it has to run first; otherwise a
    // player who has just drawn 0 would be treated as moved on this run.
    CheckSemiOverride(curTestDate, activeDate, *activeAb, datesInForce);
    std::map<int32_t, bool> applies;
    for (const ABTestOverrideDate& d : datesInForce) {
        const ABTestConfig* test = TestOfDate(list, d.date);
        // A test that is not a semi override always applies. For one that is, a stored 0 keeps the
        // player off it, while a stored 1 or no stored draw lets it apply.
        applies[d.date] = !test->isSemiOverride || hub->DataNormal().GetInt(OverrideKey(d.date), 1) == 1;
    }
    int32_t overrideDate = -1;
    // Only overrideDate is used further; it starts at -1, meaning no date.
    curTestDate.IsOverrideResult(activeDate, datesInForce, applies, overrideDate);

    const std::span<const ResultAction> positionalResults = GetListResultAbAction();
    // Results run in list order, so a later test's result can overwrite an earlier one's setting.
    // The player's own update action follows the loop and has the last word on any setting they
    // share.
    for (size_t i = 0; i < list.size(); ++i) {
        const ABTestDate testDate{list[i].get(), list[i]->Date(), 0};
        if (!testDate.IsApplyResult(curTestDate, overrideDate)) continue;
        // With one entry in the table, test 0 uses it and test 1 is looked up by name, for example
        // "ResultAb20261220".
        const ResultAction action =
            i < positionalResults.size() ? positionalResults[i] : FindResultAction(list[i]->GetResultAbTestAction());
        if (action) (this->*action)();
    }
    if (curTestDate.IsApplyUpdate(overrideDate)) {
        const std::span<const UpdateAction> positionalUpdates = GetListUpdateAbAction();
        // a is -1 when the test is not in the list, so its sign is checked before the cast; such a
        // test falls back to the lookup by name.
        const UpdateAction action = a >= 0 && static_cast<size_t>(a) < positionalUpdates.size()
                                        ? positionalUpdates[static_cast<size_t>(a)]
                                        : FindUpdateAction(abConfig->GetUpdateAbTestAction());
        if (action) (this->*action)(abValue);
    }

    AddCheatCodeVersionAB(abConfig, abValue);
    // Set before the event, so that listeners find both the settings and the version of this test
    // in Game.
    Game()->abVersion = curTestDate.version;
    EventController::RaiseEvent(EventList::GamePlay::APPLY_AB_TEST);
}

void ABTestController::CheckSemiOverride(const ABTestDate& curTestDate, const ABTestDate& activeDate,
                                         const ABTestConfig& activeAb,
                                         std::span<const ABTestOverrideDate> datesInForce) {
    ServicesController* hub = Services();
    if (!hub) return;
    IDataService& data = hub->DataNormal();
    const std::string key = OverrideKey(activeDate.date);
    // The draw happens once per newest test. A stored 0 counts as drawn too, so a player who was
    // not moved is not drawn again at each start.
    if (data.HasKey(key)) return;
    const ABTestOverrideDate* row = nullptr;
    for (const ABTestOverrideDate& d : datesInForce)
        if (d.date == activeDate.date) row = &d;
    // Neither this return nor the exemption below stores a key, so the draw stays open and a later
    // run can still make it.
    if (!row) return;
    if (row->exemption && row->exemption(curTestDate.date, curTestDate.version)) return;

    // The result is stored before it is recorded and sent, so the key is there for the next HasKey
    // check.
    const bool moved = activeAb.CheckSemiOverride();
    data.SetInt(key, moved ? 1 : 0);
    const std::string oldVersion =
        ABTestNames::VariantName("AB_" + std::to_string(curTestDate.date), curTestDate.version);
    // The version here is the outcome of the draw, not a variant of the player: for 20240328 it is
    // "AB_20240328_v1" when moved and "AB_20240328_v0" when not.
    const std::string newVersion = ABTestNames::VariantName("AB_" + std::to_string(activeDate.date), moved ? 1 : 0);
    PlayerSecret& player = *PlayerData();
    player.AddUserVersion(AppVersion(), newVersion, true);
    ParamMap param;
    param.Set("new_version", newVersion);
    param.Set("old_version", oldVersion);
    param.Set("levelUpdate", int32_t{player.level});
    hub->PushEvent(std::string(OVERRIDE_EVENT_PREFIX) + std::to_string(activeDate.date), 0.0f, &param);
}

// The test must not be null; ApplyAbTest has returned by then if it is. Filling the picker on each
// apply keeps its options in step with the applied test, and an option's position is the variant
// index PickVersion expects.
void ABTestController::AddCheatCodeVersionAB(const std::shared_ptr<ABTestConfig>& abTestConfig, int32_t abValue) {
    m_VersionPicker.title = VERSION_PICKER_TITLE;
    m_VersionPicker.options = abTestConfig->ListEventsAB;
    m_VersionPicker.selection = abValue;
    engine::Ref<ABTestController> self(this);
    m_VersionPicker.onPick = [self](int32_t index) {
        if (ABTestController* c = self.get()) c->PickVersion(index);
    };
}

// ---------------------------------------------------------------- the developer menu's picks

void ABTestController::PickTest(int32_t index) {
    ServicesController* hub = Services();
    const TestList list = ListOf(hub);
    // The list is read again at each pick, so the index is checked against its present size; the
    // sign test precedes the cast.
    if (!hub || index < 0 || static_cast<size_t>(index) >= list.size()) {
        engine::Log::Error("ABTestController: there is no A/B test " + std::to_string(index) + " to force");
        return;
    }
    const std::shared_ptr<ABTestConfig> test = list[static_cast<size_t>(index)];
    // ChooseAndApply looks for this key and prefers it to the assigned test, so the pick also
    // holds the next time a test is chosen.
    hub->DataSecure().SetString(FORCE_SET_AB_KEY, test->KeyName);
    m_TestPicker.selection = index;
    ApplyAbTest(test);
}

void ABTestController::PickVersion(int32_t index) {
    ServicesController* hub = Services();
    // The local copy keeps the test alive while ApplyAbTest assigns m_AppliedTest.
    const std::shared_ptr<ABTestConfig> test = m_AppliedTest;
    if (!hub || !test || !test->HasVariant(index)) {
        engine::Log::Error("ABTestController: there is no variant " + std::to_string(index) + " to pick");
        return;
    }
    // Stored under the test's key, the same one ApplyAbTest asks for the player's variant, and
    // therefore written before that call.
    hub->DataNormal().SetInt(test->KeyName, index);
    ApplyAbTest(test);
    // Comes after ApplyAbTest because that call replaces Game; changes made to the old one would
    // be lost.
    ResultAllAbTest();
}

}  // namespace Zorvo
