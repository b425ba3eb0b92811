#include "app/GameScene.h"

#include "app/GameAssets.h"
#include "core/base/Pool.h"
#include "core/data/DataController.h"
#include "core/data/storage/JsonRecords.h"
#include "core/event/EventController.h"
#include "core/event/StaticObjectsContainer.h"
#include "core/templates/_EmptyController.h"
#include "devtools/cheat/CheatCodeController.h"
#include "devtools/log/SaveLog.h"
#include "devtools/module/DeveloperModules.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/flow/GameController.h"
#include "gameplay/flow/TutorialController.h"
#include "gameplay/level/LevelGenerator.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tray/Tray.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "services/abtest/ABTestController.h"
#include "services/ads/AdsController.h"
#include "services/consent/ConsentController.h"
#include "services/hub/ServicesController.h"
#include "services/iap/InAppPurchaseController.h"
#include "services/iap/RestorePurchaseController.h"
#include "services/notification/NotificationController.h"
#include "ui/consent/ConsentScreenBuilder.h"
#include "ui/effect/ConfettiGroup.h"
#include "ui/game/GameScreensBuilder.h"
#include "ui/game/ScreenInGame.h"
#include "ui/screen/UIController.h"
#include "ui/screen/UIGroup.h"
#include "ui/sound/SoundCues.h"
#include "ui/toast/ToastGroup.h"
#include "ui/toast/ToastNotify.h"
#include "ui/widget/CameraMatchWidth.h"

namespace Zorvo::App {

namespace {

// Half the board camera's view height on the authored 540 x 960 screen, in world units.
constexpr float BOARD_VIEW_HALF_HEIGHT = 5.3f;

engine::GameObject& BuildStatics(engine::Scene& scene) {
    engine::GameObject& statics = scene.CreateRoot("StaticObjects");
    engine::GameObject& controllers = statics.AddChild("Controllers");
    statics.AddComponent<StaticObjectsContainer>().staticControllersParent = &controllers;
    return controllers;
}

void BuildEventBus(engine::Scene& scene) {
    scene.CreateRoot("EventController").AddComponent<EventController>().SetDontDestroy(true);
}

// The interface: one canvas for the screens and the toast, laid out for a 540 x 960 portrait view.
void BuildInterface(engine::Scene& scene) {
    auto& eventSystem = scene.CreateRoot("EventSystem").AddComponent<engine::ui::EventSystem>();
    engine::GameObject& ui = scene.CreateRoot("UI");
    auto& canvas = ui.AddComponent<engine::ui::Canvas>();
    auto& scaler = ui.AddComponent<engine::ui::CanvasScaler>();
    GameScreensBuilder::ConfigureScaler(scaler);
    auto& group = ui.AddComponent<UIGroup>();
    group.canvas = &canvas;
    group.canvasScaler = &scaler;
    group.eventSystem = &eventSystem;
    GameScreensBuilder::BuildAll(ui);

    // The notice toast sits above the screens and starts hidden.
    engine::GameObject& toasts = ui.AddChild("Toasts");
    toasts.AddComponent<engine::ui::RectTransform>().SetSizeDelta({540, 960});
    toasts.AddComponent<ToastGroup>();
    engine::GameObject& notify = toasts.AddChild("Notify");
    notify.AddComponent<engine::ui::RectTransform>().SetSizeDelta({420, 64});
    notify.AddComponent<engine::ui::CanvasGroup>();
    notify.AddComponent<ToastNotify>();
    engine::GameObject& label = notify.AddChild("Label");
    label.AddComponent<engine::ui::RectTransform>().SetSizeDelta({420, 64});
    auto& text = label.AddComponent<engine::ui::Text>();
    text.fontSize = 26;
    text.color = engine::Color(1, 1, 1, 1);
    notify.transform().SetLocalPosition({0, -160, 0});
}

// Three bursts of paper confetti over the board, each played where the group puts it.
void BuildConfetti(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateRoot("Confetti");
    auto& group = root.AddComponent<ConfettiGroup>();
    group.areaX = {-2, 2};
    group.areaY = {0, 3};
    group.radiusNoOverlap = 1;
    const engine::Color colors[] = {{0.95f, 0.45f, 0.5f}, {0.4f, 0.7f, 0.95f}, {0.98f, 0.82f, 0.35f}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& burst = root.AddChild("Burst" + std::to_string(i));
        burst.SetActive(false);  // set up before it can play on waking
        auto& ps = burst.AddComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        ps.loop = false;
        ps.duration = 0.2f;
        ps.startLifetime = 1.4f;
        ps.startSpeed = 4;
        ps.startSize = 0.12f;
        ps.startColor = colors[i];
        ps.gravityModifier = 0.6f;
        ps.burstCount = 40;
        ps.sortingOrder = engine::Renderer::OVER_UI_ORDER;  // over the win card it celebrates
        ps.rateOverTime = 0;
        ps.shape = engine::ParticleShape::Sphere;
        ps.shapeRadius = 0.2f;
        burst.SetActive(true);
    }
}

// The consent screen over everything else. Its controller sits on a root of its own, outside the bus's
// walk: the bus finds it and holds its start-up back until the flow ends (at once when the answer is
// stored), and it keeps its own per-frame calls while the bus is held.
ConsentController& BuildConsent(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateRoot("Consent");
    auto& consent = root.AddComponent<ConsentController>();
    consent.UseScreen(ConsentScreenBuilder::Build(root));
    return consent;
}

}  // namespace

void BuildFrameworkScene(engine::Scene& scene) {
    engine::GameObject& controllers = BuildStatics(scene);
    controllers.AddChild("_EmptyController").AddComponent<_EmptyController>();
    BuildEventBus(scene);
}

// Participant order is listing order: the bus walks the controllers under the static container
// first (children, then their children), then the objects under its own node.
//  1. DataController     — loads the player record and registers the config; everything after it
//                          may read PlayerData, Game or Config in its awake stage.
//  2. ServicesController — binds the services (already bound by 1's first storage call), captures
//                          the log and starts the outside services and the server clock.
//     ABTestController   — right after it: applies this run's A/B test (assigned at the hub's awake
//                          stage) at its start stage, so level 1 starts on the test's Game record.
//  3. GameController, TutorialController — game flow; the first level starts at their start stage.
//  4. UIController       — screens follow the game's events.
//  5. AdsController      — the end-of-level interstitial between a result and the next level.
//  6. InAppPurchaseController, RestorePurchaseController — the shop's purchases.
//  7. NotificationController — after 3, so a win is read with the level it leads to.
//  8. CheatCodeController — the game's entries of the developer menu (the menu itself is the
//                          ModuleController root beside the scene, devtools/module).
// The board (camera, level play, generator, tray) sits outside the controller walk: it is a group,
// found by every active component scan.
GameSceneParts BuildGameScene(engine::Scene& scene, const GameAssets& assets) {
    engine::GameObject& controllers = BuildStatics(scene);
    controllers.AddChild("DataController").AddComponent<DataController>().SetGameConfig(assets.content.config);
    auto& services = controllers.AddChild("ServicesController").AddComponent<ServicesController>();
    services.config = assets.servicesConfig;
    services.secureStoreParams = assets.secureStore;
    services.deployment = assets.deployment;
    // The game's in-memory log: kept in the pool for the support mail and the developer menu.
    services.startLogCapture = [] {
        auto log = std::make_shared<SaveLog>();
        Pool::Set<SaveLog>(log);
        struct Capture {
            explicit Capture(std::shared_ptr<SaveLog> l) : log(std::move(l)), capture(*log) {}
            std::shared_ptr<SaveLog> log;
            LogCapture capture;
        };
        return std::shared_ptr<void>(std::make_shared<Capture>(std::move(log)));
    };
    controllers.AddChild("ABTestController").AddComponent<ABTestController>();
    // The support mail's log file holds it.
    services.capturedLogJson = [](const IJsonService& json) { return json.ToJson(Pool::Get<SaveLog>()->GetLog()); };
    controllers.AddChild("GameController").AddComponent<GameController>();
    controllers.AddChild("TutorialController").AddComponent<TutorialController>();
    controllers.AddChild("UIController").AddComponent<UIController>();
    controllers.AddChild("AdsController").AddComponent<AdsController>();
    controllers.AddChild("InAppPurchaseController").AddComponent<InAppPurchaseController>();
    controllers.AddChild("RestorePurchaseController").AddComponent<RestorePurchaseController>();
    controllers.AddChild("NotificationController").AddComponent<NotificationController>();
    controllers.AddChild("CheatCodeController").AddComponent<CheatCodeController>();
    BuildEventBus(scene);

    // The board looks along +Z through an orthographic camera that frames the rolls and the tray
    // between the level caption and the boosters, which stand on the banner's strip at the bottom.
    engine::GameObject& cameraObject = scene.CreateRoot("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, -0.47f, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = BOARD_VIEW_HALF_HEIGHT;
    // Taller phones than the authored 540 x 960 see the board's whole width (tray included), with the
    // extra height above and below it.
    auto& fit = cameraObject.AddComponent<CameraMatchWidth>();
    fit.sceneWidth = 2 * BOARD_VIEW_HALF_HEIGHT * GameScreensBuilder::REFERENCE_RESOLUTION.x /
                     GameScreensBuilder::REFERENCE_RESOLUTION.y;
    fit.minOrthographicSize = BOARD_VIEW_HALF_HEIGHT;

    GameSceneParts parts;
    parts.controllers = &controllers;
    engine::GameObject& board = scene.CreateRoot("GamePlay");
    parts.gamePlay = &board.AddComponent<GamePlayGroup>();
    parts.gamePlay->mainCamera = &camera;
    parts.gamePlay->levelGenerator = &board.AddChild("LevelGenerator").AddComponent<LevelGenerator>();
    parts.gamePlay->tray =
        engine::Runtime::Current().Instantiate(*assets.trayTemplate.root, &board).GetComponent<Tray>();

    BuildConfetti(scene);
    BuildInterface(scene);
    // Sounds follow the board's state; the window gives them a sound device.
    board.AddChild("SoundCues").AddComponent<SoundCues>().play = parts.gamePlay;
    parts.consent = &BuildConsent(scene);
    BuildDeveloperModules(scene, assets.folder);
    return parts;
}

}  // namespace Zorvo::App
