#pragma once
// Puts the developer modules into a scene: the ModuleController root with the menu, its log viewer
// and its frame-time display (off), set up from the assets folder's developer settings, and tied to
// the services hub's advertising id. The scene's controllers add CheatCodeController beside it.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Zorvo {

class CheatCode;

// Returns the menu. Reads the developer settings (DeveloperMenuSettings.h) from `assetsFolder`.
CheatCode& BuildDeveloperModules(engine::Scene& scene, const std::string& assetsFolder);

}  // namespace Zorvo
