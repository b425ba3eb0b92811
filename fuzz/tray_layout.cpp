// The tray layout loader on any text.
#include "FuzzInput.h"
#include "gameplay/tray/TrayLayoutLoader.h"

UNWIND_FUZZ_ASSET_LOADER(Zorvo::LoadTrayLayoutText)
