// The roll template loader on any text.
#include "FuzzInput.h"
#include "gameplay/roll/RollTemplateLoader.h"

UNWIND_FUZZ_ASSET_LOADER(Zorvo::LoadRollTemplateText)
