/*
 * Buffers JSON lines for one service and appends them to its file, while tracking when the service
 * counts as ready. Begin puts a line into the pending or the held buffer; once readiness is noted,
 * held lines move to pending, and Flush writes pending out. Readiness is not pushed by a timer: it
 * is noticed on Start, WhenReady, Begin or the frame step. A per-runtime writer steps the live
 * sinks each frame. A line must be finished before the next Begin or Flush, because both may move
 * or clear the text it is being built in.
 */
#include "platform/sdk/analytics/StandInSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/engine/DataPaths.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace sdk {

namespace {

double ClockNow() { return engine::Time::Get().realtimeSinceStartup; }

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// The sink owns this through a shared pointer and the frame writer holds a weak one. A step locks
// it, so the state outlives a ready action that destroys its own sink.
struct StandInSink::State {
    std::string service;
    StandInOptions options;
    bool holdUntilReady = false;

    bool started = false;
    double startedAt = 0;
    bool readyNoted = false;
    std::vector<std::function<void()>> whenReady;

    std::string pending;
    std::string held;  // lines begun before readiness, for a sink that holds them
    bool sessionWritten = false;

    int fd = -1;
    bool failing = false;  // since the last good write; its incident is logged
    bool noFolderSaid = false;

    ~State() {
        Flush();
        if (fd >= 0) ::close(fd);
    }

    // Worked out afresh from the clock: started at 10 with a delay of 1, it turns true at 11. It
    // can be true before readyNoted is, which is why callers run NoteReadyIfSo first.
    bool IsReady() const {
        return started && !options.neverReady && ClockNow() >= startedAt + options.readyDelaySeconds;
    }

    std::string Folder() const {
        if (!options.folder.empty()) return options.folder;
        const std::string& data = engine::DataPaths::Current();
        return data.empty() ? std::string() : data + "/analytics";
    }

    std::string FilePath() const {
        const std::string folder = Folder();
        return folder.empty() ? folder : folder + "/" + service + ".jsonl";
    }

    // What a buffer may hold before its oldest lines go.
    void Bound(std::string& buffer, const char* what) {
        // The whole buffer goes, not just the excess. Begin checks before adding its line, so the
        // size can pass the limit by what is added after the check.
        if (buffer.size() <= MAX_PENDING_BYTES) return;
        engine::Log::Error("Analytics stand-in " + service + ": " + std::to_string(LineCount(buffer)) + " " + what +
                           " lines dropped; the file could not take them");
        buffer.clear();
    }

    // The first time readiness is seen: its line, the held lines, the waiting actions.
    void NoteReadyIfSo() {
        if (readyNoted || !IsReady()) return;
        // Set before the actions run, so one that calls Begin or WhenReady on this sink does not
        // enter this work again.
        readyNoted = true;
        // Held lines were begun before readiness, so they come first.
        pending += held;
        held.clear();
        // A start that is ready at once has no moment worth a line.
        if (options.readyDelaySeconds > 0)
            BeginOn(pending, "ready").Double("delay", options.readyDelaySeconds).Finish();
        std::vector<std::function<void()>> actions;
        // The list is emptied first, so the loop runs over a local copy that no action can change.
        actions.swap(whenReady);
        for (auto& action : actions)
            if (action) action();
    }

    JsonLine BeginOn(std::string& buffer, std::string_view kind) {
        // The session line goes into whichever buffer gets the first line, just ahead of it. It is
        // finished before the second writer starts on the same buffer.
        if (!sessionWritten) {
            sessionWritten = true;
            JsonLine session(buffer);
            session.Double("t", ClockNow()).Text("kind", "session").Text("service", service);
            session.Text("utc", engine::DateTime::UtcNow().ToString()).Finish();
        }
        JsonLine line(buffer);
        line.Double("t", ClockNow()).Text("kind", kind);
        return line;
    }

    bool Open() {
        const std::string folder = Folder();
        if (folder.empty()) {
            if (!noFolderSaid)
                engine::Log::Info("Analytics stand-in " + service + ": no data folder, so its lines are not kept");
            noFolderSaid = true;
            return false;
        }
        // The result is not looked at, since a folder that could not be made shows up as a failed
        // open just below.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string path = FilePath();
        // Appending keeps the lines of earlier runs, and close-on-exec keeps the descriptor out of
        // programs started from here.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) Fail("cannot open " + path + ": " + std::strerror(errno));
        return fd >= 0;
    }

    void Fail(const std::string& why) {
        // One error per incident: further failures stay quiet until a flush succeeds and clears
        // the flag.
        if (!failing) engine::Log::Error("Analytics stand-in " + service + ": " + why + "; its lines wait");
        failing = true;
        // Closing makes the next Flush open the file anew, so it recovers if the cause has gone.
        if (fd >= 0) ::close(fd);
        fd = -1;
        Bound(pending, "waiting");
    }

    bool Flush() {
        // With nothing to write the file is not even opened, so a silent sink creates none.
        if (pending.empty()) return true;
        if (fd < 0 && !Open()) {
            // Nowhere to keep them at all: a run without a data folder drops them.
            if (Folder().empty()) pending.clear();
            return false;
        }
        size_t written = 0;
        while (written < pending.size()) {
            const ssize_t n = ::write(fd, pending.data() + written, pending.size() - written);
            // A signal interrupted the call before anything was written; the same bytes are tried
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // What the file already took must go, or the next try would repeat it: with 60 of
                // 100 bytes written, the last 40 stay. This comes before Fail, which measures what
                // is left.
                pending.erase(0, written);
                Fail("cannot write " + FilePath() + ": " + std::strerror(n < 0 ? errno : EIO));
                return false;
            }
            written += static_cast<size_t>(n);
        }
        pending.clear();
        if (failing) engine::Log::Info("Analytics stand-in " + service + ": lines are written again");
        failing = false;
        return true;
    }

    void Tick() {
        // Readiness first, so held lines, the ready line and whatever the actions log go out in
        // this same frame's write.
        NoteReadyIfSo();
        Flush();
    }
};

namespace {

// One per runtime: steps every live sink at the end of each frame, and flushes them when the runtime
// ends (after its scenes, so whatever the scenes said on quit is in).
struct FrameWriter {
    std::vector<std::weak_ptr<StandInSink::State>> sinks;

    ~FrameWriter() {
        for (auto& weak : sinks)
            if (auto state = weak.lock()) state->Flush();
    }
    void Tick() {
        // By index: a ready action may make another sink.
        for (size_t i = 0; i < sinks.size(); ++i)
            if (auto state = sinks[i].lock()) state->Tick();
        // Dead entries are removed after the loop, so the indexes stay valid while it runs.
        std::erase_if(sinks, [](const auto& weak) { return weak.expired(); });
    }
};

// Its address is the key for the runtime's service table; the value plays no part.
const int FRAME_WRITER_KEY = 0;

void Register(const std::shared_ptr<StandInSink::State>& state) {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    // Without a runtime no frame steps this sink: its lines go out on Flush or when it is
    // destroyed.
    if (!rt) return;
    auto* writer = static_cast<FrameWriter*>(rt->FindService(&FRAME_WRITER_KEY));
    if (!writer) {
        auto made = std::make_shared<FrameWriter>();
        writer = made.get();
        rt->AddService(&FRAME_WRITER_KEY, made);
        // The hook holds a bare pointer, so it relies on the runtime keeping the service for as
        // long as it calls hooks.
        rt->AddHook(engine::FrameStage::Draw, [writer] { writer->Tick(); });
    }
    writer->sinks.push_back(state);
}

}  // namespace

StandInSink::StandInSink(std::string service, StandInOptions options, bool holdUntilReady)
    : m_State(std::make_shared<State>()) {
    m_State->service = std::move(service);
    m_State->options = std::move(options);
    m_State->holdUntilReady = holdUntilReady;
    Register(m_State);
}

// Letting go of the state flushes and closes the file, or leaves that to a frame step that has it
// locked.
StandInSink::~StandInSink() = default;

void StandInSink::Start() {
    if (m_State->started) return;
    m_State->started = true;
    m_State->startedAt = ClockNow();
    // With no delay, actions already waiting run inside this call.
    m_State->NoteReadyIfSo();
}

bool StandInSink::IsStarted() const { return m_State->started; }

bool StandInSink::IsReady() const { return m_State->IsReady(); }

void StandInSink::WhenReady(std::function<void()> action) {
    // Actions that were waiting run here first, so they keep their place ahead of this one.
    m_State->NoteReadyIfSo();
    if (m_State->readyNoted) {
        if (action) action();
        return;
    }
    m_State->whenReady.push_back(std::move(action));
}

JsonLine StandInSink::Begin(std::string_view kind) {
    State& s = *m_State;
    // This must come before the buffer is chosen: it may empty the held lines into pending, and a
    // line begun now belongs after them.
    s.NoteReadyIfSo();
    const bool hold = s.holdUntilReady && !s.readyNoted;
    std::string& buffer = hold ? s.held : s.pending;
    s.Bound(buffer, hold ? "held" : "waiting");
    return s.BeginOn(buffer, kind);
}

bool StandInSink::Flush() { return m_State->Flush(); }

const std::string& StandInSink::service() const { return m_State->service; }

std::string StandInSink::FilePath() const { return m_State->FilePath(); }

}  // namespace sdk
