#pragma once
// The state one web request shares between its handle, the runtime's web requests and their worker
// thread. Engine-internal.
//
// Thread: the part "to send" is written before the exchange is queued and only read afterwards; the
// worker writes `fetched` and then hands the exchange back under the worker's lock, after which only the
// main thread touches it; `cancelled` is the one field both sides use at once.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WebRequest.h"

namespace engine::detail {

class WebWorker;

struct WebAnswer {
    WebResult result = WebResult::InProgress;
    long status = 0;
    std::string text;
    std::string error;
};

struct WebExchange {
    enum class Stage : uint8_t { Unsent, Sent, Done };

    // --- to send
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::string> headerLines;  // "Name: value"
    long timeoutMs = -1;                   // -1: the runtime's default; 0: no limit
    size_t maxAnswerBytes = 0;

    std::atomic<bool> cancelled{false};

    // --- written by the worker
    WebAnswer fetched;

    // --- main thread only
    WebAnswer delivered;
    Stage stage = Stage::Unsent;
    WebRequest* handle = nullptr;
    double deadline = 0;  // on the runtime's timeout clock, when it has one; 0: none
    Ref<Component> owner;
    std::function<void(const WebRequest&)> completion;
    std::weak_ptr<WebWorker> worker;

    bool ownerGone() const { return owner.wasSet() && (!owner || owner->isDestroyPending()); }
};

// Ends a sent exchange on the main thread as cancelled and tells the worker to drop it.
void CancelExchange(WebExchange& exchange);
// Ends an exchange on the main thread with the given answer (used before it reaches the worker).
void FinishExchange(WebExchange& exchange, WebResult result, std::string error);

}  // namespace engine::detail
