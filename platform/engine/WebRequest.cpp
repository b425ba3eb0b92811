/*
 * Implements the handle through which callers build, send, cancel and read a web request. The
 * factories create a shared exchange, headers and time limit can change only while it is unsent,
 * and Send passes it to the current runtime's WebRequests. The accessors read the delivered
 * answer. The exchange points back at its handle, so each move updates that pointer and Release
 * clears it. Letting go of a handle whose request is still under way cancels the request.
 */
#include "platform/engine/WebRequest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebExchange.h"
#include "platform/engine/WebRequests.h"
#include "platform/engine/WebWorker.h"

namespace engine {

using detail::WebExchange;
using Stage = detail::WebExchange::Stage;

namespace {

// The accessors return references, so an empty handle needs a string that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The byte set a form leaves as it is; a space becomes '+', everything else %XX.
void AppendFormEncoded(std::string& out, std::string_view text) {
    static const char HEX[] = "0123456789ABCDEF";
    for (char c : text) {
        if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            // Where char is signed, a byte above 0x7F is negative and would index outside HEX.
            // Byte 0xC3 becomes 195, giving digits 12 and 3, so "%C3".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        }
    }
}

// Excludes the empty name, spaces, ':' and ';', so the first ':' or ';' in a stored header line
// marks the end of its name.
bool IsHeaderToken(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return IsAsciiAlnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

bool HoldsLineBreak(std::string_view value) {
    // The length is given explicitly because a plain literal would end at the NUL and leave it out
    // of the search.
    return value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A header name as it may appear in a log line: control bytes shown as '?'.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 64));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

bool SameHeaderName(std::string_view line, std::string_view name) {
    // The length test comes first so that the separator index is valid. Requiring a separator
    // right after the name keeps "Accept" from matching "Accept-Language: en"; ';' covers headers
    // stored with an empty value.
    if (line.size() <= name.size() || (line[name.size()] != ':' && line[name.size()] != ';')) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(line[i]) != lower(name[i])) return false;
    }
    return true;
}

std::string Describe(const WebExchange& ex) { return "web request " + ex.method + " " + LoggableUrl(ex.url); }

}  // namespace

namespace detail {

// Main thread only. The flag is set before the poke so that a woken worker finds it, and the lock
// gives null once the worker is gone, when there is nobody to tell.
void CancelExchange(WebExchange& exchange) {
    exchange.cancelled.store(true);
    FinishExchange(exchange, WebResult::Cancelled, "cancelled");
    if (auto worker = exchange.worker.lock()) worker->Poke();
}

void FinishExchange(WebExchange& exchange, WebResult result, std::string error) {
    // Replaces `delivered` and leaves `fetched` alone, since the worker may still be writing that
    // one.
    exchange.delivered = WebAnswer{result, 0, {}, std::move(error)};
    exchange.stage = Stage::Done;
    // The completion is dropped without being called, so a request that ends this way is noticed
    // through its stage and result.
    exchange.completion = nullptr;
}

}  // namespace detail

const char* WebResultName(WebResult result) {
    switch (result) {
        case WebResult::InProgress: return "in progress";
        case WebResult::Success: return "success";
        case WebResult::ConnectionError: return "connection error";
        case WebResult::ProtocolError: return "protocol error";
        case WebResult::Timeout: return "timeout";
        case WebResult::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

// Adding ("a", "1 2") and then ("b", "&") gives "a=1+2&b=%26". Fields keep their order and a
// repeated name is kept twice.
void WebForm::AddField(std::string_view name, std::string_view value) {
    if (!m_encoded.empty()) m_encoded += '&';
    AppendFormEncoded(m_encoded, name);
    m_encoded += '=';
    AppendFormEncoded(m_encoded, value);
}

std::string LoggableUrl(std::string_view url) {
    url = url.substr(0, std::min(url.find_first_of("?#"), url.size()));
    const size_t scheme = url.find("://");
    const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t pathStart = std::min(url.find('/', hostStart), url.size());
    // Searches only between scheme and path, so an '@' in the path stays. The last '@' counts, as
    // the user details may hold one themselves.
    const size_t at = url.substr(hostStart, pathStart - hostStart).rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(hostStart + at + 1));
}

// --- making requests

WebRequest::WebRequest() = default;

WebRequest::WebRequest(std::shared_ptr<WebExchange> exchange) : m_exchange(std::move(exchange)) {
    m_exchange->handle = this;
}

WebRequest WebRequest::Get(std::string url) {
    auto ex = std::make_shared<WebExchange>();
    ex->method = "GET";
    ex->url = std::move(url);
    return WebRequest(std::move(ex));
}

WebRequest WebRequest::Post(std::string url, const WebForm& form) {
    return Post(std::move(url), form.encoded(), "application/x-www-form-urlencoded");
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto ex = std::make_shared<WebExchange>();
    ex->method = "POST";
    ex->url = std::move(url);
    ex->body = std::move(body);
    WebRequest request(std::move(ex));
    // Goes through SetHeader, so the type gets the same checks as other headers and a later
    // SetHeader can replace it. An empty type adds no header.
    if (!contentType.empty()) request.SetHeader("Content-Type", contentType);
    return request;
}

WebRequest::WebRequest(WebRequest&& other) noexcept : m_exchange(std::move(other.m_exchange)) {
    // The exchange must point at the handle's new address, as the old object may be about to go.
    if (m_exchange) m_exchange->handle = this;
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    // Without this test a self-move would release the very exchange it is meant to keep.
    if (this == &other) return *this;
    // Cancels a request this handle still has under way before taking over the other.
    Release();
    m_exchange = std::move(other.m_exchange);
    if (m_exchange) m_exchange->handle = this;
    return *this;
}

WebRequest::~WebRequest() { Release(); }

void WebRequest::Release() {
    if (!m_exchange) return;
    if (m_exchange->stage == Stage::Sent) detail::CancelExchange(*m_exchange);
    // Others may still share the exchange, so the pointer to this handle and the callback are
    // cleared before the reference is given up.
    m_exchange->handle = nullptr;
    m_exchange->completion = nullptr;
    m_exchange.reset();
}

bool WebRequest::SetHeader(std::string_view name, std::string_view value) {
    if (!m_exchange) {
        Log::Error("web request: a header set on an empty request");
        return false;
    }
    // From sending on, the worker may be reading the header lines, so they must no longer change.
    if (m_exchange->stage != Stage::Unsent) {
        Log::Error(Describe(*m_exchange) + ": header '" + Printable(name) + "' set after sending, ignored");
        return false;
    }
    if (!IsHeaderToken(name)) {
        Log::Error(Describe(*m_exchange) + ": header name '" + Printable(name) + "' is not a valid name, not set");
        return false;
    }
    // A line break would end this header and turn the rest of the value into another line of the
    // request.
    if (HoldsLineBreak(value)) {
        Log::Error(Describe(*m_exchange) + ": the value of header '" + std::string(name) +
                   "' holds a line break, not set");
        return false;
    }
    // "Name;" is how curl is told to send a header with an empty value.
    std::string line = std::string(name) + (value.empty() ? ";" : ": ") + std::string(value);
    auto& lines = m_exchange->headerLines;
    auto same = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return SameHeaderName(l, name); });
    // Replaces a header of the same name in place, ignoring case, so each name is sent once and
    // keeps its position.
    if (same != lines.end())
        *same = std::move(line);
    else
        lines.push_back(std::move(line));
    return true;
}

// 2.5 gives 2500 ms. A tiny positive limit such as 0.0001 is raised to 1 ms, because 0 would mean
// no limit, and the cap of a million seconds keeps the milliseconds within a 32-bit long.
void WebRequest::SetTimeout(float seconds) {
    if (!m_exchange || m_exchange->stage != Stage::Unsent) {
        Log::Error("web request: a time limit set after sending, ignored");
        return;
    }
    // Not a positive number (NaN included): no limit.
    m_exchange->timeoutMs = seconds > 0 ? std::max(1L, std::lround(std::min(seconds, 1e6f) * 1000.0f)) : 0L;
}

void WebRequest::OnComplete(Completion completion) {
    // A completion given once the request is done is dropped, not called at once, so give it
    // before that. Giving another one earlier replaces the first.
    if (!m_exchange || m_exchange->stage == Stage::Done) {
        Log::Warning("web request: a completion given after the end, ignored");
        return;
    }
    m_exchange->completion = std::move(completion);
}

// Callable only on a named request: a temporary would be destroyed at the end of the statement and
// cancel what it had just sent.
WebRequest& WebRequest::Send(Component* owner) & {
    if (!m_exchange) {
        Log::Error("web request: an empty request cannot be sent");
        return *this;
    }
    if (m_exchange->stage != Stage::Unsent) {
        Log::Error(Describe(*m_exchange) + " was sent already");
        return *this;
    }
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) {
        // Finishing the exchange here makes isDone true and keepWaiting false, so code waiting on
        // the request does not hang.
        detail::FinishExchange(*m_exchange, WebResult::ConnectionError, "no engine runtime to send it");
        Log::Warning(Describe(*m_exchange) + " failed: no engine runtime to send it");
        return *this;
    }
    WebRequests::Of(*runtime).Submit(m_exchange, owner);
    return *this;
}

// An unsent request is finished too, which makes a later Send refuse it. One already done keeps
// its answer.
void WebRequest::Cancel() {
    if (!m_exchange) return;
    if (m_exchange->stage == Stage::Sent)
        detail::CancelExchange(*m_exchange);
    else if (m_exchange->stage == Stage::Unsent)
        detail::FinishExchange(*m_exchange, WebResult::Cancelled, "cancelled");
}

// --- the answer

bool WebRequest::isSent() const { return m_exchange && m_exchange->stage != Stage::Unsent; }
bool WebRequest::isDone() const { return m_exchange && m_exchange->stage == Stage::Done; }
// An empty, unsent or running request reports InProgress, so check isDone or isSent to tell them
// apart.
WebResult WebRequest::result() const { return m_exchange ? m_exchange->delivered.result : WebResult::InProgress; }
long WebRequest::statusCode() const { return m_exchange ? m_exchange->delivered.status : 0; }
const std::string& WebRequest::text() const { return m_exchange ? m_exchange->delivered.text : EmptyText(); }
const std::string& WebRequest::error() const { return m_exchange ? m_exchange->delivered.error : EmptyText(); }
const std::string& WebRequest::url() const { return m_exchange ? m_exchange->url : EmptyText(); }
// True only between sending and the end; a request never sent does not hold up its waiter.
bool WebRequest::keepWaiting() const { return m_exchange && m_exchange->stage == Stage::Sent; }

}  // namespace engine
