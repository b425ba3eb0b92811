/*
 * Fills a freshly created menu with its built-in entries, each made of a text, sometimes an input
 * or a dropdown, and a callback that runs when the entry is used. The callbacks hold copies of the
 * keys and texts they need and look the preferences, the data store or the running engine up at
 * the moment of use. Those that need the menu itself go through a reference they test first.
 * Unusable input leaves a callback as an exception before anything is written.
 */
#include "devtools/cheat/CheatCodeBuiltIns.h"

#include <stdexcept>
#include <vector>

#include "core/data/IServicesHub.h"
#include "core/data/storage/IDataService.h"
#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/FieldText.h"
#include "devtools/cheat/FpsDisplay.h"
#include "devtools/cheat/ServiceEntries.h"
#include "devtools/log/LogViewer.h"
#include "devtools/module/ModuleController.h"
#include "platform/engine/ForcedCrash.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/analytics/EventCountModule.h"

namespace Zorvo {

namespace {

using namespace CheatCodeBuiltIns;

// The kind comes from a dropdown index cast without a check, so a value outside the enum is
// possible. Such a value matches no case and, like Exception, ends at the last throw, which keeps
// the promise of [[noreturn]].
[[noreturn]] void ThrowTestException(CheatCodeExceptionType kind) {
    const std::string message(TEST_EXCEPTION_MESSAGE);
    switch (kind) {
        case CheatCodeExceptionType::OutOfRange: throw std::out_of_range(message);
        case CheatCodeExceptionType::Null: throw NullReferenceError(message);
        case CheatCodeExceptionType::Exception: break;
    }
    throw std::runtime_error(message);
}

std::string FlagText(std::string_view name, int value) { return std::string(name) + ": " + std::to_string(value); }

// A button that flips an engine preference between 0 and 1 and shows the value.
void AddPreferenceSwitch(CheatCode& menu, std::string_view textStart, std::string_view key) {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
    // The callback runs long after this call returns, so it needs strings of its own; the views
    // passed in may no longer point at live text by then.
    const std::string k(key);
    const std::string start(textStart);
    menu.AddCheatCodeButton(FlagText(start, prefs.GetInt(k, 0)), [k, start](CheatCodeParam& self) {
        engine::PlayerPrefs& p = engine::PlayerPrefs::Instance();
        // The stored value is read again at each press instead of being remembered, so a change
        // made elsewhere is respected. Anything but 0 counts as on: a stored 5 becomes 0, and the
        // next press gives 1.
        const int value = p.GetInt(k, 0) == 0 ? 1 : 0;
        p.SetInt(k, value);
        p.Save();
        // The text is also what an entry is looked up by, so after a press this one is found only
        // under its new text.
        self.buttonText = FlagText(start, value);
    });
}

// Null when no services hub exists. The two users differ: the prefill quietly skips its work,
// while the action throws so that the person typing a count learns it was not kept.
IDataService* PlainStore() {
    IServicesHub* hub = IServicesHub::Current();
    return hub ? &hub->DataNormal() : nullptr;
}

// One input holding how many times an event was pushed; the menu reads it again at each opening.
void AddEventCounter(CheatCode& menu, std::string_view text, std::string_view eventName) {
    const std::string key = EventCountModule::GetSaveKey(eventName);
    const std::string entryText(text);
    // Without a store the input keeps what it held, at first the "0" given below. A key that was
    // never saved also reads as 0.
    auto prefill = [key](CheatCodeParam& entry) {
        if (IDataService* store = PlainStore()) entry.inputParams.at(0).value = std::to_string(store->GetInt(key, 0));
    };
    CheatCodeParam& entry =
        menu.AddCheatCodeButtonWithInput(text,
                                         [key](CheatCodeParam& self) {
                                             // Parsing, the sign test and the store test all come
                                             // before SetInt, so typing -3 throws and the saved
                                             // count stays as it was.
                                             const int32_t count = ParseInt32(self.inputParams.at(0).value);
                                             if (count < 0) throw std::invalid_argument("a count cannot be below 0");
                                             IDataService* store = PlainStore();
                                             if (!store) throw std::runtime_error("no services hub to keep the count");
                                             store->SetInt(key, count);
                                             store->Save();
                                         },
                                         {InputParam{"", "0"}});
    // Fills the input at once, because the listener below acts only on later openings.
    prefill(entry);
    engine::Ref<CheatCode> owner(&menu);
    // The entry is searched by text at each opening instead of keeping the reference from above,
    // since another add of the same text replaces the entry. If it has been removed, the lookup
    // gives null and nothing happens.
    menu.onCheatCodeOpen.AddListener([owner, entryText, prefill] {
        if (!owner) return;
        if (CheatCodeParam* e = owner->GetCheatCodeParam(entryText)) prefill(*e);
    });
}

// The names follow the order of ForcedCrashCategories(). The "Force Crash" action uses the chosen
// position as an index into that same list, so sorting or filtering here alone would trigger a
// different kind than the one picked.
std::vector<std::string> CrashKindNames() {
    std::vector<std::string> names;
    for (engine::ForcedCrashCategory c : engine::ForcedCrashCategories())
        names.emplace_back(engine::ForcedCrashName(c));
    return names;
}

void ToggleDebugLog(CheatCodeParam& self) {
    // The switch starts from the present filter, not from the saved preference. Turning it off
    // sets the level to Warning and does not silence stderr.
    const bool enable = !engine::Log::IsShownOnStderr(engine::LogType::Log);
    engine::Log::SetStderrLevel(enable ? engine::LogType::Log : engine::LogType::Warning);
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
    prefs.SetInt(std::string(ModuleController::LOG_ENABLED_KEY), enable ? 1 : 0);
    prefs.Save();
    self.buttonText = std::string("Debug Log: ") + (enable ? "enabled" : "disabled");
}

}  // namespace

// Texts must differ within this function: adding one that is already visible removes the earlier
// entry.
void AddBuiltInEntries(CheatCode& menu) {
    engine::Ref<CheatCode> owner(&menu);
    menu.AddCheatCodeButton("Show Reporter", [owner](CheatCodeParam&) {
        if (!owner) return;
        if (LogViewer* viewer = owner->reporter.get())
            viewer->Show();
        else
            engine::Log::Warning("developer menu: there is no log viewer to show");
        // The menu hides in both cases; without a viewer the warning is the only other effect.
        owner->SetCheatCodeState(ShowCheatCodeState::Hide);
    });
    menu.AddCheatCodeButton("Show FPS", [owner](CheatCodeParam& self) {
        // A menu that is gone and a menu without a display both end up as null here and share one
        // warning.
        FpsDisplay* fps = owner ? owner->fpsDisplay.get() : nullptr;
        if (!fps) {
            engine::Log::Warning("developer menu: there is no frame-time display to show");
            return;
        }
        fps->SetEnabled(!fps->enabled());
        // Read back from the display after the switch, so the text names what the next press will
        // do.
        self.buttonText = fps->enabled() ? "Hide FPS" : "Show FPS";
    });
    menu.AddCheatCodeButton("Toggle Debug Log", ToggleDebugLog);
    menu.AddCheatCodeButtonWithInput("Time Scale",
                                     [](CheatCodeParam& self) {
                                         const float scale = ParseFloat(self.inputParams.at(0).value);
                                         // Both ends are accepted: 0 and 100 pass, 100.5 and -1
                                         // throw before the engine's scale is touched. The cast to
                                         // int makes the message say 100 and not 100.000000.
                                         if (scale < 0 || scale > MAX_TIME_SCALE)
                                             throw std::invalid_argument("the time scale must be from 0 to " +
                                                                         std::to_string(int(MAX_TIME_SCALE)));
                                         engine::Runtime::Current().time().timeScale = scale;
                                     },
                                     {InputParam{"", "2"}});
    menu.AddCheatCodeButton("RESET Player Data!!!!!", [owner](CheatCodeParam&) {
        if (owner) owner->ResetPlayerData();
    });
    menu.AddCheatCodeButtonWithDropdown(
        "Force Crash!!!!!",
        [](CheatCodeParam& self) {
            const auto kinds = engine::ForcedCrashCategories();
            // A negative value turns into a huge size_t, so the single comparison below covers
            // both ends.
            const auto index = static_cast<size_t>(self.dropdownParam.value);
            if (index >= kinds.size()) throw std::out_of_range("no such crash kind");
            const engine::ForcedCrashReport report = engine::ForceCrashInCopy(kinds[index]);
            engine::Log::Error(std::string("Force Crash ") + engine::ForcedCrashName(kinds[index]) + ": " +
                               report.description);
        },
        CrashKindNames(), 0);
    // The chosen position is cast straight to CheatCodeExceptionType, so the order of the names
    // must match the enum's values.
    menu.AddCheatCodeButtonWithDropdown(
        "Create Exception!!!!!",
        [](CheatCodeParam& self) { ThrowTestException(static_cast<CheatCodeExceptionType>(self.dropdownParam.value)); },
        {"Exception", "OutOfRange", "Null"}, 0);
    menu.AddCheatCodeButton("RESET Player Data but same AB test", [owner](CheatCodeParam&) {
        if (owner) owner->ResetPlayerDataWithoutChangeAb();
    });
    AddPreferenceSwitch(menu, "Applovin Verbose Log", APPLOVIN_VERBOSE_LOGGING);
    AddEventCounter(menu, "Set count inter ad", SHOW_FULL_AD);
    AddEventCounter(menu, "Set count reward ad", SHOW_REWARD_AD);
    menu.AddCheatCodeButton("Applovin MAX Mediation Debugger", [](CheatCodeParam&) { OpenMediationDebugger(); });
    AddPreferenceSwitch(menu, "Adjust Sandbox", ADJUST_SAND_BOX);
}

}  // namespace Zorvo
