/*
 * Runs HTTP transfers on one thread with a curl multi handle. Enqueue puts an exchange in the
 * queue; the loop in Run moves it through StartQueued and Start into m_transfers, lets curl work
 * on it, and passes it through Finish or DropCancelled to Answer, where TakeAnswers picks it up.
 * The mutex guards the queue, the answers, the in-flight count and the poke flag, while the
 * transfers belong to the worker thread alone and need no lock. An exchange's `fetched` is written
 * before it enters m_answers, so the lock also hands its contents over to the taker.
 */
#include "platform/engine/WebWorker.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "platform/engine/WebExchange.h"

namespace engine::detail {
namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// Curl's global state is set up once per process, however many workers are made, and before the
// first handle.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A write to a peer that has hung up raises SIGPIPE, which would end the game; blocked on this thread,
// the write just fails.
void BlockSigpipeOnThisThread() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

// Curl keeps raw pointers to this struct and its error buffer, so it lives on the heap and must
// stay in place until Remove has cleaned up the easy handle. A null `easy` marks a transfer that
// is over and can be erased from m_transfers.
struct CurlTransfer {
    std::shared_ptr<WebExchange> exchange;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    const std::atomic<bool>* stopping = nullptr;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// The limit itself is still allowed: with a limit of 1000 and 900 bytes held, a chunk of 100 is
// taken and one of 101 refused whole. Called once per chunk, so the text grows as data comes in.
size_t WriteAnswer(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlTransfer*>(user);
    const size_t n = size * count;
    std::string& text = t.exchange->fetched.text;
    const size_t limit = t.exchange->maxAnswerBytes;
    if (limit != 0 && text.size() + n > limit) {
        t.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    text.append(data, n);
    return n;
}

// Called by curl while a transfer runs: a nonzero answer aborts it.
int AbortWhenCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<CurlTransfer*>(user);
    return t.exchange->cancelled.load(std::memory_order_relaxed) || t.stopping->load(std::memory_order_relaxed);
}

// Curl reports a complete answer as CURLE_OK whatever its status, so a 404 is told apart here and
// keeps its body. A code other than CURLE_OK means the transfer broke off, even if a status had
// already arrived.
void Settle(WebAnswer& answer, CURLcode code, long status, const CurlTransfer& t) {
    answer.status = status;
    if (code == CURLE_OK) {
        if (status >= 400) {
            answer.result = WebResult::ProtocolError;
            answer.error = "HTTP " + std::to_string(status);
        } else {
            answer.result = WebResult::Success;
        }
        return;
    }
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: answer.result = WebResult::Timeout; break;
        case CURLE_ABORTED_BY_CALLBACK: answer.result = WebResult::Cancelled; break;
        default: answer.result = WebResult::ConnectionError; break;
    }
    // Curl sees the refused chunk as a plain write error; the flag lets the message name the real
    // cause.
    if (t.tooLarge)
        answer.error = "answer larger than " + std::to_string(t.exchange->maxAnswerBytes) + " bytes";
    else
        answer.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
}

}  // namespace

WebWorker::WebWorker(int maxInFlight) : m_maxInFlight(static_cast<size_t>(std::max(1, maxInFlight))) {
    InitCurlOnce();
    m_multi = curl_multi_init();
    m_answers.reserve(16);
    m_starting.reserve(16);
    // Started last, as Run uses the multi handle and the other members at once.
    m_thread = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
    // Set before the poke: Poke takes the mutex, so the thread either sees the flag before it
    // sleeps or is woken by the notify. A transfer in progress sees it through AbortWhenCancelled.
    m_stopping = true;
    Poke();
    if (m_thread.joinable()) m_thread.join();
    if (m_multi) curl_multi_cleanup(Multi(m_multi));
}

void WebWorker::Enqueue(std::shared_ptr<WebExchange> exchange) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(exchange));
    }
    // The thread sleeps in one of two places: on m_wake when it has no transfers, in
    // curl_multi_poll when it has some. Both are woken, as the caller cannot tell which it is.
    m_wake.notify_one();
    if (m_multi) curl_multi_wakeup(Multi(m_multi));
}

void WebWorker::Poke() {
    {
        std::lock_guard lock(m_mutex);
        m_poked = true;
    }
    m_wake.notify_one();
    if (m_multi) curl_multi_wakeup(Multi(m_multi));
}

void WebWorker::TakeAnswers(std::vector<std::shared_ptr<WebExchange>>& out) {
    std::lock_guard lock(m_mutex);
    // The swap leaves the caller's old storage behind for the next answers, so neither vector has
    // to grow again each time.
    out.swap(m_answers);
    m_hasAnswers.store(false, std::memory_order_release);
}

bool WebWorker::WaitForAnswer(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    return m_answered.wait_for(lock, limit, [this] { return !m_answers.empty(); });
}

WebWorker::Counts WebWorker::counts() const {
    std::lock_guard lock(m_mutex);
    return {m_queue.size(), m_inFlight};
}

void WebWorker::SetMaxInFlight(int maxInFlight) {
    {
        std::lock_guard lock(m_mutex);
        m_maxInFlight = static_cast<size_t>(std::max(1, maxInFlight));
        m_poked = true;
    }
    m_wake.notify_one();
    if (m_multi) curl_multi_wakeup(Multi(m_multi));
}

// --- the worker thread

void WebWorker::Run() {
    BlockSigpipeOnThisThread();
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        StartQueued(lock);
        // With no transfers there is nothing for curl to wait on, so the thread sleeps on the
        // condition variable until work, a poke or the end.
        if (m_transfers.empty()) {
            m_wake.wait(lock, [this] { return m_stopping || m_poked || !m_queue.empty(); });
            m_poked = false;
            continue;
        }
        // Cleared before the cancelled transfers are looked for. A poke that comes later also
        // wakes curl, which makes the next poll return at once, so it is not lost.
        m_poked = false;
        lock.unlock();
        // If four transfers run and one ends, the sizes differ and the poll is skipped, so the
        // loop goes straight back to StartQueued to fill the slot. The poll otherwise lasts at
        // most a second.
        const size_t before = m_transfers.size();
        DropCancelled();
        int running = 0;
        curl_multi_perform(Multi(m_multi), &running);
        CollectFinished();
        // A freed slot may start a queued request at once; otherwise sleep until the network or a poke.
        if (m_transfers.size() == before && !m_transfers.empty())
            curl_multi_poll(Multi(m_multi), nullptr, 0, 1000, nullptr);
        lock.lock();
    }
    lock.unlock();
    // These exchanges are not answered; whoever destroys the worker has to settle them.
    for (auto& t : m_transfers) Remove(*t);
    m_transfers.clear();
}

void WebWorker::StartQueued(std::unique_lock<std::mutex>& lock) {
    while (m_inFlight < m_maxInFlight && !m_queue.empty()) {
        std::shared_ptr<WebExchange> exchange = std::move(m_queue.front());
        m_queue.pop_front();
        if (exchange->cancelled.load()) {
            exchange->fetched.result = WebResult::Cancelled;
            // Not through Answer: that would lock the mutex held here a second time, and would
            // give back a slot this exchange never took.
            m_answers.push_back(std::move(exchange));
            m_hasAnswers.store(true, std::memory_order_release);
            m_answered.notify_all();
            continue;
        }
        // The slot is counted under the lock, before the transfer exists; Answer gives it back,
        // also when Start fails.
        ++m_inFlight;
        m_starting.push_back(std::move(exchange));
    }
    if (m_starting.empty()) return;
    // Start may call Answer, which takes the lock itself.
    lock.unlock();
    for (auto& exchange : m_starting) Start(std::move(exchange));
    m_starting.clear();
    lock.lock();
}

void WebWorker::Start(std::shared_ptr<WebExchange> exchange) {
    auto t = std::make_unique<CurlTransfer>();
    t->exchange = std::move(exchange);
    t->stopping = &m_stopping;
    t->easy = curl_easy_init();
    WebExchange& ex = *t->exchange;
    if (!t->easy) {
        ex.fetched.result = WebResult::ConnectionError;
        ex.fetched.error = "could not start a transfer";
        Answer(std::move(t->exchange));
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, ex.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Curl takes 0 as no time limit.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(0L, ex.timeoutMs));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteAnswer);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &AbortWhenCancelled);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (ex.method == "POST") {
        // Curl does not copy the body. It stays valid because the transfer shares ownership of the
        // exchange, but it must not change until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, ex.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(ex.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const std::string& line : ex.headerLines) t->headers = curl_slist_append(t->headers, line.c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(Multi(m_multi), e) != CURLM_OK) {
        Remove(*t);
        ex.fetched.result = WebResult::ConnectionError;
        ex.fetched.error = "could not start a transfer";
        Answer(std::move(t->exchange));
        return;
    }
    m_transfers.push_back(std::move(t));
}

void WebWorker::DropCancelled() {
    bool dropped = false;
    for (auto& t : m_transfers) {
        if (!t->exchange->cancelled.load()) continue;
        Remove(*t);
        t->exchange->fetched.result = WebResult::Cancelled;
        Answer(std::move(t->exchange));
        dropped = true;
    }
    // Erased after the loop, as erasing inside it would invalidate the iteration.
    if (dropped) std::erase_if(m_transfers, [](const auto& t) { return t->easy == nullptr; });
}

void WebWorker::CollectFinished() {
    int left = 0;
    bool finished = false;
    while (CURLMsg* msg = curl_multi_info_read(Multi(m_multi), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message dies with its handle: read it first.
        const CURLcode code = msg->data.result;
        char* user = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
        Finish(*reinterpret_cast<CurlTransfer*>(user), code);
        finished = true;
    }
    if (finished) std::erase_if(m_transfers, [](const auto& t) { return t->easy == nullptr; });
}

void WebWorker::Finish(CurlTransfer& t, int curlCode) {
    long status = 0;
    // The status has to be read before Remove, which destroys the handle.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    Settle(t.exchange->fetched, static_cast<CURLcode>(curlCode), status, t);
    Remove(t);
    Answer(std::move(t.exchange));
}

void WebWorker::Answer(std::shared_ptr<WebExchange> exchange) {
    {
        std::lock_guard lock(m_mutex);
        --m_inFlight;
        m_answers.push_back(std::move(exchange));
        m_hasAnswers.store(true, std::memory_order_release);
    }
    m_answered.notify_all();
}

// The easy handle leaves the multi handle before it is cleaned up, and the header list is freed
// last because curl uses it without copying. A second call does nothing, since both pointers are
// nulled.
void WebWorker::Remove(CurlTransfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(Multi(m_multi), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
}

}  // namespace engine::detail
