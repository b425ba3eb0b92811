// The deployment settings loader on any text.
#include "FuzzInput.h"
#include "services/deployment/DeploymentSettingsLoader.h"

UNWIND_FUZZ_ASSET_LOADER(Zorvo::LoadDeploymentText)
