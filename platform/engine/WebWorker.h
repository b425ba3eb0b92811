#pragma once
// The one thread that runs web requests through libcurl: a queue in, answers out. Engine-internal; the
// runtime's web requests own it.
//
// At most maxInFlight transfers run at once; the rest wait in the queue and start in the order queued.
// Every exchange queued comes back through TakeAnswers exactly once, answered or cancelled, unless the
// worker is destroyed first. The lock is never held across a network call, so the main thread never
// waits on the network. Destruction aborts every transfer and joins the thread without waiting for any
// server.
//
// Thread: Enqueue, Poke, TakeAnswers, WaitForAnswer, counts and SetMaxInFlight from any thread; the
// destructor on the thread that made the worker.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::detail {

struct WebExchange;
struct CurlTransfer;

class WebWorker {
public:
    struct Counts {
        size_t queued = 0;
        size_t inFlight = 0;
    };

    explicit WebWorker(int maxInFlight);
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void Enqueue(std::shared_ptr<WebExchange> exchange);
    // Something changed (a cancel): look again now rather than at the next network event.
    void Poke();
    // Moves the answered exchanges into `out` (which should come in empty; its storage is reused).
    void TakeAnswers(std::vector<std::shared_ptr<WebExchange>>& out);
    bool hasAnswers() const { return m_hasAnswers.load(std::memory_order_acquire); }
    // Blocks until an answer is waiting or `limit` has passed; true when one is waiting.
    bool WaitForAnswer(std::chrono::milliseconds limit);
    Counts counts() const;
    void SetMaxInFlight(int maxInFlight);

private:
    void Run();
    void StartQueued(std::unique_lock<std::mutex>& lock);
    void Start(std::shared_ptr<WebExchange> exchange);
    void DropCancelled();
    void CollectFinished();
    void Finish(CurlTransfer& transfer, int curlCode);
    void Answer(std::shared_ptr<WebExchange> exchange);
    void Remove(CurlTransfer& transfer);

    void* m_multi = nullptr;                                 // CURLM*, worker thread only once started
    std::vector<std::unique_ptr<CurlTransfer>> m_transfers;  // worker thread only

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_answered;
    std::deque<std::shared_ptr<WebExchange>> m_queue;
    std::vector<std::shared_ptr<WebExchange>> m_answers;
    std::vector<std::shared_ptr<WebExchange>> m_starting;  // worker thread only, reused
    size_t m_maxInFlight;
    size_t m_inFlight = 0;
    bool m_poked = false;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_hasAnswers{false};
    std::thread m_thread;
};

}  // namespace engine::detail
