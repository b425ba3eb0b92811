#pragma once
// The game's scene, assembled in code in one place so the order of its objects — which fixes the
// order in which the event bus finds its participants — is easy to read and to change.
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Zorvo {
class ConsentController;
class GamePlayGroup;
}  // namespace Zorvo

namespace Zorvo::App {

struct GameAssets;

// What the scene was built with, for the app's input and tools.
struct GameSceneParts {
    GamePlayGroup* gamePlay = nullptr;
    // Where run-long controllers sit; tools may add participants here while the scene is built.
    engine::GameObject* controllers = nullptr;
    // The consent screen's controller; the bus holds its start-up back until its flow ends.
    ConsentController* consent = nullptr;
};

// The bare framework: static container, event bus and the template controller.
void BuildFrameworkScene(engine::Scene& scene);

// The whole game. `assets` must outlive the scene (its templates are cloned while playing).
GameSceneParts BuildGameScene(engine::Scene& scene, const GameAssets& assets);

}  // namespace Zorvo::App
