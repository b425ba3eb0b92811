/*
 * Hands sent requests to a worker thread and, in a hook on the input stage, ends those whose
 * answer is back, whose owner is gone or whose time is up. Submit puts an exchange both into
 * m_open and into the worker's queue; Deliver takes it out of m_open when it times out or comes
 * back from the worker. The exchange's stage settles who ends it: whoever first moves it on from
 * Sent does, and a later arrival is passed over. Completions run in the middle of Deliver and may
 * send or cancel requests, which shapes its loops.
 */
#include "platform/engine/WebRequests.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebExchange.h"
#include "platform/engine/WebWorker.h"

namespace engine {

using detail::WebExchange;
using Stage = detail::WebExchange::Stage;

namespace {

// Its address names the web requests among the runtime's services.
const char s_serviceKey = 0;

// Zero and negative seconds give 0, meaning no limit. Anything above gives at least 1, so a tiny
// limit does not round down to none: 0.0001 s gives 1 and 2.5 s gives 2500. The cap of 1e6 s gives
// 1e9 ms, which still fits a 32-bit long.
long Milliseconds(float seconds) {
    return seconds > 0 ? std::max(1L, std::lround(std::min(seconds, 1e6f) * 1000.0f)) : 0L;
}

}  // namespace

WebRequests::WebRequests(Runtime& runtime) : m_runtime(runtime) {
    m_open.reserve(16);
    m_arrived.reserve(16);
    m_timedOut.reserve(16);
    m_hook = m_runtime.AddHook(FrameStage::Input, [this] { Deliver(); });
}

WebRequests::~WebRequests() {
    m_runtime.RemoveHook(m_hook);
    m_worker.reset();  // aborts what is on the network and joins the thread
    // The worker thread has been joined by now, so the exchanges can be written here without a
    // race.
    for (auto& ex : m_open) {
        if (ex->stage != Stage::Sent) continue;
        ex->cancelled.store(true);
        detail::FinishExchange(*ex, WebResult::Cancelled, "cancelled: the engine stopped");
    }
    m_open.clear();
}

WebRequests& WebRequests::Of(Runtime& runtime) {
    if (void* found = runtime.FindService(&s_serviceKey)) return *static_cast<WebRequests*>(found);
    auto made = std::make_shared<WebRequests>(runtime);
    WebRequests& ref = *made;
    runtime.AddService(&s_serviceKey, std::move(made));
    return ref;
}

void WebRequests::SetMaxInFlight(int count) {
    if (count < 1) {
        Log::Warning("web requests: at most " + std::to_string(count) + " in flight taken as 1");
        count = 1;
    }
    m_maxInFlight = count;
    if (m_worker) m_worker->SetMaxInFlight(count);
}

WebRequests::Counts WebRequests::workerCounts() const {
    if (!m_worker) return {};
    const detail::WebWorker::Counts c = m_worker->counts();
    return {c.queued, c.inFlight};
}

bool WebRequests::WaitForAnswer(std::chrono::milliseconds limit) const {
    return m_worker && m_worker->WaitForAnswer(limit);
}

void WebRequests::Submit(const std::shared_ptr<WebExchange>& exchange, Component* owner) {
    if (!m_worker) m_worker = std::make_shared<detail::WebWorker>(m_maxInFlight);
    WebExchange& ex = *exchange;
    ex.owner = Ref<Component>(owner);
    // Negative means no limit was set on the request; 0 is a choice of its own and stays.
    if (ex.timeoutMs < 0) ex.timeoutMs = Milliseconds(m_defaultTimeoutSeconds);
    ex.maxAnswerBytes = m_maxAnswerBytes;
    // Sent at clock time 12.0 with a limit of 30000 ms, the deadline is 42.0. Deliver takes 0 as
    // no deadline.
    ex.deadline = m_timeoutClock && ex.timeoutMs > 0 ? m_timeoutClock->Now() + ex.timeoutMs / 1000.0 : 0;
    ex.worker = m_worker;
    ex.stage = Stage::Sent;
    m_open.push_back(exchange);
    m_worker->Enqueue(exchange);
}

void WebRequests::Deliver() {
    const double now = m_timeoutClock ? m_timeoutClock->Now() : 0;
    for (auto& ex : m_open) {
        if (ex->stage != Stage::Sent) continue;
        if (ex->ownerGone()) {
            detail::CancelExchange(*ex);
        } else if (ex->deadline > 0 && now >= ex->deadline) {
            m_timedOut.push_back(ex);
        }
    }
    // Apart from the loop above: a completion may send new requests into m_open.
    for (auto& exchange : m_timedOut) {
        WebExchange& ex = *exchange;
        // Taken out of m_open already here: when the worker later hands the same exchange back,
        // Close finds nothing and the stage check skips it.
        Close(ex);
        if (ex.stage != Stage::Sent) continue;  // ended by an earlier completion
        ex.cancelled.store(true);               // the worker lets the transfer go
        if (auto worker = ex.worker.lock()) worker->Poke();
        ex.delivered = {WebResult::Timeout, 0, {}, "no answer within the time limit"};
        ex.stage = Stage::Done;
        Complete(ex);
    }
    m_timedOut.clear();
    // The flag is read without the worker's lock, so a frame with no answers does not touch the
    // mutex.
    if (!m_worker || !m_worker->hasAnswers()) return;
    m_worker->TakeAnswers(m_arrived);
    // A completion may send new requests (into m_open) or end other ones; m_arrived is this frame's own.
    for (auto& exchange : m_arrived) {
        WebExchange& ex = *exchange;
        Close(ex);
        if (ex.stage != Stage::Sent) continue;  // cancelled here already
        if (ex.ownerGone() || ex.fetched.result == WebResult::Cancelled) {
            detail::FinishExchange(ex, WebResult::Cancelled, "cancelled");
            continue;
        }
        // The worker writes `fetched`; the answer moves to `delivered` only here, and the stage is
        // set before Complete so that the callback already finds a finished request.
        ex.delivered = std::move(ex.fetched);
        ex.stage = Stage::Done;
        Complete(ex);
    }
    m_arrived.clear();
}

void WebRequests::Complete(WebExchange& ex) {
    if (ex.delivered.result != WebResult::Success)
        Log::Warning("web request " + ex.method + " " + LoggableUrl(ex.url) +
                     " failed: " + WebResultName(ex.delivered.result) + ": " + ex.delivered.error);
    if (ex.completion && ex.handle) {
        // Moved out first: the callback may drop the very handle that holds it.
        WebRequest::Completion done = std::move(ex.completion);
        ex.completion = nullptr;
        done(*ex.handle);
    }
}

void WebRequests::Close(WebExchange& exchange) {
    auto it = std::find_if(m_open.begin(), m_open.end(), [&](const auto& p) { return p.get() == &exchange; });
    if (it != m_open.end()) m_open.erase(it);
}

}  // namespace engine
