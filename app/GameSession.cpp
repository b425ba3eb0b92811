#include "app/GameSession.h"

#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "core/data/DateTime.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tracking/LevelTracker.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace Zorvo::App {

std::unique_ptr<GameSession> GameSession::Start(const SessionOptions& options,
                                                std::unique_ptr<engine::IClock> clock) {
    // The runtime first: the data folder, the store and every registry belong to it.
    std::unique_ptr<GameSession> session(new GameSession());
    session->m_Runtime = std::make_unique<engine::Runtime>(std::move(clock));
    if (!engine::DataPaths::Setup(options.dataDir)) {
        session->m_Stopped = true;  // nothing ran, nothing to save
        return nullptr;
    }
    // A store that cannot be opened falls back to memory; the run goes on and says so.
    engine::PlayerPrefs::Open(engine::DataPaths::Current());
    if (session->m_Runtime->isVirtualClock()) {
        // On the virtual clock the calendar moves with the game, so level times and play-time ticks
        // read as they would have in a real session of the same length.
        const DateTime start = DateTime::Now();
        engine::Runtime* rt = session->m_Runtime.get();
        DateTime::SetNowSource([start, rt] {
            return DateTime::FromTicks(start.ticks + static_cast<int64_t>(rt->time().unscaledTime *
                                                                          static_cast<double>(DateTime::TICKS_PER_SECOND)));
        });
    }
    session->m_Assets = LoadGameAssets(AssetsFolder(options.assetsDir));
    if (!session->m_Assets->ok()) {
        engine::Log::Error("the game cannot start: its content in " + session->m_Assets->folder +
                           " has errors (see above)");
        return nullptr;
    }
    session->m_Tracker = std::make_unique<LevelTracker>();
    session->m_Parts = std::make_unique<GameSceneParts>();
    const GameAssets& assets = *session->m_Assets;
    GameSceneParts& parts = *session->m_Parts;
    session->m_Runtime->LoadScene("Game", [&](engine::Scene& scene) {
        parts = BuildGameScene(scene, assets);
        if (options.addParticipants) options.addParticipants(*parts.controllers);
    });
    return session;
}

GamePlayGroup* GameSession::gamePlay() const { return m_Parts ? m_Parts->gamePlay : nullptr; }

void GameSession::Stop(bool quitNoticeSent) {
    if (m_Stopped || !m_Runtime) return;
    m_Stopped = true;
    if (!quitNoticeSent) m_Runtime->SendQuit();
    engine::PlayerPrefs::Instance().Save();
}

GameSession::~GameSession() {
    Stop();
    // Reverse order of creation: the tracker gives up its registration in the runtime, then the runtime
    // takes its scene, registries, store and clock source with it; the content last.
    m_Tracker.reset();
    m_Runtime.reset();
}

}  // namespace Zorvo::App
