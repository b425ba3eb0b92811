// The services configuration loader on any text.
#include "FuzzInput.h"
#include "services/hub/ServicesConfigLoader.h"

UNWIND_FUZZ_ASSET_LOADER(Zorvo::LoadServicesConfigText)
