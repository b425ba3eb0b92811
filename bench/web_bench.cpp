// What a delivered web request adds to the frame that delivers it: a frame that hands one answer over
// (with its completion callback) against the same frame with nothing to hand over. Only the frame is
// timed; the round trip to the loopback server before it is not.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/WebRequests.h"

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int ROUND_TRIPS = 3000;

class Server {
public:
    Server() {
        std::signal(SIGPIPE, SIG_IGN);
        m_server.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("1700000000", "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~Server() {
        m_server.stop();
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/time"; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

double TimedFrame(engine::Runtime& rt) {
    const auto start = std::chrono::steady_clock::now();
    rt.Step(FRAME);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FrameDeliveringOneAnswer(benchmark::State& state) {
    Server server;
    engine::Runtime rt;
    engine::WebRequests& web = engine::WebRequests::Of(rt);
    size_t bytes = 0;
    for (auto _ : state) {
        engine::WebRequest request = engine::WebRequest::Get(server.url());
        request.OnComplete([&bytes](const engine::WebRequest& r) { bytes += r.text().size(); });
        request.Send();
        if (!web.WaitForAnswer(std::chrono::seconds(2))) {
            state.SkipWithError("no answer from the loopback server");
            break;
        }
        state.SetIterationTime(TimedFrame(rt));
        if (!request.succeeded()) {
            state.SkipWithError(request.error().c_str());
            break;
        }
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_FrameDeliveringOneAnswer)->UseManualTime()->Iterations(ROUND_TRIPS)->Unit(benchmark::kMicrosecond);

// The baseline: the same runtime with its worker started and idle.
void BM_FrameWithNothingToDeliver(benchmark::State& state) {
    Server server;
    engine::Runtime rt;
    engine::WebRequests& web = engine::WebRequests::Of(rt);
    engine::WebRequest warmUp = engine::WebRequest::Get(server.url());
    warmUp.Send();
    web.WaitForAnswer(std::chrono::seconds(2));
    rt.Step(FRAME);
    for (auto _ : state) state.SetIterationTime(TimedFrame(rt));
}
BENCHMARK(BM_FrameWithNothingToDeliver)->UseManualTime()->Iterations(ROUND_TRIPS)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
