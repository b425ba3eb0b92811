#pragma once
// One run of the game: the data folder and preferences, the engine runtime on the clock it is given,
// the authored content and the scene built from it. Headless runs, autoplay, screenshots and the
// window all start the game through this.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Runtime.h"

namespace Zorvo {
class GamePlayGroup;
class LevelTracker;
}  // namespace Zorvo

namespace Zorvo::App {

struct GameAssets;
struct GameSceneParts;

struct SessionOptions {
    std::string dataDir;    // empty: the platform default
    std::string assetsDir;  // empty: the built-in folder
    // Called while the scene is built, to add participants under the run-long controllers.
    std::function<void(engine::GameObject& controllers)> addParticipants;
    // Every outside call goes to this host (--backend); empty: the deployment's hosts.
    std::string backend{};
    // The ad network places the device where a consent dialog applies (--consent), so an install
    // without a stored answer shows the consent screen; otherwise it says no dialog applies.
    bool consentApplies = false;
    // The developer menu opens at the first frame, unlocked without its code (--dev-menu).
    bool openDeveloperMenu = false;
    // A replay's calendar starts where its recording's did (DateTime ticks); unset: now. Virtual clock only.
    std::optional<int64_t> calendarStartTicks{};
};

class GameSession {
public:
    // Null when the data folder or the content cannot be used (the reason is logged).
    static std::unique_ptr<GameSession> Start(const SessionOptions& options,
                                              std::unique_ptr<engine::IClock> clock = nullptr);
    ~GameSession();

    engine::Runtime& runtime() { return *m_Runtime; }
    GamePlayGroup* gamePlay() const;
    // Steps frames until the event bus has finished its set-up (a consent flow ends first; a stored
    // answer or a network that needs no dialog ends it within its answer time). False, logged, when
    // it has not within `limitSeconds`: the consent screen then waits for a player. Virtual clock only.
    bool StepUntilStarted(double limitSeconds = START_UP_TIME_LIMIT);
    static constexpr double START_UP_TIME_LIMIT = 30.0;
    // Sends the quit notice (which saves), unless the window loop already did, and flushes the
    // preferences.
    void Stop(bool quitNoticeSent = false);

private:
    GameSession() = default;

    std::unique_ptr<engine::Runtime> m_Runtime;
    std::unique_ptr<GameAssets> m_Assets;
    std::unique_ptr<LevelTracker> m_Tracker;
    std::unique_ptr<GameSceneParts> m_Parts;
    bool m_Stopped = false;
};

}  // namespace Zorvo::App
