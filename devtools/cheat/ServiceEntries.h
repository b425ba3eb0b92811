#pragma once
// The developer menu's entries that reach the services: the ad SDK's mediation debugger, the total ad
// revenue, the A/B pickers and the notification test. Each looks the hub (or its controller) up when
// it is pressed, so an entry made before the services start, or kept after they are gone, is safe.
//
//   AddServiceEntries(menu);           // at the menu's start: "Set Rev all ad"
//   AddAbTestEntries(menu, abTests);   // once the A/B controller has chosen its test
//   notification.SetTestEntrySink(NotificationTestEntrySink(menu));
//
// Failure: an entry pressed without its service logs a warning and changes nothing; an input that is
// no number throws from the action (the menu logs it). Thread: main thread only.
#include "services/notification/NotificationTestEntry.h"

namespace Zorvo {

class CheatCode;
class ABTestController;

// "Applovin MAX Mediation Debugger": opens the ad SDK's debugger once the SDK is initialized.
void OpenMediationDebugger();
// "Set Rev all ad", prefilled with the total ad revenue at each opening.
void AddServiceEntries(CheatCode& menu);
// "AB Test Config" and "AB Test Version", as the controller's pickers offer them.
void AddAbTestEntries(CheatCode& menu, const ABTestController& abTests);
// Adds the notification module's test entry to `menu` when the module offers it.
NotificationTestEntrySink NotificationTestEntrySinkFor(CheatCode& menu);

}  // namespace Zorvo
