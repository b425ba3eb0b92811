// The notification texts loader on any text.
#include "FuzzInput.h"
#include "services/notification/NotificationDataLoader.h"

UNWIND_FUZZ_ASSET_LOADER(Zorvo::LoadNotificationDataText)
