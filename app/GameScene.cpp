#include "app/GameScene.h"

#include "core/event/EventController.h"
#include "core/event/StaticObjectsContainer.h"
#include "core/templates/_EmptyController.h"
#include "platform/engine/GameObject.h"

namespace Zorvo::App {

// Participant order: the bus walks the run-long controllers under the static container first,
// then the objects under its own node, children before grandchildren. Keep the data controller
// first among them: everything after it may read the player record in its awake stage.
void BuildGameScene(engine::Scene& scene, const SceneOptions& options) {
    engine::GameObject& statics = scene.CreateRoot("StaticObjects");
    engine::GameObject& controllers = statics.AddChild("Controllers");
    statics.AddComponent<StaticObjectsContainer>().staticControllersParent = &controllers;
    controllers.AddChild("_EmptyController").AddComponent<_EmptyController>();

    engine::GameObject& bus = scene.CreateRoot("EventController");
    bus.AddComponent<EventController>().SetDontDestroy(options.dontDestroyEventController);
}

}  // namespace Zorvo::App
