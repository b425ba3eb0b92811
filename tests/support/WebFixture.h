#pragma once
// A runtime on the virtual clock, its web requests, a loopback server and the warning lines written.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/WebRequests.h"
#include "tests/support/LoopbackServer.h"

namespace web_test {

constexpr float FRAME = 1.0f / 16.0f;

class WebFixture : public ::testing::Test {
public:
    WebFixture() {
        m_token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t != engine::LogType::Log) lines.push_back(m);
        });
    }
    ~WebFixture() override { engine::Log::Unsubscribe(m_token); }

    // Steps frames until `done` holds, waiting for the worker (never longer than `limit` in all) between
    // frames rather than spinning.
    template <class Done>
    bool StepUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            web.WaitForAnswer(std::chrono::milliseconds(100));
            rt.Step(FRAME);
        }
        return true;
    }
    bool StepUntilDone(const engine::WebRequest& request) {
        return StepUntil([&] { return request.isDone(); });
    }
    // Steps until the worker has let go of every request sent, the cancelled ones included.
    bool StepUntilSettled() {
        return StepUntil([&] { return web.openCount() == 0; });
    }

    // Declared first: it outlives the runtime, whose end closes the connections to it.
    LoopbackServer server;
    engine::Runtime rt;
    engine::WebRequests& web = engine::WebRequests::Of(rt);
    std::vector<std::string> lines;  // warnings and errors

private:
    int m_token = 0;
};

}  // namespace web_test
