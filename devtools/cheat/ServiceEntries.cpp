/*
 * Connects the developer menu to the services: an ad revenue input, two A/B pickers, a
 * notification test and the mediation debugger. The revenue and picker actions look up their
 * controller when pressed instead of keeping a pointer, and deal with its absence. Callbacks that
 * need the menu later hold it as an engine::Ref and test that before use.
 */
#include "devtools/cheat/ServiceEntries.h"

#include <stdexcept>
#include <string>

#include "core/base/Controllers.h"
#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/FieldText.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/AdNetworkSdk.h"
#include "services/abtest/ABTestController.h"
#include "services/hub/ServicesController.h"

namespace Zorvo {

namespace {

constexpr std::string_view SET_REV_ALL_AD = "Set Rev all ad";

ServicesController* Hub() { return Controllers::Get<ServicesController>(); }

// Adds nothing for a picker without a title or options. A negative selection is passed on as 0, so
// the button shows the first option and not an empty text.
void AddPicker(CheatCode& menu, const ABTestDropdown& picker) {
    if (picker.title.empty() || picker.options.empty()) return;
    // The action captures this copy of the title, not the picker, which is rebuilt after a pick
    // and may no longer be there on the next press.
    const std::string title = picker.title;
    menu.AddCheatCodeButtonWithDropdown(
        title,
        [title](CheatCodeParam& self) {
            const auto* controller = Controllers::Get<ABTestController>();
            if (!controller) {
                engine::Log::Warning("Developer menu: no A/B controller; \"" + title + "\" changes nothing");
                return;
            }
            // Both picker entries share this action, and the title tells them apart: a title that
            // is not the test picker's is taken to be the version picker's.
            const ABTestDropdown& now =
                title == controller->testPicker().title ? controller->testPicker() : controller->versionPicker();
            // Picking rebuilds the pickers, so the action runs from a copy.
            auto onPick = now.onPick;
            if (onPick) onPick(self.dropdownParam.value);
        },
        picker.options, picker.selection < 0 ? 0 : picker.selection);
}

}  // namespace

void OpenMediationDebugger() {
    ServicesController* hub = Hub();
    // Tested from left to right, so the SDK is only asked once the hub and the SDK pointer are
    // known to exist.
    if (!hub || !hub->adNetworkSdk || !hub->adNetworkSdk->IsInitialized()) {
        engine::Log::Warning("Applovin MAX Mediation Debugger: the ad SDK is not initialized");
        return;
    }
    hub->adNetworkSdk->ShowMediationDebugger();
}

void AddServiceEntries(CheatCode& menu) {
    // Writes the hub's current revenue into the entry's one input. Without a hub the field keeps
    // what it has, which is "0" for a new entry. The FieldPointer to the local is used only within
    // the call.
    auto prefill = [](CheatCodeParam& entry) {
        if (ServicesController* hub = Hub()) {
            float revenue = hub->GetRevAllAd();
            entry.inputParams.at(0).value = FieldValueText(FieldPointer(&revenue));
        }
    };
    CheatCodeParam& entry =
        menu.AddCheatCodeButtonWithInput(SET_REV_ALL_AD,
                                         [](CheatCodeParam& self) {
                                             // Parsing comes first, so text that is no number
                                             // throws before the hub is touched.
                                             const float revenue = ParseFloat(self.inputParams.at(0).value);
                                             ServicesController* hub = Hub();
                                             if (!hub) throw std::runtime_error("no services hub to keep the revenue");
                                             hub->SetRevAllAd(revenue);
                                         },
                                         {InputParam{"", "0"}});
    // Fills the field at once; the listener below fills it again on each opening, as the revenue
    // may have changed in between.
    prefill(entry);
    engine::Ref<CheatCode> owner(&menu);
    menu.onCheatCodeOpen.AddListener([owner, prefill] {
        if (!owner) return;
        // The entry is looked up by its text each time. A captured reference to it could dangle,
        // since adding another entry with the same text replaces it.
        if (CheatCodeParam* e = owner->GetCheatCodeParam(SET_REV_ALL_AD)) prefill(*e);
    });
}

void AddAbTestEntries(CheatCode& menu, const ABTestController& abTests) {
    AddPicker(menu, abTests.testPicker());
    AddPicker(menu, abTests.versionPicker());
}

NotificationTestEntrySink NotificationTestEntrySinkFor(CheatCode& menu) {
    engine::Ref<CheatCode> owner(&menu);
    return [owner](NotificationTestEntry entry) {
        if (!owner) return;
        // Moved out of the by-value parameter and then copied into the action, which needs it long
        // after this call has ended.
        auto onSend = std::move(entry.onSend);
        // The button text is fixed, so a second notification entry replaces the first, and its
        // handler with it.
        owner->AddCheatCodeButtonWithInput(NotificationTestEntry::BUTTON_TEXT,
                                           [onSend](CheatCodeParam& self) {
                                               // "-5" is a valid 32-bit number and passes the
                                               // parser, so the sign needs its own check. A delay
                                               // of 0 is allowed.
                                               const int32_t seconds = ParseInt32(self.inputParams.at(0).value);
                                               if (seconds < 0)
                                                   throw std::invalid_argument("a delay cannot be below 0 seconds");
                                               if (onSend) onSend(seconds);
                                           },
                                           {InputParam{std::string(NotificationTestEntry::INPUT_LABEL),
                                                       std::to_string(NotificationTestEntry::DEFAULT_SECONDS)}});
    };
}

}  // namespace Zorvo
