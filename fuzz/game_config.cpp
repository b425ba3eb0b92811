// The game configuration loader on any text.
#include "FuzzInput.h"
#include "gameplay/config/GameConfigLoader.h"

UNWIND_FUZZ_ASSET_LOADER(Zorvo::LoadGameConfigText)
