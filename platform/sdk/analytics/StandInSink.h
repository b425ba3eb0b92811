#pragma once
// The shared shape of the analytics stand-ins: a readiness that comes a set time after the SDK's start,
// on the runtime's clock, or never; and the service's JSON-lines file, analytics/<service>.jsonl under
// the data folder, holding one object per call the service would have been sent.
//
//   sdk::StandInSink sink("firebase", options);
//   sink.Start();                                  // the SDK's start call: the delay counts from here
//   sink.WhenReady([] { ... });                    // at once when ready, else in the frame it becomes so
//   sdk::JsonLine line = sink.Begin("event");      // "t" and "kind" written
//   line.Text("name", "play_level").Finish();
//
// Policy: lines are buffered and written at the end of each frame (one write when anything is pending),
// on Flush, and when the sink or its runtime ends; a crash loses at most the lines of its frame. "t" is
// the runtime's real-time clock in seconds (virtual in tests and headless runs). The first line of a
// sink's life is a "session" line with the UTC time, so runs appended to one file can be told apart;
// the moment a delayed readiness comes is a "ready" line. A sink that holds lines until ready (Adjust queues what is
// tracked before it is up) writes them, in order, when it becomes ready.
// Failure: a file that cannot be opened or written is one error line per incident; its lines wait for
// the next frame's try, at most MAX_PENDING_BYTES of them (older ones are dropped, with a line saying
// how many). Without a data folder (tools, unit tests) nothing is written, which one info line says.
// Thread: main thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/analytics/JsonLine.h"

namespace sdk {

struct StandInOptions {
    // Seconds on the runtime's clock from the SDK's start call to its readiness.
    double readyDelaySeconds = 0;
    // Never becomes ready: a start that never answers.
    bool neverReady = false;
    // Where the file goes; empty: <data folder>/analytics.
    std::string folder;
};

class StandInSink {
public:
    static constexpr size_t MAX_PENDING_BYTES = 4u << 20;

    // `holdUntilReady`: lines begun before readiness wait for it.
    StandInSink(std::string service, StandInOptions options, bool holdUntilReady = false);
    ~StandInSink();
    StandInSink(const StandInSink&) = delete;
    StandInSink& operator=(const StandInSink&) = delete;

    // The start call of the SDK; later calls change nothing.
    void Start();
    bool IsStarted() const;
    bool IsReady() const;
    // Runs `action` at once when ready, otherwise at the end of the frame in which readiness comes
    // (never, for a sink that is never ready).
    void WhenReady(std::function<void()> action);

    // A new line with "t" and `kind`; the caller adds members and calls Finish before the next Begin.
    JsonLine Begin(std::string_view kind);
    // Writes what is pending now; false when it could not be written.
    bool Flush();

    const std::string& service() const;
    // The file the lines go to; empty while there is no data folder.
    std::string FilePath() const;

    struct State;

private:
    std::shared_ptr<State> m_State;
};

}  // namespace sdk
