#pragma once
// The web requests of one engine runtime: sends what WebRequest::Send hands over to a worker thread and
// delivers the answers on the main thread at the start of the next frame (the input stage), before
// components and routines run, so a routine awaiting a request resumes in the frame its answer arrives.
//
//   engine::WebRequests::Of(runtime).SetMaxInFlight(2);
//
// Policy: at most maxInFlight requests are on the network at once; the others wait and start in the order
// sent. A frame never waits on the network: it only takes the answers already there. Requests whose owner
// component has been destroyed are cancelled at the next frame. The runtime's end cancels every request
// still open (no callbacks run then) and stops the worker without waiting for any server.
// A time limit is always kept on the network's own (wall) time; with a timeout clock it is kept on that
// clock as well, so a test on the virtual clock sees a hung server time out without waiting for it.
//
// Thread: main thread only, except WaitForAnswer.
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Component;
class IClock;
class Runtime;
namespace detail {
struct WebExchange;
class WebWorker;
}  // namespace detail

class WebRequests {
public:
    static constexpr int DEFAULT_MAX_IN_FLIGHT = 4;
    static constexpr float DEFAULT_TIMEOUT_SECONDS = 30;
    static constexpr size_t DEFAULT_MAX_ANSWER_BYTES = size_t{16} << 20;

    // Made through Of(), which ties it to the runtime's lifetime.
    explicit WebRequests(Runtime& runtime);
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // The web requests of `runtime`, made on first use; they live as long as the runtime.
    static WebRequests& Of(Runtime& runtime);

    // --- settings (at least 1; applies to requests not yet started)
    void SetMaxInFlight(int count);
    int maxInFlight() const { return m_maxInFlight; }
    // For requests that set no time limit of their own; 0 for none.
    void SetDefaultTimeout(float seconds) { m_defaultTimeoutSeconds = seconds; }
    // Also measures every time limit on `clock` (null: the network's own time only). Applies to requests
    // sent afterwards. A request past its limit on it ends as a timeout, like one the network gave up on.
    void SetTimeoutClock(const IClock* clock) { m_timeoutClock = clock; }
    // Answers longer than this end as connection errors; 0 for no limit.
    void SetMaxAnswerBytes(size_t bytes) { m_maxAnswerBytes = bytes; }

    // Requests sent and not yet delivered, cancelled ones until the worker has let them go.
    size_t openCount() const { return m_open.size(); }
    // What the worker holds: waiting in its queue, and on the network.
    struct Counts {
        size_t queued = 0;
        size_t inFlight = 0;
    };
    Counts workerCounts() const;

    // Blocks until the worker has an answer for the next frame to deliver, or `limit` has passed. For
    // tools and tests that must wait for the network; a frame never calls it. Any thread.
    bool WaitForAnswer(std::chrono::milliseconds limit) const;

    // Engine-internal: WebRequest::Send lands here.
    void Submit(const std::shared_ptr<detail::WebExchange>& exchange, Component* owner);

private:
    void Deliver();
    void Close(detail::WebExchange& exchange);
    // Logs a failure and runs the completion of an exchange whose answer is in `delivered`.
    static void Complete(detail::WebExchange& exchange);

    Runtime& m_runtime;
    int m_hook = 0;
    int m_maxInFlight = DEFAULT_MAX_IN_FLIGHT;
    float m_defaultTimeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
    size_t m_maxAnswerBytes = DEFAULT_MAX_ANSWER_BYTES;
    const IClock* m_timeoutClock = nullptr;
    std::shared_ptr<detail::WebWorker> m_worker;  // started by the first request
    std::vector<std::shared_ptr<detail::WebExchange>> m_open;
    std::vector<std::shared_ptr<detail::WebExchange>> m_arrived;   // reused every frame
    std::vector<std::shared_ptr<detail::WebExchange>> m_timedOut;  // likewise
};

}  // namespace engine
