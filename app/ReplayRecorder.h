#pragma once
// Records a run for `unwind replay` (--record FILE): the header with a copy of the store the run
// starts from, the length of every frame, each press that reached something between frames (rolls,
// tray slots, the screens' buttons: boosters, retry, next), each level's result and the last frame.
// See ReplayFile.h for the lines.
//
// Usage: open it before the session starts (it copies the store then), AttachTo the session's
// options, play, stop the session, then Finish. Taps made through TapAtScreen report to the
// recorder that is open, at most one at a time.
//
// Failure: a file that cannot be created fails Open (logged), so a run asked to record never runs
// unrecorded. A write that fails later is logged once; the game goes on.
// Main thread only; nothing in the frame loop allocates once the clock line's text is built.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/BoardInput.h"
#include "app/CommandLine.h"
#include "app/ReplayFile.h"

namespace engine {
class Runtime;
}

namespace Zorvo::App {

struct SessionOptions;

class ReplayRecorder {
public:
    // Records to `options.recordFile` the run `options` asks for; `source` names it (headless, autoplay).
    static std::unique_ptr<ReplayRecorder> Open(const Options& options, std::string_view source);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Adds the participant that writes the header and the results, after whatever `options` adds.
    void AttachTo(SessionOptions& options);
    // After the session stopped: the frames still counted and the end line.
    void Finish();

    // The recorder that is open, or null.
    static ReplayRecorder* Current();
    void OnTap(engine::Vec2 point, TapTarget target);
    // A press or release the window's pointer router gives the game, in a frame's input stage.
    void OnPointer(engine::Vec2 point, bool down);

private:
    ReplayRecorder() = default;
    void OnAwake();
    void OnFrame();
    void FlushClock();
    void Write(const std::string& line);

    std::string m_path;
    std::ofstream m_out;
    ReplayHeader m_header;
    engine::Runtime* m_runtime = nullptr;
    int m_hook = -1;
    double m_lastRealtime = 0;
    double m_runSeconds = -1;  // the frame length of the frames not yet written
    int64_t m_runFrames = 0;
    bool m_headerWritten = false;
    std::vector<std::string> m_early;  // lines made before the header could be written
    bool m_writeFailed = false;
    bool m_finished = false;
};

}  // namespace Zorvo::App
