/*
 * Plays a recorded run again in a game session and stops at the first point where the two differ.
 * RunReplay puts the recorded store in place and seeds the random generators before it starts the
 * session, then hands the entries to Player in file order. Clock entries run the frames; the other
 * kinds act or check between them. Window presses take a second path, through WindowPointer's hook
 * inside those frames, and level ends come back through a queue that LevelResultWatch fills. The
 * exit status is 2 when the replay cannot start, 1 when it parts from the recording, meets a
 * script error or cannot write its picture, and otherwise 0.
 */
#include "app/ReplayCommand.h"

#include <deque>
#include <filesystem>
#include <ostream>

#include "app/BoardInput.h"
#include "app/GameSession.h"
#include "app/LevelOverride.h"
#include "app/LevelResultWatch.h"
#include "app/ReplayFile.h"
#include "app/Version.h"
#include "gameplay/play/GamePlayGroup.h"
#include "platform/backend/Offscreen.h"
#include "platform/backend/PointerRouter.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/AdScreen.h"
#include "util/RandomUtils.h"

namespace Zorvo::App {

namespace {

// Without --data-dir the replay plays in a scratch folder: it never touches the player's progress.
std::string ScratchDataDir() {
    // The folder has a fixed name, so what an earlier replay left is removed first; otherwise
    // PutStore would find that store and refuse. A failed removal is not reported here but ends in
    // that same refusal.
    auto dir = std::filesystem::temp_directory_path() / "unwind-replay";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return dir.string();
}

// The recorded store goes into the folder before the game opens it. False, logged, when it cannot.
bool PutStore(const std::string& dir, const ReplayHeader& header) {
    const std::filesystem::path store = std::filesystem::path(dir) / engine::PlayerPrefs::FILE_NAME;
    std::error_code ec;
    // An existing store is refused rather than overwritten: the folder may be one the user named,
    // with real progress in it.
    if (std::filesystem::exists(store, ec)) {
        engine::Log::Error("replay: " + dir + " already holds saved progress; give an empty folder");
        return false;
    }
    if (header.store.empty()) return true;  // recorded on a fresh install
    std::filesystem::create_directories(dir, ec);
    // A write-ahead log can hold changes the main file does not have yet, so both are put back. An
    // empty one is skipped.
    for (const auto& [path, bytes] :
         {std::pair{store.string(), &header.store}, std::pair{store.string() + "-wal", &header.storeWal}}) {
        if (bytes->empty()) continue;
        if (std::string why = engine::WriteFileAtomically(path, *bytes); !why.empty()) {
            engine::Log::Error("replay: cannot put the recorded store in " + path + ": " + why);
            return false;
        }
    }
    return true;
}

// Serves the printed results and the mismatch messages alike, for example "level 12 win moves 30".
std::string Describe(const LevelResult& r) {
    return "level " + std::to_string(r.level) + (r.win ? " win" : " loss") + " moves " + std::to_string(r.moves);
}

// Steps the recorded entries; the first way the replay parts from the recording ends it.
class Player {
public:
    // `heard` is held by reference and shared with the level watch: the watch adds at the back,
    // Play takes from the front.
    Player(engine::Runtime& rt, std::string file, std::deque<LevelResult>& heard)
        : m_rt(rt),
          m_clock(dynamic_cast<engine::VirtualClock*>(&rt.clock())),
          m_file(std::move(file)),
          m_heard(heard) {}

    // Empty when the entry replayed as recorded, else what went otherwise.
    std::string Play(const ReplayEntry& e) {
        // For Tap, Press and End entries `frames` is the frame number they belong to; for Clock it
        // is how many frames to run.
        const int64_t frame = m_rt.time().frameCount;
        switch (e.kind) {
            case ReplayEntry::Kind::Clock:
                for (int64_t i = 0; i < e.frames; ++i) {
                    // The clock moves before the frame runs, so each frame sees the recorded step
                    // of time.
                    m_clock->Advance(e.seconds);
                    m_rt.Frame();
                }
                return {};
            case ReplayEntry::Kind::Tap: {
                // A tap is made here, between frames, so the number must match exactly. It is
                // checked first: a tap at the wrong moment would change the board before the
                // mismatch is told.
                if (frame != e.frames)
                    return At(e, "the press came after frame " + std::to_string(e.frames) +
                                     ", the replay stands at frame " + std::to_string(frame));
                const char* reached = TapTargetName(TapAtScreen(e.point).target);
                if (!reached || e.target != reached)
                    return At(e, "the press reached " + std::string(reached ? reached : "nothing") +
                                     ", in the recording it reached " + e.target);
                return {};
            }
            case ReplayEntry::Kind::Press:
                // Given to the game inside its frame's input stage, by the window's pointer path.
                if (frame < e.frames)
                    return At(e, "the press belongs to frame " + std::to_string(e.frames) +
                                     ", the replay stands at frame " + std::to_string(frame));
                return {};
            // Each entry uses up one heard result, so ends are compared in the order they
            // happened. The frames that lead to the end must have run by now, or the queue is
            // still empty.
            case ReplayEntry::Kind::LevelEnd: {
                const LevelResult recorded{e.level, e.win, e.moves};
                if (m_heard.empty()) return At(e, "the recording ended " + Describe(recorded) + ", the replay did not");
                const LevelResult replayed = m_heard.front();
                m_heard.pop_front();
                if (replayed.level != e.level || replayed.win != e.win || replayed.moves != e.moves)
                    return At(e, "the recording ended " + Describe(recorded) + ", the replay " + Describe(replayed));
                return {};
            }
            case ReplayEntry::Kind::End:
                if (frame != e.frames)
                    return At(e, "the recording ended after frame " + std::to_string(e.frames) + ", the replay at " +
                                     std::to_string(frame));
                // Lets RunReplay tell a finished recording from one that breaks off.
                m_ended = true;
                return {};
        }
        return {};
    }
    bool ended() const { return m_ended; }

private:
    std::string At(const ReplayEntry& e, const std::string& what) const {
        return m_file + ":" + std::to_string(e.line) + ": " + what;
    }

    engine::Runtime& m_rt;
    engine::VirtualClock* m_clock;
    std::string m_file;
    std::deque<LevelResult>& m_heard;
    bool m_ended = false;
};

// The window's presses and releases, given to a pointer router set up as the window sets its own
// (the ads on screen first, then the UI, then the board) in the input stage of their frames.
class WindowPointer {
public:
    // Keeps pointers into `script.entries`, so the script must outlive this object and its entries
    // must not move.
    WindowPointer(engine::Runtime& rt, const ReplayScript& script, bool fromWindow)
        : m_rt(rt), m_router([](engine::Vec2 p) { TapBoardAt(p); }) {
        for (const ReplayEntry& e : script.entries)
            if (e.kind == ReplayEntry::Kind::Press) m_presses.push_back(&e);
        // A recording without window presses leaves the screen size and the ads as they are and
        // sets no hook.
        if (m_presses.empty()) return;
        sdk::ads::AdScreen& ads = sdk::ads::AdScreen::Of(rt);
        // With a player there, a full-screen ad waited for its close button.
        if (fromWindow) ads.fullScreen.SetClosesItself(false);
        m_router.SetOverlay([&rt, &ads](engine::Vec2 p) {
            const engine::Application& app = rt.application();
            return ads.Press(p, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
        });
        // The window's size from the start, so the screens lay out as they did.
        SetScreen(*m_presses.front());
        // The hook holds `this`, so the object must stay where it was built until the destructor
        // takes the hook out.
        m_hook = rt.AddHook(engine::FrameStage::Input, [this] { Deliver(); });
    }
    ~WindowPointer() {
        if (m_hook >= 0) m_rt.RemoveHook(m_hook);
    }

private:
    void SetScreen(const ReplayEntry& e) {
        m_rt.application().screenWidth = e.screenWidth;
        m_rt.application().screenHeight = e.screenHeight;
    }
    void Deliver() {
        const int64_t frame = m_rt.time().frameCount;
        // Presses must be in frame order, since only the next one is looked at. With presses at
        // frames 5, 5 and 9, frame 5 delivers two and the third waits for frame 9.
        for (; m_next < m_presses.size() && m_presses[m_next]->frames == frame; ++m_next) {
            const ReplayEntry& e = *m_presses[m_next];
            // The size comes before the press, because the overlay reads the screen size while it
            // handles the point.
            SetScreen(e);
            e.down ? m_router.Down(e.point) : m_router.Up(e.point);
        }
    }

    engine::Runtime& m_rt;
    engine::backend::PointerRouter m_router;
    std::vector<const ReplayEntry*> m_presses;
    size_t m_next = 0;
    int m_hook = -1;
};

}  // namespace

int RunReplay(const Options& options, std::ostream& out, PlayEndState* endState) {
    const ReplayScript script = ReadReplayFile(options.replayFile);
    // Only a missing header is fatal here. A script with a header and an error is played up to its
    // last good entry, and the error is told afterwards.
    if (!script.header) {
        engine::Log::Error("replay: " + script.error);
        return 2;
    }
    const ReplayHeader& header = *script.header;
    if (header.version != VersionText())
        engine::Log::Warning("replay: " + options.replayFile + " was recorded by unwind " + header.version +
                             ", this is " + VersionText() + ": it may play otherwise");
    const std::string dataDir = options.dataDir.empty() ? ScratchDataDir() : options.dataDir;
    if (!PutStore(dataDir, header)) return 2;
    // Both generators are seeded before the session starts, so numbers drawn during start-up also
    // follow the recording.
    engine::Random::InitState(header.seed);
    RandomUtils::InitState(header.seed);
    if (header.offline) engine::Application::SetDesktopNetwork(engine::NetworkReachability::NotReachable);

    // The level watch writes to these two by reference, so they are declared before the session
    // and outlive it.
    std::deque<LevelResult> heard;
    std::string lastResult = "none";
    SessionOptions sessionOptions{dataDir, options.assetsDir,
                                  [&](engine::GameObject& controllers) {
                                      controllers.AddChild("LevelOverride").AddComponent<LevelOverride>().level =
                                          header.level;
                                      auto& watch = controllers.AddChild("Replay").AddComponent<LevelResultWatch>();
                                      watch.onLevelEnd = [&](const LevelResult& r) {
                                          out << Describe(r) << "\n";
                                          lastResult = r.win ? "win" : "loss";
                                          heard.push_back(r);
                                      };
                                  },
                                  options.backend};
    // Calendar and consent come from the recording, not from this machine, so play that depends on
    // them can repeat.
    sessionOptions.calendarStartTicks = header.startTicks;
    sessionOptions.consentApplies = header.consent;
    auto session = GameSession::Start(sessionOptions);
    if (!session) return 2;
    engine::Runtime& rt = session->runtime();

    // Built before the first entry is played, so that the hook is in place for the first recorded
    // frame.
    WindowPointer pointer(rt, script, header.source == "window");
    Player player(rt, options.replayFile, heard);
    std::string parted;
    for (const ReplayEntry& entry : script.entries) {
        parted = player.Play(entry);
        if (!parted.empty()) break;
    }
    // A mismatch is reported ahead of a script error, and that ahead of a missing end line, which
    // only warns and leaves the status at 0.
    int status = 0;
    if (!parted.empty()) {
        engine::Log::Error("replay: " + parted + "; the replay stops there");
        status = 1;
    } else if (!script.error.empty()) {
        engine::Log::Error("replay: " + script.error + "; the replay stops there");
        status = 1;
    } else if (!player.ended()) {
        engine::Log::Warning("replay: " + options.replayFile +
                             " has no end line (the recorded run did not finish): replayed up to its last line");
    }
    // State and picture are taken before Stop, while the game still stands, and also after a
    // mismatch, where they show the point the replay reached. Without a play group `endState` is
    // left as it was.
    if (GamePlayGroup* play = session->gamePlay(); play && endState) *endState = CapturePlayEndState(*play, lastResult);
    if (!options.screenshotFile.empty()) {
        if (!engine::backend::RenderToPng(rt, options.width, options.height, options.screenshotFile))
            status = 1;
        else
            engine::Log::Info("replay: picture written to " + options.screenshotFile);
    }
    session->Stop();
    return status;
}

}  // namespace Zorvo::App
