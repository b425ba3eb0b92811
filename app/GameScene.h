#pragma once
// The game's scene, assembled in code in one place so the order of its objects — which fixes the
// order in which the event bus finds its participants — is easy to read and to change.
#include "platform/engine/Scene.h"

namespace Zorvo::App {

struct SceneOptions {
    bool dontDestroyEventController = true;
};

void BuildGameScene(engine::Scene& scene, const SceneOptions& options = {});

}  // namespace Zorvo::App
