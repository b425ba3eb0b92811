#pragma once
// One HTTP request and, once it has come back, its answer.
//
//   engine::Routine FetchTime(TimeServer& self) {
//       engine::WebRequest request = engine::WebRequest::Get(self.url);
//       co_await request.Send(&self);
//       if (request.succeeded()) self.Read(request.text());
//   }
//
// The request is made, given headers and a time limit, then sent; the runtime's web requests (see
// WebRequests.h) run it on their worker thread and hand the answer back on the main thread, at the start
// of a frame. Until then the caller can poll isDone(), await the request in a routine (name it: a routine
// local, never a temporary inside co_await), or give a completion callback.
//
// Policy: the handle owns the request. Dropping the handle, Cancel(), or the destruction of the owner
// component given to Send() cancels it: the transfer is aborted, no callback runs, and the answer reads as
// Cancelled. An HTTP status of 400 or more is a protocol error; its body is still passed on. Bodies are
// bytes as received: making sense of them is the caller's business.
//
// Failure: never an exception. A failed request (not a cancelled one) writes one warning line naming the
// method and the address without its query; request bodies and headers are never logged, as they may carry
// tokens. Thread: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"

namespace engine {

class Component;
namespace detail {
struct WebExchange;
}

enum class WebResult : uint8_t {
    InProgress,       // not sent, or sent and not answered yet
    Success,          // an answer with a status below 400
    ConnectionError,  // no answer: refused, unreachable, broken off, or larger than allowed
    ProtocolError,    // an answer with a status of 400 or more
    Timeout,          // no complete answer within the time limit
    Cancelled,
};
const char* WebResultName(WebResult result);

// The fields of a url-encoded form (application/x-www-form-urlencoded), sent in the order added.
class WebForm {
public:
    void AddField(std::string_view name, std::string_view value);
    const std::string& encoded() const { return m_encoded; }

private:
    std::string m_encoded;
};

// The address as it may appear in a log line: no user or password, no query, no fragment.
std::string LoggableUrl(std::string_view url);

class WebRequest final : public CustomYieldInstruction {
public:
    using Completion = std::function<void(const WebRequest&)>;

    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, const WebForm& form);
    // A body of one's own, JSON for one, sent as the given content type.
    static WebRequest Post(std::string url, std::string body, std::string contentType);

    WebRequest();  // an empty handle: not a request
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    ~WebRequest() override;

    // --- before Send
    // Replaces a header of the same name. A name that is not an HTTP token, or a value holding a line
    // break, is refused with an error line (naming the header, never the value); so is a change after Send.
    bool SetHeader(std::string_view name, std::string_view value);
    // Seconds the whole exchange may take; 0 for no limit. Unset: the runtime's default.
    void SetTimeout(float seconds);
    // Runs on the main thread when the answer is delivered; not after a cancel.
    void OnComplete(Completion completion);
    // Hands the request to the current runtime's web requests. With an owner, the request is cancelled
    // when the owner is destroyed. Sending twice is refused with an error line.
    WebRequest& Send(Component* owner = nullptr) &;
    WebRequest& Send(Component* owner = nullptr) && = delete;  // a temporary would cancel itself at once
    void Cancel();

    // --- the answer
    bool isSent() const;
    bool isDone() const;
    WebResult result() const;
    bool succeeded() const { return result() == WebResult::Success; }
    // The HTTP status; 0 when no answer came.
    long statusCode() const;
    const std::string& text() const;
    // Why the request failed; empty on success.
    const std::string& error() const;
    const std::string& url() const;

    // Awaited in a routine: waits while sent and not done.
    bool keepWaiting() const override;

private:
    explicit WebRequest(std::shared_ptr<detail::WebExchange> exchange);
    void Release();

    std::shared_ptr<detail::WebExchange> m_exchange;
};

}  // namespace engine
