#include "app/GameSession.h"

#include <chrono>

#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "core/data/DateTime.h"
#include "core/event/EventController.h"
#include "devtools/cheat/CheatCode.h"
#include "devtools/module/ModuleController.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tracking/LevelTracker.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebRequests.h"
#include "platform/sdk/ads/StandInAdNetwork.h"
#include "services/consent/ConsentController.h"
#include "services/deployment/DeploymentSettings.h"
#include "services/hub/ServicesConfig.h"

namespace Zorvo::App {

namespace {

// On the virtual clock the frames run far ahead of the network, and whether an answer came in time
// would depend on the machine's load. So a frame that ends its input stage with requests out waits
// for the next answer (at most the engine's default time limit of a request), which the next frame
// delivers: a scripted run reads the same every time.
void WaitForTheNetworkBetweenFrames(engine::Runtime& runtime) {
    engine::WebRequests* web = &engine::WebRequests::Of(runtime);
    const auto limit = std::chrono::milliseconds(static_cast<int>(engine::WebRequests::DEFAULT_TIMEOUT_SECONDS * 1000));
    runtime.AddHook(engine::FrameStage::Input, [web, limit] {
        if (web->openCount() > 0) web->WaitForAnswer(limit);
    });
}

// The event sheet's level milestone lists, before the game flow's start stage asks the tracker for them
// (no sheet: none, and only the power-of-ten play-level milestones are pushed).
void HandMilestoneListsTo(LevelTracker& tracker, const GameAssets& assets) {
    const AdjustAnalyticEventConfig* sheet =
        assets.servicesConfig ? assets.servicesConfig->adjustEventConfig.get() : nullptr;
    if (!sheet) return;
    tracker.SetMilestoneLists(
        LevelMilestoneLists{sheet->GetListPlayLevel(), sheet->GetListPlayLevelFirstTime(), sheet->GetListInter()});
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Start(const SessionOptions& options, std::unique_ptr<engine::IClock> clock) {
    // The runtime first: the data folder, the store and every registry belong to it.
    std::unique_ptr<GameSession> session(new GameSession());
    session->m_Runtime = std::make_unique<engine::Runtime>(std::move(clock));
    if (!engine::DataPaths::Setup(options.dataDir)) {
        session->m_Stopped = true;  // nothing ran, nothing to save
        return nullptr;
    }
    // A store that cannot be opened falls back to memory; the run goes on and says so.
    engine::PlayerPrefs::Open(engine::DataPaths::Current());
    // A frame that saves only hands the changes over; the disk may take milliseconds.
    engine::PlayerPrefs::Instance().SetBackgroundSaves(true);
    if (session->m_Runtime->isVirtualClock()) {
        // On the virtual clock the calendar moves with the game, so level times and play-time ticks
        // read as they would have in a real session of the same length.
        const DateTime start =
            options.calendarStartTicks ? DateTime::FromTicks(*options.calendarStartTicks) : DateTime::Now();
        engine::Runtime* rt = session->m_Runtime.get();
        DateTime::SetNowSource([start, rt] {
            return DateTime::FromTicks(
                start.ticks +
                static_cast<int64_t>(rt->time().unscaledTime * static_cast<double>(DateTime::TICKS_PER_SECOND)));
        });
    }
    session->m_Assets = LoadGameAssets(AssetsFolder(options.assetsDir));
    if (!session->m_Assets->ok()) {
        engine::Log::Error("the game cannot start: its content in " + session->m_Assets->folder +
                           " has errors (see above)");
        return nullptr;
    }
    if (!options.backend.empty()) {
        session->m_Assets->deployment->UseBackend(options.backend);
        engine::Log::Info("every outside call goes to the backend at " + options.backend);
    }
    if (session->m_Runtime->isVirtualClock()) WaitForTheNetworkBetweenFrames(*session->m_Runtime);
    session->m_Tracker = std::make_unique<LevelTracker>();
    HandMilestoneListsTo(*session->m_Tracker, *session->m_Assets);
    session->m_Parts = std::make_unique<GameSceneParts>();
    const GameAssets& assets = *session->m_Assets;
    GameSceneParts& parts = *session->m_Parts;
    session->m_Runtime->LoadScene("Game", [&](engine::Scene& scene) {
        parts = BuildGameScene(scene, assets);
        if (options.consentApplies) {
            sdk::ads::StandInAdSettings network;
            network.countryCode = "DE";
            network.consentDialogState = sdk::ads::ConsentDialogState::Applies;
            parts.consent->adNetworkSdk = sdk::ads::StandInAdNetwork::Attach(*session->m_Runtime, network);
        }
        if (options.addParticipants) options.addParticipants(*parts.controllers);
    });
    if (options.openDeveloperMenu) {
        if (CheatCode* menu = ModuleController::cheatCode())
            menu->OpenForDeveloper();
        else
            engine::Log::Warning("--dev-menu: this run has no developer menu");
    }
    return session;
}

GamePlayGroup* GameSession::gamePlay() const { return m_Parts ? m_Parts->gamePlay : nullptr; }

bool GameSession::StepUntilStarted(double limitSeconds) {
    engine::Runtime& rt = *m_Runtime;
    const double begin = rt.time().unscaledTime;
    for (;;) {
        const EventController* bus = EventController::Instance();
        if (bus && bus->isSetUp()) return true;
        if (rt.time().unscaledTime - begin > limitSeconds) {
            engine::Log::Error("the game did not start within " + std::to_string(static_cast<int>(limitSeconds)) +
                               " s: the consent screen waits for the player");
            return false;
        }
        rt.Step(1.0f / 60.0f);
    }
}

void GameSession::Stop(bool quitNoticeSent) {
    if (m_Stopped || !m_Runtime) return;
    m_Stopped = true;
    if (!quitNoticeSent) m_Runtime->SendQuit();
    engine::PlayerPrefs::Instance().Save();
    engine::PlayerPrefs::Instance().WaitForSaves();
}

GameSession::~GameSession() {
    Stop();
    // Reverse order of creation: the tracker gives up its registration in the runtime, then the runtime
    // takes its scene, registries, store and clock source with it; the content last.
    m_Tracker.reset();
    m_Runtime.reset();
}

}  // namespace Zorvo::App
