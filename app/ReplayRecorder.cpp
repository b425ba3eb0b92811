#include "app/ReplayRecorder.h"

#include <filesystem>

#include "app/GameSession.h"
#include "app/LevelResultWatch.h"
#include "app/Version.h"
#include "core/base/Pool.h"
#include "core/data/DateTime.h"
#include "core/data/PlayerSecret.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"

namespace Zorvo::App {

namespace {

ReplayRecorder* s_current = nullptr;

// The store's bytes, or empty when there is none yet (a fresh install). A store too big to carry
// is logged and left out: the replay then starts from a fresh install.
std::string CopyOf(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    engine::FileText copy = engine::ReadFileText(file.string());
    if (!copy.error.empty()) {
        engine::Log::Warning("record: the store " + file.string() + " could not be copied (" + copy.error +
                             "): the replay starts from a fresh install");
        return {};
    }
    return copy.text;
}

}  // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const Options& options, std::string_view source) {
    const std::string& path = options.recordFile;
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder());
    recorder->m_path = path;
    recorder->m_out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!recorder->m_out) {
        engine::Log::Error("record: cannot write " + path);
        return nullptr;
    }
    ReplayHeader& h = recorder->m_header;
    h.version = VersionText();
    h.source = std::string(source);
    h.seed = options.seed.value_or(Options::HEADLESS_SEED);
    h.offline = options.offline;
    h.consent = options.consent;
    const std::filesystem::path store =
        std::filesystem::path(engine::DataPaths::Resolve(options.dataDir)) / engine::PlayerPrefs::FILE_NAME;
    h.store = CopyOf(store);
    if (!h.store.empty()) h.storeWal = CopyOf(store.string() + "-wal");
    s_current = recorder.get();
    return recorder;
}

ReplayRecorder::~ReplayRecorder() {
    if (s_current == this) s_current = nullptr;
}

ReplayRecorder* ReplayRecorder::Current() { return s_current; }

void ReplayRecorder::AttachTo(SessionOptions& options) {
    auto earlier = std::move(options.addParticipants);
    options.addParticipants = [this, earlier](engine::GameObject& controllers) {
        if (earlier) earlier(controllers);
        // Counting starts with the first frame; the bus wakes its participants only after the start-up.
        m_runtime = &engine::Runtime::Current();
        m_lastRealtime = m_runtime->time().realtimeSinceStartup;
        m_header.startTicks = DateTime::Now().ticks;  // no frame has run: the calendar reads the start
        m_hook = m_runtime->AddHook(engine::FrameStage::Input, [this] { OnFrame(); });
        auto& watch = controllers.AddChild("ReplayRecorder").AddComponent<LevelResultWatch>();
        watch.onAwake = [this] { OnAwake(); };
        watch.onLevelEnd = [this](const LevelResult& r) {
            FlushClock();
            Write(LevelEndLine(r.level, r.win, r.moves));
            m_out.flush();
        };
    };
}

void ReplayRecorder::OnAwake() {
    // The record is loaded and any --level applied.
    if (const PlayerSecret* player = Pool::Get<PlayerSecret>()) m_header.level = player->level;
    m_headerWritten = true;
    Write(HeaderLine(m_header));
    for (const std::string& line : m_early) Write(line);
    m_early.clear();
    m_out.flush();
}

void ReplayRecorder::OnFrame() {
    // Measured on the clock itself rather than the capped frame time, so a replay gives the same frames.
    const double now = m_runtime->time().realtimeSinceStartup;
    const double seconds = now - m_lastRealtime;
    m_lastRealtime = now;
    if (seconds == m_runSeconds) {
        ++m_runFrames;
        return;
    }
    FlushClock();
    m_runSeconds = seconds;
    m_runFrames = 1;
}

void ReplayRecorder::FlushClock() {
    if (m_runFrames == 0) return;
    Write(ClockLine(m_runSeconds, m_runFrames));
    m_runFrames = 0;
    m_runSeconds = -1;
}

void ReplayRecorder::OnTap(engine::Vec2 point, TapTarget target) {
    const char* name = TapTargetName(target);
    if (!name || !m_runtime || m_finished) return;  // a press on nothing changes nothing
    FlushClock();
    Write(TapLine(m_runtime->time().frameCount, point, name));
    m_out.flush();  // a run that crashes keeps every press it made
}

void ReplayRecorder::OnPointer(engine::Vec2 point, bool down) {
    if (!m_runtime || m_finished) return;
    FlushClock();
    const engine::Application& app = m_runtime->application();
    Write(PressLine(m_runtime->time().frameCount, point, down, app.screenWidth, app.screenHeight));
    m_out.flush();
}

void ReplayRecorder::Finish() {
    if (m_finished) return;
    m_finished = true;
    if (!m_runtime) return;  // the game never started: the file holds nothing to play
    m_runtime->RemoveHook(m_hook);
    if (!m_headerWritten) return;  // nor did its bus wake
    FlushClock();
    Write(EndLine(m_runtime->time().frameCount));
    m_out.flush();
    if (!m_out && !m_writeFailed) engine::Log::Error("record: writing " + m_path + " failed");
    if (s_current == this) s_current = nullptr;
}

void ReplayRecorder::Write(const std::string& line) {
    if (!m_headerWritten) {  // the header waits for the bus to wake (a consent screen may come first)
        m_early.push_back(line);
        return;
    }
    m_out << line << '\n';
    if (!m_out && !m_writeFailed) {
        m_writeFailed = true;
        engine::Log::Error("record: writing " + m_path + " failed; the rest of the run is not recorded");
    }
}

}  // namespace Zorvo::App
